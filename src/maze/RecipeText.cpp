/*
 * Turns maze settings given as KEY=VALUE text or one at a time into a MazeRecipe, and writes a
 * recipe back as such text. One table, kSettings, drives both directions: its rows tie a key to a
 * reader, a writer and, for some, a test of whether the setting fits the rest of the recipe.
 * Readers work on a shared RecipeDraft that holds the recipe so far, the keys already given and
 * the first error, after which nothing more is read. finishDraft has to come last, because it
 * checks what depends on several settings together. The functions that fill an error string do the
 * work; the throwing ones wrap them and raise InputError.
 */
#include "maze/RecipeText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "automaton/Rulestring.h"

// Messages quote the user's input, so control characters are escaped here for whoever prints
// what(). A message already escaped by failWith passes through unchanged: the escapes are
// printable ASCII, and a backslash is not itself escaped.
InputError::InputError(const std::string& what) : std::runtime_error(escapeControlCharacters(what)) {}

namespace {

// The length of the well-formed UTF-8 sequence that starts `text` at `at`
// (no overlong forms, no surrogates, nothing past U+10FFFF), or 0; the C1
// control characters count as not well-formed here.
std::size_t utf8Length(std::string_view text, std::size_t at) {
    // The cast matters where char is signed: without it a lead byte such as 0xc2 would be negative
    // and match none of the ranges below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xbf;  // the range of the second byte
    // 0xc0 and 0xc1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        // E0 A0 80 is U+0800, the first character that needs three bytes; ED 9F BF is U+D7FF, the
        // last before the surrogates. Only the second byte has to be narrowed for this.
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        // F0 90 80 80 is U+10000, the first character that needs four bytes, and F4 8F BF BF is
        // U+10FFFF, the last there is.
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        // A stray continuation byte (0x80 to 0xbf) ends here, as does 0xf5 and above. ASCII would
        // too, but the caller asks only about bytes from 0x80 up.
        return 0;
    }
    // Has to come before byte(1) is read, or a sequence cut off at the end of the text would be
    // read past its end. The subtraction cannot wrap, since `at` is below the size.
    if (text.size() - at < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    // U+0080..U+009F are control characters too (a terminal may act on them).
    if (lead == 0xc2 && byte(1) < 0xa0) return 0;
    // The second byte is already checked against its narrower range, so this starts at the third.
    for (std::size_t k = 2; k < length; ++k)
        if (byte(k) < 0x80 || byte(k) > 0xbf) return 0;
    return length;
}

}  // namespace

// Copies printable ASCII and well-formed UTF-8 as they are and turns each other byte into a
// visible escape. A bad sequence is escaped one byte at a time, so a valid character right after
// it is still recognised: C2 9B, a C1 control, becomes \xc2\x9b.
std::string escapeControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            if (const std::size_t length = utf8Length(text, at)) {
                out.append(text.substr(at, length));
                // One less than the length, because the loop's own ++at steps over the last byte.
                at += length - 1;
                continue;
            }
        }
        if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            const char* const hex = "0123456789abcdef";
            out += "\\x";
            // High half first, then low: the escape byte 0x1b gives 1 and b, so \x1b. DEL (0x7f)
            // comes this way too.
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        }
    }
    return out;
}

namespace {

// Appended piece by piece: GCC 12 takes the inlined `"\"" + ... + "\""` for an
// overlapping copy (-Wrestrict).
std::string quoted(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    out += s;
    out += '"';
    return out;
}

}  // namespace

namespace {

// Keeps the message as InputError would say it.
template <class T = long long>
std::optional<T> failWith(std::string& error, const std::string& message) {
    // The empty optional lets a caller store the message and return in one expression; T has to be
    // named where the caller does not return a long long.
    error = escapeControlCharacters(message);
    return std::nullopt;
}

// `error` is a reference, so its text is read only in the body, after both arguments are
// evaluated. That is why a call may pass the function that fills `error` and `error` itself side
// by side, in whichever order the compiler evaluates them.
template <class T>
T orThrow(std::optional<T> value, const std::string& error) {
    if (!value) throw InputError(error);
    return *value;
}

}  // namespace

// Both bounds are inclusive. std::from_chars takes a leading minus but neither a plus nor leading
// spaces, and reports a number too large for long long through `ec` rather than wrapping.
std::optional<long long> wholeNumberOf(const std::string& name, const std::string& text, long long lo, long long hi,
                                       std::string& error) {
    long long v = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, ec] = std::from_chars(first, last, v);
    // `end` must reach the end of the text: "12x" parses as 12 but stops at the x and is refused.
    if (text.empty() || ec != std::errc() || end != last || v < lo || v > hi)
        return failWith(error, name + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                                   ", not " + quoted(text));
    return v;
}

// strtof stops at the first character it cannot use, so comparing `end` with the full size refuses
// trailing text, and also a text with a zero byte inside, where c_str() seems to end early.
std::optional<float> unitNumberOf(const std::string& name, const std::string& text, std::string& error) {
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    // isfinite is needed for NaN, which is neither below 0 nor above 1 and would pass the two
    // comparisons.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v) || v < 0.0f || v > 1.0f)
        return failWith<float>(error, name + " takes a number from 0 to 1, not " + quoted(text));
    return v;
}

// Works like unitNumberOf but with the range 1 to 5, both ends included.
std::optional<float> weightOf(const std::string& name, const std::string& text, std::string& error) {
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v) || v < 1.0f || v > 5.0f)
        return failWith<float>(error, name + " takes a number from 1 to 5, not " + quoted(text));
    return v;
}

// Matches the word the list knows and returns its numeric value; a failure names all the words
// that would have been accepted.
std::optional<int32_t> choiceOf(const std::string& name, const std::string& text, const ChoiceList& list,
                                std::string& error) {
    if (const CatalogueEntry* e = list.findWord(text)) return e->value;
    return failWith<int32_t>(error, name + " takes " + list.wordsInProse() + ", not " + quoted(text));
}

// The four read functions from here on are the throwing forms of the ones above, for callers that
// treat a bad value as an exception.
long long readWholeNumber(const std::string& name, const std::string& text, long long lo, long long hi) {
    std::string error;
    return orThrow(wholeNumberOf(name, text, lo, hi, error), error);
}

float readUnitNumber(const std::string& name, const std::string& text) {
    std::string error;
    return orThrow(unitNumberOf(name, text, error), error);
}

float readWeight(const std::string& name, const std::string& text) {
    std::string error;
    return orThrow(weightOf(name, text, error), error);
}

int32_t readChoice(const std::string& name, const std::string& text, const ChoiceList& list) {
    std::string error;
    return orThrow(choiceOf(name, text, list, error), error);
}

// The name a message should use, so that users see what they typed: "rule" is --dynamic under
// Options and rule under Keys. A setting without an option falls back to its key under either, and
// an unknown key comes back as it is.
std::string RecipeDraft::nameOf(std::string_view key) const {
    const RecipeSetting* s = settingByKey(key);
    if (!s) return std::string(key);
    return names == SettingNames::Options && s->option ? s->option : s->key;
}

// Name and value as the user would write them: "--generator kruskal" under Options,
// "generator=kruskal" under Keys.
std::string RecipeDraft::nameOf(std::string_view key, std::string_view value) const {
    return nameOf(key) + (names == SettingNames::Options ? " " : "=") + std::string(value);
}

namespace {

std::string number(int v) { return std::to_string(v); }
std::string number(uint32_t v) { return std::to_string(v); }

// The shortest text that reads back as the same float (std::to_chars for
// floats is missing from the web build's library).
std::string number(float v) {
    // Tries one significant digit, then two, and so on until strtof gives the same float back:
    // 0.25 prints as 0.2 with one digit, which differs, and as 0.25 with two. Nine digits are
    // enough for every float, so the last try always fits.
    char buffer[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buffer, nullptr) == v) break;
    }
    return buffer;
}

// A value the list does not hold is written as its number, so there is no null entry to
// dereference.
std::string word(const ChoiceList& list, int32_t value) {
    const CatalogueEntry* e = list.find(value);
    return e ? e->word : std::to_string(value);
}

// The generator field keeps its value in a dynamic recipe too, so testing it alone would accept
// and write the bias settings for a maze that uses no generator.
bool kruskal(const MazeRecipe& r) { return !r.dynamic && r.generator == KruskalModified; }

// This and the similar functions below return an empty string when the setting is in place, and
// otherwise the end of a sentence that finishDraft puts after the setting's name, as in "--square
// applies to a dynamic maze only (--dynamic)".
std::string dynamicOnly(const RecipeDraft& d) {
    return d.recipe.dynamic ? "" : "applies to a dynamic maze only (" + d.nameOf("rule") + ")";
}

std::string kruskalOnly(const RecipeDraft& d) {
    return kruskal(d.recipe) ? "" : "applies to " + d.nameOf("generator", "kruskal") + " only";
}

bool growingTree(const MazeRecipe& r) { return !r.dynamic && r.generator == GrowingTree; }

std::string growingTreeOnly(const RecipeDraft& d) {
    return growingTree(d.recipe) ? "" : "applies to " + d.nameOf("generator", "growing-tree") + " only";
}

std::string staticOnly(const RecipeDraft& d) { return d.recipe.dynamic ? "does not apply to a dynamic maze" : ""; }

std::string heuristicSearchOnly(const RecipeDraft& d) {
    if (takesHeuristic(d.recipe.search.solver)) return "";
    return "applies to " + d.nameOf("solver") + " " + heuristicSolverWords() + " only";
}

// Narrower than the heuristic's own test: the weight is accepted for AStar alone, not for every
// solver that takes a heuristic.
std::string aStarOnly(const RecipeDraft& d) {
    return d.recipe.search.solver == AStar ? "" : "applies to " + d.nameOf("solver", "astar") + " only";
}

using Written = std::optional<std::string>;

// Refuses whatever could lead out of a folder or into another one: both kinds of slash, "." and
// "..". Control characters and DEL are refused as well.
bool isFileName(std::string_view v) {
    if (v.empty() || v.size() > kMaxFileNameLength || v == "." || v == "..") return false;
    // The cast keeps bytes from 0x80 up out of the control range, so names with non-ASCII letters
    // pass; a signed char would make them negative and refuse them.
    for (const char c : v)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

// Returns nothing, so a reader in the table can leave with `return fail(...)`.
void fail(RecipeDraft& d, const std::string& message) { failWith(d.error, message); }

// A value read into its field, which keeps its default when the value was bad.
template <class Field, class T>
void keep(Field& field, std::optional<T> value) {
    // The cast narrows, for instance from long long to int. The value has already passed its range
    // or choice check by then.
    if (value) field = static_cast<Field>(*value);
}

// The settings in the text's order. Where two do not go together, the first
// in this order is the one reported.
const RecipeSetting kSettings[] = {
    {"layout", "--layout", false,
     [](RecipeDraft& d, const std::string& n, const std::string& v) {
         keep(d.recipe.layout, choiceOf(n, v, layoutChoices(), d.error));
     },
     [](const MazeRecipe& r) -> Written { return word(layoutChoices(), r.layout); }},
    {"jitter", "--jitter", true,
     [](RecipeDraft& d, const std::string& n, const std::string& v) {
         // Exactly these two texts count; "true" or "01" is refused.
         if (v != "1" && v != "0") return fail(d, n + " takes 1 or 0, not " + quoted(v));
         d.recipe.jitter = v == "1";
     },
     [](const MazeRecipe& r) -> Written { return r.jitter ? Written("1") : std::nullopt; }},
    {"side", "--side", false,
     [](RecipeDraft& d, const std::string& n, const std::string& v) {
         // Kept in the draft, not in the recipe: the height it stands for depends on the grid
         // size, which may be given later. finishDraft converts it, and the text then carries the
         // height instead.
         if (const auto k = wholeNumberOf(n, v, 1, kMaxSide, d.error)) d.side = static_cast<int>(*k);
     },
     [](const MazeRecipe&) -> Written { return std::nullopt; }},
    {"grid-size", "--grid-size", false,
     [](RecipeDraft& d, const std::string& n, const std::string& v) {
         keep(d.recipe.gridSize, wholeNumberOf(n, v, kMinGridSize, kMaxGridSize, d.error));
     },
     [](const MazeRecipe& r) -> Written { return number(r.gridSize); }},
    {"height", "--height", false,
     [](RecipeDraft& d, const std::string& n, const std::string& v) {
         // A coarse bound only. Whether the height gives a permitted number of nodes depends on
         // the grid size and is checked in finishDraft.
         keep(d.recipe.height, wholeNumberOf(n, v, 1, 1000000, d.error));
     },
     [](const MazeRecipe& r) -> Written {
         return r.height != kDefaultWindowHeight ? Written(number(r.height)) : std::nullopt;
     }},
    {"shape", "--shape", false,
     [](RecipeDraft& d, const std::string& n, const std::string& v) {
         keep(d.recipe.shape, choiceOf(n, v, shapeChoices(), d.error));
     },
     [](const MazeRecipe& r) -> Written {
         return r.shape != ShapeSquare ? Written(word(shapeChoices(), r.shape)) : std::nullopt;
     }},
    {"rule", "--dynamic", false,
     [](RecipeDraft& d, const std::string& n, const std::string& v) {
         if (!isValidRulestring(v))
             return fail(d, n + " takes a rulestring such as B3/S1234 (B digits / S digits), not " + quoted(v));
         // Giving a rule is what makes the recipe dynamic; no other reader sets this flag, and the
         // tests of the later rows rely on it.
         d.recipe.dynamic = true;
         d.recipe.rulestring = v;
     },
     [](const MazeRecipe& r) -> Written { return r.dynamic ? Written(r.rulestring) : std::nullopt; }},
    {"neighborhood", "--neighborhood", false,
     [](RecipeDraft& d, const std::string& n, const std::string& v) {
         keep(d.recipe.neighborhood, choiceOf(n, v, neighborhoodChoices(), d.error));
     },
     [](const MazeRecipe& r) -> Written {
         return r.dynamic ? Written(word(neighborhoodChoices(), r.neighborhood)) : std::nullopt;
     },
     dynamicOnly},
    {"square", "--square", false,
     [](RecipeDraft& d, const std::string& n, const std::string& v) {
         // The upper bound here is the largest side there can be; finishDraft compares the value
         // again with this maze's own side.
         keep(d.recipe.initialSquareSize, wholeNumberOf(n, v, -1, kMaxSide, d.error));
     },
     [](const MazeRecipe& r) -> Written { return r.dynamic ? Written(number(r.initialSquareSize)) : std::nullopt; },
     dynamicOnly},
    {"generations", "--generations", false,
     [](RecipeDraft& d, const std::string& n, const std::string& v) {
         keep(d.recipe.generations, wholeNumberOf(n, v, 0, kMaxGenerations, d.error));
     },
     [](const MazeRecipe& r) -> Written {
         return r.dynamic && r.generations > 0 ? Written(number(r.generations)) : std::nullopt;
     },
     dynamicOnly},
    {"generator", "--generator", false,
     [](RecipeDraft& d, const std::string& n, const std::string& v) {
         keep(d.recipe.generator, choiceOf(n, v, generatorChoices(), d.error));
     },
     [](const MazeRecipe& r) -> Written {
         return r.dynamic ? std::nullopt : Written(word(generatorChoices(), r.generator));
     },
     [](const RecipeDraft& d) -> std::string { return d.recipe.dynamic ? "does not apply to a dynamic maze" : ""; }},
    // maze-cli's old name for the generator's bias: vertical = 1 - horizontal,
    // as the window's two sliders keep them.
    {"horizontal-bias", "--horizontal-bias", false,
     [](RecipeDraft& d, const std::string& n, const std::string& v) {
         // The vertical-bias row has the matching check, so the clash is found whichever comes
         // first, and with the same message. Both write to verticalBias, so otherwise the later
         // one would silently win.
         if (d.given.count("vertical-bias"))
             return fail(d, n + " and " + d.nameOf("vertical-bias") + " exclude each other: give one of them");
         // A horizontal bias of 0.25 is stored as a vertical one of 0.75. Only vertical-bias has a
         // writer that gives a value, so recipes come out with that key.
         if (const auto h = unitNumberOf(n, v, d.error)) d.recipe.verticalBias = 1.0f - *h;
     },
     [](const MazeRecipe&) -> Written { return std::nullopt; }, kruskalOnly},
    {"vertical-bias", "--vertical-bias", false,
     [](RecipeDraft& d, const std::string& n, const std::string& v) {
         if (d.given.count("horizontal-bias"))
             return fail(d, d.nameOf("horizontal-bias") + " and " + n + " exclude each other: give one of them");
         keep(d.recipe.verticalBias, unitNumberOf(n, v, d.error));
     },
     [](const MazeRecipe& r) -> Written { return kruskal(r) ? Written(number(r.verticalBias)) : std::nullopt; },
     kruskalOnly},
    {"cycle-bias", "--cycle-bias", false,
     [](RecipeDraft& d, const std::string& n, const std::string& v) {
         keep(d.recipe.cycleBias, unitNumberOf(n, v, d.error));
     },
     [](const MazeRecipe& r) -> Written { return kruskal(r) ? Written(number(r.cycleBias)) : std::nullopt; },
     kruskalOnly},
    {"newest", "--newest", false,
     [](RecipeDraft& d, const std::string& n, const std::string& v) {
         keep(d.recipe.newestShare, unitNumberOf(n, v, d.error));
     },
     [](const MazeRecipe& r) -> Written { return growingTree(r) ? Written(number(r.newestShare)) : std::nullopt; },
     growingTreeOnly},
    // Written only when it braids, so every recipe without it reads as before.
    {"braid", "--braid", false,
     [](RecipeDraft& d, const std::string& n, const std::string& v) {
         keep(d.recipe.braid, unitNumberOf(n, v, d.error));
     },
     [](const MazeRecipe& r) -> Written {
         // A dynamic recipe leaves it out even when the field is set, since staticOnly would
         // refuse it when the text is read back.
         return !r.dynamic && r.braid > 0.0f ? Written(number(r.braid)) : std::nullopt;
     },
     staticOnly},
    {"seed", "--seed", false,
     [](RecipeDraft& d, const std::string& n, const std::string& v) {
         const SeedInput seed = parseSeed(v);
         if (!seed.seed) return fail(d, n + " takes a whole number from 0 to 4294967295, not " + quoted(v));
         // The field is an optional, and its writer tests whether it is there, not its value, so
         // seed 0 counts as given and is written.
         d.recipe.seed = seed.seed;
     },
     [](const MazeRecipe& r) -> Written { return r.seed ? Written(number(*r.seed)) : std::nullopt; }},
    // The search, after the maze; each written only where it is not the
    // window's default, so recipes of the default search read as before.
    // maze-cli names them with options of its own (--solve, --heuristic,
    // --cost, --heuristic-weight), so they have none here.
    {"solver", nullptr, false,
     [](RecipeDraft& d, const std::string& n, const std::string& v) {
         keep(d.recipe.search.solver, choiceOf(n, v, solverChoices(), d.error));
     },
     [](const MazeRecipe& r) -> Written {
         return r.search.solver != AStar ? Written(word(solverChoices(), r.search.solver)) : std::nullopt;
     }},
    {"heuristic", nullptr, false,
     [](RecipeDraft& d, const std::string& n, const std::string& v) {
         keep(d.recipe.search.heuristic, choiceOf(n, v, heuristicChoices(), d.error));
     },
     [](const MazeRecipe& r) -> Written {
         // Both tests are needed: a heuristic written beside a solver that takes none would be
         // refused by heuristicSearchOnly on reading.
         return takesHeuristic(r.search.solver) && r.search.heuristic != Euclidean
                    ? Written(word(heuristicChoices(), r.search.heuristic))
                    : std::nullopt;
     },
     heuristicSearchOnly},
    {"cost", nullptr, false,
     [](RecipeDraft& d, const std::string& n, const std::string& v) {
         keep(d.recipe.search.cost, choiceOf(n, v, costChoices(), d.error));
     },
     [](const MazeRecipe& r) -> Written {
         return r.search.cost != Steps ? Written(word(costChoices(), r.search.cost)) : std::nullopt;
     }},
    {"heuristic-weight", nullptr, false,
     [](RecipeDraft& d, const std::string& n, const std::string& v) {
         keep(d.recipe.search.heuristicWeight, weightOf(n, v, d.error));
     },
     [](const MazeRecipe& r) -> Written {
         // As with the heuristic, a weight left over beside another solver is not written, because
         // aStarOnly would refuse it.
         return r.search.solver == AStar && r.search.heuristicWeight != 1.0f ? Written(number(r.search.heuristicWeight))
                                                                             : std::nullopt;
     },
     aStarOnly},
    // The user's edits, after the search; each written only when made.
    {"start", "--start", false,
     [](RecipeDraft& d, const std::string& n, const std::string& v) {
         // Counted from 0, hence the - 1. A negative field means no start was set, which is how
         // the writer decides, so a negative value is not accepted as input.
         keep(d.recipe.edits.start, wholeNumberOf(n, v, 0, kMaxSide * kMaxSide - 1, d.error));
     },
     [](const MazeRecipe& r) -> Written { return r.edits.start >= 0 ? Written(number(r.edits.start)) : std::nullopt; }},
    {"end", "--end", false,
     [](RecipeDraft& d, const std::string& n, const std::string& v) {
         keep(d.recipe.edits.end, wholeNumberOf(n, v, 0, kMaxSide * kMaxSide - 1, d.error));
     },
     [](const MazeRecipe& r) -> Written { return r.edits.end >= 0 ? Written(number(r.edits.end)) : std::nullopt; }},
    {"toggle", nullptr, false,
     [](RecipeDraft& d, const std::string& n, const std::string& v) { readToggles(d.recipe.edits, n, v, d.error); },
     [](const MazeRecipe& r) -> Written {
         // Toggles still held by a dynamic recipe are left out, as staticOnly would refuse them;
         // the cells row does the reverse for static mazes.
         return r.edits.toggles.empty() || r.dynamic ? std::nullopt : Written(writeToggles(r.edits));
     },
     staticOnly},
    {"weights", nullptr, false,
     [](RecipeDraft& d, const std::string& n, const std::string& v) { readWeights(d.recipe.edits, n, v, d.error); },
     [](const MazeRecipe& r) -> Written {
         return r.edits.weights.empty() ? std::nullopt : Written(writeWeights(r.edits));
     }},
    {"cells", nullptr, false,
     [](RecipeDraft& d, const std::string& n, const std::string& v) { readCells(d.recipe.edits, n, v, d.error); },
     [](const MazeRecipe& r) -> Written {
         return r.edits.cells.empty() || !r.dynamic ? std::nullopt : Written(writeCells(r.edits));
     },
     dynamicOnly},
    // A maze opened from a file: its name, without the folder. The file
    // itself is not in the text, so the recipe makes its maze only where that
    // file is open; the settings of a generated maze are then left out.
    {"map", nullptr, false,
     [](RecipeDraft& d, const std::string& n, const std::string& v) {
         if (!isFileName(v))
             fail(d, n + " takes a file name without its folder (at most " + std::to_string(kMaxFileNameLength) +
                         " characters), not " + quoted(v));
         else
             d.recipe.map = v;
     },
     [](const MazeRecipe& r) -> Written { return r.map.empty() ? std::nullopt : Written(r.map); }},
};

// The settings of a generated maze, which a recipe of a file leaves out: the
// rows before the search's.
bool shapesGeneratedMaze(const RecipeSetting& s) {
    // Depends on the order of the table: a row placed before "solver" counts as part of the
    // generated maze, one after it does not, and both finishDraft and writeRecipeText follow this.
    // Rows are compared by address, so `s` must be an element of kSettings and not a copy.
    for (const RecipeSetting& row : kSettings) {
        if (std::string_view(row.key) == "solver") return false;
        if (&row == &s) return true;
    }
    return false;
}

}  // namespace

std::span<const RecipeSetting> recipeSettings() { return kSettings; }

// The pointer refers to the static table, so it stays valid and is not to be freed; null means
// there is no such key.
const RecipeSetting* settingByKey(std::string_view key) {
    for (const RecipeSetting& s : kSettings)
        if (key == s.key) return &s;
    return nullptr;
}

// Rows without an option have a null pointer there, which must be tested before it is compared as
// a string.
const RecipeSetting* settingByOption(std::string_view option) {
    for (const RecipeSetting& s : kSettings)
        if (s.option && option == s.option) return &s;
    return nullptr;
}

// The step shared by text and single settings. The first error stays in the draft and makes every
// later call return false without touching the recipe, so a caller may check once at the end.
bool readSettingInto(RecipeDraft& draft, const RecipeSetting& setting, const std::string& value) {
    if (!draft.error.empty()) return false;
    const std::string name = draft.nameOf(setting.key);
    // Checked before the reader runs, so a repeated setting cannot overwrite the first value.
    if (draft.given.count(setting.key)) {
        fail(draft, name + " is given twice");
        return false;
    }
    setting.read(draft, name, value);
    if (!draft.error.empty()) return false;
    // Recorded only after a successful read. The exclusion of the two biases and the checks in
    // finishDraft rely on this set to tell given settings from defaults.
    draft.given.insert(setting.key);
    return true;
}

void readSetting(RecipeDraft& draft, const RecipeSetting& setting, const std::string& value) {
    if (!readSettingInto(draft, setting, value)) throw InputError(draft.error);
}

MazeRecipe finishRecipe(RecipeDraft& draft) { return orThrow(finishDraft(draft), draft.error); }

// Checks what no single reader can, and stops at the first problem. The size is settled first
// because the later test of the square needs the final side.
std::optional<MazeRecipe> finishDraft(RecipeDraft& d) {
    if (!d.error.empty()) return std::nullopt;
    MazeRecipe& r = d.recipe;
    if (d.side) {
        if (d.given.count("height"))
            return failWith<MazeRecipe>(
                d.error, d.nameOf("side") + " and " + d.nameOf("height") + " exclude each other: give one of them");
        // One grid step more than the nodes: side 9 with grid size 10 gives height 100. The grid
        // size is final by now, wherever it stood in the input.
        r.height = (*d.side + 1) * r.gridSize;
    } else if (r.side() < 1 || r.side() > kMaxSide) {
        return failWith<MazeRecipe>(d.error, d.nameOf("height") + " " + std::to_string(r.height) + " with " +
                                                 d.nameOf("grid-size") + " " + std::to_string(r.gridSize) + " gives " +
                                                 std::to_string(r.side()) + " nodes per side; it must be 1 to " +
                                                 std::to_string(kMaxSide));
    }
    // A file's maze is the file's: a setting of a generated maze would be
    // lost when the recipe is written again.
    if (!r.map.empty())
        for (const RecipeSetting& s : kSettings)
            if (shapesGeneratedMaze(s) && d.given.count(s.key))
                return failWith<MazeRecipe>(
                    d.error, d.nameOf(s.key) + " does not apply to the maze of a file (" + d.nameOf("map") + ")");
    // Settings that would change nothing are most likely a mistake.
    for (const RecipeSetting& s : kSettings) {
        // Only settings actually given are tested; defaults that do not apply are no mistake.
        // Waiting until now also makes the order of the input irrelevant: square may come before
        // the rule that makes it valid.
        if (!s.misplaced || !d.given.count(s.key)) continue;
        const std::string why = s.misplaced(d);
        if (!why.empty()) return failWith<MazeRecipe>(d.error, d.nameOf(s.key) + " " + why);
    }
    if (r.initialSquareSize > r.side())
        return failWith<MazeRecipe>(d.error, d.nameOf("square") + " takes -1 to the nodes per side (" +
                                                 std::to_string(r.side()) + "), not " +
                                                 std::to_string(r.initialSquareSize));
    // These checks do not ask whether the generator was given, so choosing a layout or shape that
    // the default generator does not support is reported too.
    if (!r.dynamic) {
        const CatalogueEntry* g = generatorChoices().find(r.generator);
        if (g && !appliesTo(*g, r.layout))
            return failWith<MazeRecipe>(d.error, d.nameOf("generator", g->word) + " applies to " + d.nameOf("layout") +
                                                     " " + layoutWords(g->layouts) + " only");
        if (g && !appliesToShape(*g, r.shape))
            return failWith<MazeRecipe>(d.error, d.nameOf("generator", g->word) + " applies to " + d.nameOf("shape") +
                                                     " " + word(shapeChoices(), ShapeSquare) + " only");
    }
    return r;
}

// Settings come out in the table's order, whatever order they were given in, so equal recipes give
// equal text.
std::string writeRecipeText(const MazeRecipe& recipe) {
    std::string text;
    for (const RecipeSetting& s : kSettings) {
        // Needed for the text to be readable again: grid-size always has a value to write, and
        // finishDraft refuses it beside a map.
        if (!recipe.map.empty() && shapesGeneratedMaze(s)) continue;
        const Written value = s.write(recipe);
        if (!value) continue;
        if (!text.empty()) text += '&';
        text += s.key;
        text += '=';
        text += *value;
    }
    return text;
}

MazeRecipe readRecipeText(std::string_view text) {
    RecipeReading read = readRecipe(text);
    return orThrow(std::move(read.recipe), read.error);
}

// The form that reports by return value: on success the recipe is set and the error empty, on
// failure the reverse. The length is checked before anything is parsed.
RecipeReading readRecipe(std::string_view text) {
    if (text.size() > kMaxRecipeTextLength)
        return {std::nullopt, escapeControlCharacters("a recipe has at most " + std::to_string(kMaxRecipeTextLength) +
                                                      " characters, not " + std::to_string(text.size()))};
    RecipeDraft draft(SettingNames::Keys);
    std::size_t start = 0;
    for (;;) {
        const std::size_t amp = text.find('&', start);
        // With no further & the count is npos and the part runs to the end. Empty text, or an & at
        // the very end, leaves one empty part, which the test for = below refuses.
        const std::string_view part = text.substr(start, amp == std::string_view::npos ? amp : amp - start);
        // Only the first = divides key from value; further ones belong to the value.
        const std::size_t eq = part.find('=');
        if (eq == std::string_view::npos || eq == 0)
            return {std::nullopt,
                    escapeControlCharacters("a recipe is settings KEY=VALUE joined by &, not " + quoted(part))};
        const RecipeSetting* setting = settingByKey(part.substr(0, eq));
        if (!setting) {
            std::string keys;
            for (const RecipeSetting& s : kSettings)
                keys += std::string(keys.empty() ? "" : ", ") + s.key;
            return {std::nullopt, escapeControlCharacters("unknown setting " + quoted(part.substr(0, eq)) +
                                                          " in the recipe (it takes " + keys + ")")};
        }
        // The draft's error was escaped when it was stored, so it is passed on as it is.
        if (!readSettingInto(draft, *setting, std::string(part.substr(eq + 1)))) return {std::nullopt, draft.error};
        if (amp == std::string_view::npos) break;
        start = amp + 1;
    }
    std::optional<MazeRecipe> recipe = finishDraft(draft);
    return {std::move(recipe), draft.error};
}

// A quick guess, not a check: one = anywhere is enough. "=x" passes here and is still refused by
// readRecipe.
bool looksLikeRecipe(std::string_view text) { return text.find('=') != std::string_view::npos; }
