// The recipe as text, and the settings it names: one table serves the text's
// reader and writer and maze-cli's generate options, so a setting is read,
// checked and named the same way in both, and a bad value gets the same
// message (with the setting named as written there: "--layout" or "layout").
//
//   layout=hexagonal&grid-size=30&generator=kruskal&vertical-bias=0.7&cycle-bias=0.2&seed=42
//
// After the maze it may name the search chosen beside it (solver, heuristic,
// cost, heuristic-weight); a recipe without them has the window's default
// search. Last come the user's edits (start, end, toggle, weights: see
// maze/MazeEdits.h), checked against the maze when it is built. A maze
// opened from a file is named by `map=NAME` (the file's name), its search
// and its edits only: such a recipe needs that file.
//
// Adding a setting: a field of MazeRecipe, a row in the table (RecipeText.cpp)
// with how it is read and when it is written, and its round-trip case.
//
// The readers give their message as a value (the `...Of` forms, readRecipe):
// the page is built without exception support, and the window takes the same
// path there and on the desktop. The throwing forms wrap them for maze-cli.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "maze/Catalogue.h"
#include "maze/MazeRecipe.h"

// A bad setting or input: the one line saying what is wrong. Control
// characters and bytes that are not UTF-8 of the offending text stand in it
// as escapes such as \n and \xff.
class InputError : public std::runtime_error {
public:
    explicit InputError(const std::string& what);
};

// `text` with every control character, and every byte that is not part of
// well-formed UTF-8, written as an escape (\n, \t, \r, \xHH); other bytes,
// UTF-8 included, unchanged.
std::string escapeControlCharacters(std::string_view text);

// How messages name settings: as maze-cli's options or as the text's keys.
enum class SettingNames { Options, Keys };

// A recipe being read: the settings as they come, checked together by
// finishRecipe once all are in.
struct RecipeDraft {
    explicit RecipeDraft(SettingNames naming) : names(naming) {}
    MazeRecipe recipe;
    std::optional<int> side;                   // "side" stands for a height, worked out at the end
    std::set<std::string, std::less<>> given;  // keys read so far
    SettingNames names;
    // The first problem found, as InputError would say it; empty while none.
    std::string error;

    // The setting of `key` as messages name it: "--dynamic" or "rule".
    std::string nameOf(std::string_view key) const;
    // A setting with a value, "--generator kruskal" or "generator=kruskal".
    std::string nameOf(std::string_view key, std::string_view value) const;
};

struct RecipeSetting {
    const char* key;     // in the text
    // On maze-cli generate's command line; null for the search's, which has its
    // own, and for the corridor and weight edits, which come with --recipe.
    const char* option;
    bool flag;           // an option without a value; in the text 1 or 0
    // Reads `value` into the draft; a bad one leaves the draft's error naming
    // the setting.
    void (*read)(RecipeDraft& draft, const std::string& name, const std::string& value);
    // The text's value for this recipe, or none where the text leaves it out.
    std::optional<std::string> (*write)(const MazeRecipe& recipe);
    // Given where it does not apply: the rest of the message after the name
    // ("applies to a dynamic maze only (--dynamic)"), else empty.
    std::string (*misplaced)(const RecipeDraft& draft) = nullptr;
};

// In the text's order.
std::span<const RecipeSetting> recipeSettings();
const RecipeSetting* settingByKey(std::string_view key);
const RecipeSetting* settingByOption(std::string_view option);

// One setting into the draft; false, with the draft's error, for a bad value
// or one given before.
bool readSettingInto(RecipeDraft& draft, const RecipeSetting& setting, const std::string& value);
// The checks between settings, then the recipe; none, with the draft's error,
// when they fail.
std::optional<MazeRecipe> finishDraft(RecipeDraft& draft);
// The same, throwing InputError.
void readSetting(RecipeDraft& draft, const RecipeSetting& setting, const std::string& value);
MazeRecipe finishRecipe(RecipeDraft& draft);

// The longest file name `map=` takes.
constexpr std::size_t kMaxFileNameLength = 255;

// The longest recipe text read; a longer one is refused unread.
// It holds the edits of a heavily edited maze: 10,000 toggled corridors in
// the compact form take about 40,000.
constexpr std::size_t kMaxRecipeTextLength = 65536;
// The text of a recipe: every setting that shapes its maze, defaults left out
// where they are the only choice (height 720, jitter off), and the seed when
// it has one.
std::string writeRecipeText(const MazeRecipe& recipe);
// A recipe read from its text, or the message saying why it is none.
struct RecipeReading {
    std::optional<MazeRecipe> recipe;
    std::string error;
};
// Settings the text does not name keep their defaults.
RecipeReading readRecipe(std::string_view text);
// The same, throwing InputError.
MazeRecipe readRecipeText(std::string_view text);
// Whether a typed or pasted text is meant as a recipe rather than a seed.
bool looksLikeRecipe(std::string_view text);

// Value readers with maze-cli's messages: "NAME takes ..., not "TEXT"". Each
// gives none, with the message in `error`, for a text that is no such value.
std::optional<long long> wholeNumberOf(const std::string& name, const std::string& text, long long lo, long long hi,
                                       std::string& error);
std::optional<float> unitNumberOf(const std::string& name, const std::string& text, std::string& error);
// A* heuristic weight, 1 to 5.
std::optional<float> weightOf(const std::string& name, const std::string& text, std::string& error);
std::optional<int32_t> choiceOf(const std::string& name, const std::string& text, const ChoiceList& list,
                                std::string& error);
// The same, throwing InputError.
long long readWholeNumber(const std::string& name, const std::string& text, long long lo, long long hi);
float readUnitNumber(const std::string& name, const std::string& text);
float readWeight(const std::string& name, const std::string& text);
int32_t readChoice(const std::string& name, const std::string& text, const ChoiceList& list);
