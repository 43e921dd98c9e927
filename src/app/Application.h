// Start-up, the frame loop and shutdown of the one window.
#pragma once

// Returns 0 after a normal close, 1 when GLFW, the window or GLEW cannot start.
int runApplication();
