// What differs between the desktop window and the web page: the frame loop,
// loading GL, where the GUI keeps its layout, where an export goes, the seed
// a page address may fix, full screen, and the device pixels a frame is drawn
// at. PlatformDesktop.cpp and
// PlatformWeb.cpp implement it; everything else is the same on both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AppSettings;
struct GuiContext;

// Window hints of the target, given after the common ones.
void applyPlatformWindowHints();
// Loads the GL entry points of the current context and, for the program's
// window, prints the start-up lines. False after reporting a loader failure
// on standard error.
bool loadGlEntryPoints(bool printVersions);
// Calls `frame` once per displayed frame until it returns false. The desktop
// returns then; in the browser the page calls the frames and this never
// returns, so what the frames use must not live on the caller's stack.
void runFrameLoop(bool (*frame)());
// After the GUI context exists: where its layout is read from and kept.
void setUpGuiLayoutStore();
// After each frame: keeps the layout when the GUI asks for it.
void storeGuiLayoutIfAsked();
// An export has just been stored under `fileName`. The desktop leaves it
// there; the page hands it to the browser as a download and removes it.
void offerWrittenFile(const std::string& fileName);
// Whether File > Open... takes a typed path: the desktop's files; the page
// opens files by its own button and by drops instead.
bool opensFilesByPath();
// The page: opens the browser's file chooser of its "Open file" button.
void chooseFileToOpen();
// Files dropped on the window, once opened: the page's copies in its memory
// are removed; the desktop's files are the user's and stay.
void forgetDroppedFiles(const std::vector<std::string>& paths);
// The page's address after '#' (a recipe, or "seed=N"), as typed, however
// bad; empty on the desktop.
std::string pageAddressFragment();
// Switches the window to the primary monitor's full screen, or back to a
// centred window of the given size.
void enterFullScreen(const GuiContext& ctx);
void leaveFullScreen(const GuiContext& ctx, int width, int height);
// Once per frame: the browser may size the canvas itself (full screen takes
// the screen's size once granted, Escape leaves it); the settings follow.
void followBrowserWindow(AppSettings& s, const GuiContext& ctx);
// Device pixels per program pixel of the canvas: 1 on the desktop and in a
// page no larger than the program; in a larger browser window the page's
// canvas has the screen's own pixels over the program enlarged to fill it.
// The program's window, its GUI layout, the maze and the pointer stay in
// program pixels; only the drawing is scaled.
float frameScale();
