// maze-cli's argument reader and the value readers the two command grammars
// share: "--name=value" and "--name value" alike, node positions, colours,
// the output's format by its name, and options that need one another.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "graph/Point.h"
#include "maze/RecipeText.h"

namespace mazecli {

std::string quoted(const std::string& s);

// The core's readers (maze/RecipeText.h) with their messages as CliError.
template <class Read>
auto asCliError(Read read) {
    try {
        return read();
    } catch (const CliError&) {
        throw;
    } catch (const InputError& e) {
        throw CliError(e.what());
    }
}

// Options without a value are listed in `flags`.
class ArgReader {
public:
    ArgReader(const std::vector<std::string>& args, std::string commandName, std::set<std::string> flagNames,
              std::set<std::string> valueNames)
        : items(args),
          pos(1),
          command(std::move(commandName)),
          flags(std::move(flagNames)),
          values(std::move(valueNames)) {}

    // Next option and its value (empty for a flag); false at the end.
    bool next(std::string& name, std::string& value) {
        if (pos >= items.size()) return false;
        std::string arg = items[pos++];
        if (arg.size() < 2 || arg[0] != '-' || arg == "--")
            throw CliError("unexpected argument " + quoted(arg) + " (options start with -)");
        std::optional<std::string> inlineValue;
        const std::size_t eq = arg.find('=');
        if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        name = arg;
        if (!flags.count(name) && !values.count(name))
            throw CliError("unknown option " + name + " for " + command + " (see maze-cli --help)");
        if (flags.count(name)) {
            if (inlineValue) throw CliError(name + " takes no value");
            value.clear();
            return true;
        }
        if (inlineValue) {
            value = *inlineValue;
        } else {
            if (pos >= items.size()) throw CliError(name + " needs a value");
            value = items[pos++];
        }
        return true;
    }

private:
    const std::vector<std::string>& items;
    std::size_t pos;
    std::string command;
    std::set<std::string> flags;
    std::set<std::string> values;
};

Point parsePoint(const std::string& name, const std::string& text);
// Up to seven comma-separated colours in the window's order; an empty entry
// keeps that colour's default.
Palette parsePalette(const std::string& text);
OutputFormat formatOf(const std::string& path);
// Throws "OPTION NEEDS" when `option` was given but is not allowed.
void requireTogether(const std::map<std::string, std::string>& seen, const std::string& option, bool allowed,
                     const std::string& needs);

}  // namespace mazecli
