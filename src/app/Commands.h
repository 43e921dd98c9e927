// What the buttons, the pointer and the evolution timer do to the maze:
// Generate, Reset and Clear, the solution upkeep, player steps and the timed
// automaton step. Everything here works on the one AppSettings record and
// needs a current GL context only for the mesh uploads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/AppSettings.h"
#include "generators/GenerationRecorder.h"
#include "maze/MazeRecipe.h"
#include "player/Player.h"
#include "solving/SearchCost.h"

// Mesh rebuilds from the current state.
void rebuildBackgroundMesh(AppSettings& s);
void rebuildPlayerPathMesh(AppSettings& s);
void rebuildSolutionMesh(AppSettings& s);
void rebuildSolutionFromPlayerMesh(AppSettings& s);

// The maze settings of the panel as the core's recipe, with the typed seed.
MazeRecipe mazeRecipeOf(const AppSettings& s);
// Why this window cannot make a recipe's maze (its side at the recipe's grid
// size differs from this window's, or its rulestring does not fit the
// field), or empty.
std::string recipeMismatch(const AppSettings& s, const MazeRecipe& recipe);
// Sets every maze setting of the panel and the Seed field from the recipe,
// as editing them would (a changed grid size or maze type hides the maze).
// Only for a recipe without a mismatch.
void applyRecipe(AppSettings& s, const MazeRecipe& recipe);
// The page's address after '#': a recipe, or the older "seed=N" (also among
// other parts joined by '&'). A seed alone goes into the Seed field; a recipe
// also sets the panel, and `generateNow` asks for its maze at once. False,
// changing nothing, when the address names no maze; `problem` then says why
// as the Seed field would for the same text (empty for an empty address).
bool openAddress(AppSettings& s, const std::string& fragment, bool& generateNow, std::string* problem = nullptr);
// The search the settings choose, on the maze's terrain.
SearchOptions searchOptionsOf(const AppSettings& s);
// Builds the maze from one seed (drawn from the wall clock when none is given)
// and returns that seed; the same seed and settings give maze-cli's maze.
// A recorder receives a static generator's steps.
uint32_t generateMaze(AppSettings& s, std::optional<uint32_t> seed = std::nullopt,
                      GenerationRecorder* recorder = nullptr);
void resetMaze(AppSettings& s);
// Opens a map, a picture or a maze text (maze/MazeFile.h) as the maze shown,
// static, at the grid size that fits it, with the player on its start; a
// scenario file after its map moves the start and the end to its first
// scenario. A file that cannot be opened changes nothing but the message.
// Returns whether it opened.
bool openMazeFile(AppSettings& s, const std::string& path);
// The edits of the maze as generated or opened: none, or the start and end
// the opened file gives (a picture's rows, a scenario's, a maze text's).
MazeEdits editsAsOpened(const AppSettings& s);
// The maze shown made again from the generated one and s.edits, with what
// follows a step of the player: the solutions, the status lines and the
// statistics. The player stays on a live node, else goes to the start.
void applyEdits(AppSettings& s);
void clearMaze(AppSettings& s);

void updateSolutions(AppSettings& s);
void updateSolutionFromPlayer(AppSettings& s);
void updateSolvedFlag(AppSettings& s);

// The pointer moved to window position (xpos, ypos): step the player when the
// move allows it. Returns whether it stepped.
bool handlePointerMove(AppSettings& s, double xpos, double ypos);
// A walking key in direction `dir`: step the player along the corridor
// nearest that direction, with the same follow-up as a pointer step.
// Returns whether it stepped.
bool handleKeyStep(AppSettings& s, StepDirection dir);
// After a generation: move the player off a dead cell.
void relocatePlayerToAliveNode(AppSettings& s);
// One generation and its follow-up.
void advanceEvolution(AppSettings& s);
// Runs advanceEvolution when the timer has run out. Returns whether it did.
bool checkEvolutionTimer(AppSettings& s);

// Reactions of the panel's widgets, run right after an edit.
void onMazeTypeChanged(AppSettings& s);
void onGridSizeEdited(AppSettings& s);
void onHorizontalBiasEdited(AppSettings& s);
// A generator that does not take the new layout gives way to the default
// generator, which takes every layout.
// A new layout or shape: a generator that cannot carve it gives way to the default.
void onBaseGraphChanged(AppSettings& s);
void onVerticalBiasEdited(AppSettings& s);
// The longest text the Rulestring field holds or stores. Each count is one
// digit, so "B012345678/S012345678" (21) already names every rule; the cap
// keeps a pasted page of text out of the field.
constexpr std::size_t kRulestringFieldCapacity = 64;
// Stores the edited text only when it is a valid rulestring of at most
// kRulestringFieldCapacity characters.
void onRulestringEdited(AppSettings& s, const std::string& text);
void onInitialSquareSizeEdited(AppSettings& s);
void onFontSizeEdited(AppSettings& s);
// Applies the window-size change bookkeeping (metrics, background, hides the
// maze); the GLFW calls are the caller's.
void applyWindowSize(AppSettings& s, int width, int height);
// Background colour of a GUI style: 0 dark, 1 light, 2 classic.
ColorRGBA styleBackgroundColor(int style);
void onStyleChanged(AppSettings& s);
