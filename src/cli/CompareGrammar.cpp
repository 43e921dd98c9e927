// maze-cli compare: the maze's settings as generate takes them (without a
// generator: every one that takes the layout runs), and the number of seeds.
#include <algorithm>

#include "cli/ArgReader.h"
#include "cli/Grammars.h"
#include "maze/GeneratorComparison.h"

namespace mazecli {

// The maze options come from the recipe's settings table, sorted into flags and value options, so
// parseCompare accepts the settings the table gives an option name. A setting without one is
// skipped and cannot be given on the command line.
OptionNames compareOptionNames() {
    OptionNames names{{}, {"--seeds"}};
    for (const RecipeSetting& setting : recipeSettings())
        if (setting.option) (setting.flag ? names.flags : names.values).insert(setting.option);
    return names;
}

CompareOptions parseCompare(const std::vector<std::string>& args) {
    CompareOptions o;
    OptionNames names = compareOptionNames();
    ArgReader reader(args, "compare", std::move(names.flags), std::move(names.values));
    std::map<std::string, std::string> seen;
    RecipeDraft draft(SettingNames::Options);
    std::string name, value;
    while (reader.next(name, value)) {
        // A repeat is refused even when both values agree: --seeds 5 --seeds 5 fails.
        if (seen.count(name)) throw CliError(name + " is given twice");
        seen[name] = value;
        if (name == "--seeds") {
            o.seeds = static_cast<int>(asCliError([&] { return readWholeNumber(name, value, 1, kMaxCompareSeeds); }));
        } else if (name == "--dynamic") {
            // This test and the next stand before the table lookup, so these names get a message
            // with the reason instead of being read into the draft.
            throw CliError("--dynamic does not apply to compare (it compares the static generators)");
        } else if (name == "--generator") {
            throw CliError("--generator does not apply to compare (it runs every generator that takes the layout)");
        } else if (const RecipeSetting* setting = settingByOption(name)) {
            asCliError([&] {
                // A flag has no value of its own, so the draft gets "1" for it.
                readSetting(draft, *setting, setting->flag ? "1" : value);
                return true;
            });
        } else {
            throw CliError("unknown option " + name + " for compare");
        }
    }
    // Every generator runs, each with the settings that are its own (the
    // biases Kruskal's, the share the growing tree's), so none is misplaced.
    for (const char* own : {"--horizontal-bias", "--vertical-bias", "--cycle-bias", "--newest"})
        if (const RecipeSetting* setting = settingByOption(own)) draft.given.erase(std::string(setting->key));
    o.maze = asCliError([&] { return finishRecipe(draft); });
    // Widened to long long before multiplying. At side 1000 there are 1,000,000 nodes, so the
    // default 20 seeds make 20,000,000, which is over the limit, and the message offers 10. The
    // division in it is reached only when the product exceeds the limit, so nodes is not zero
    // there.
    const long long nodes = static_cast<long long>(o.maze.side()) * o.maze.side();
    if (nodes * o.seeds > kMaxCompareNodeSeeds)
        throw CliError("--seeds " + std::to_string(o.seeds) + " on " + std::to_string(o.maze.side()) + " x " +
                       std::to_string(o.maze.side()) + " nodes are " + std::to_string(nodes * o.seeds) +
                       " nodes for each generator to carve; compare takes at most " +
                       std::to_string(kMaxCompareNodeSeeds) + " (at this side " +
                       std::to_string(std::max(1LL, kMaxCompareNodeSeeds / nodes)) + " seeds)");
    return o;
}

}  // namespace mazecli
