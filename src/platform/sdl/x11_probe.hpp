// Asking the X server about its GPU and its window manager, where the build has Xlib (Linux);
// elsewhere there is no X, and neither is ever asked.
#pragma once

namespace platform {

// Whether the X server offers direct rendering to a GPU (DRI2, DRI3, or NVIDIA's own GLX).
// Without it, OpenGL is drawn on the processor by Mesa, which costs more than the whole game and
// leaves its threads behind; asking the server is one round trip and loads no GL library. False
// where the build has no Xlib, which is never asked there: its video drivers are not X's.
bool x_server_renders_on_a_gpu();

// Whether a window manager runs on the X server: one that follows the EWMH, as every current one
// does, names its check window on the root. Without one nobody acts on a request for full screen.
// False without Xlib.
bool x_window_manager_runs();

}  // namespace platform
