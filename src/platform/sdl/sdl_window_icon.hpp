// The window's icon for the taskbar and the window list: the installed application icon.
#pragma once

struct SDL_Window;

namespace platform {

// Sets the embedded application icon on the window; a window without one only looks plainer, so
// a failure is said once and the game goes on.
void set_window_icon(SDL_Window* window);

}  // namespace platform
