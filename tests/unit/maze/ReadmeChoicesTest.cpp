// The README's table of choices is the catalogue's: a new entry without its
// row, or a renamed label or word, fails here with the row to write.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "maze/Catalogue.h"

namespace {

std::string tableRows() {
    const std::pair<const char*, const ChoiceList*> kinds[] = {
        {"maze type", &mazeTypeChoices()},  {"layout", &layoutChoices()},
        {"generator", &generatorChoices()}, {"neighbourhood", &neighborhoodChoices()},
        {"solver", &solverChoices()},       {"heuristic", &heuristicChoices()},
        {"cost", &costChoices()},
    };
    std::string rows;
    for (const auto& [kind, list] : kinds)
        for (const CatalogueEntry& e : list->entries) {
            const std::string only = appliesToText(e);
            rows += std::string("| ") + kind + " | " + e.label + " | `" + e.word + "` | " +
                    (only.empty() ? "every layout" : only) + " |\n";
        }
    return rows;
}

TEST(Readme, TableOfChoicesIsTheCatalogue) {
    std::ifstream in(std::string(MAZE_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(in) << "no README.md in " << MAZE_SOURCE_DIR;
    std::stringstream text;
    text << in.rdbuf();
    const std::string header = "| choice | panel | word | applies to |\n|---|---|---|---|\n";
    EXPECT_NE(text.str().find(header + tableRows() + "\n"), std::string::npos)
        << "the README's table of choices should read:\n"
        << header << tableRows();
}

}  // namespace
