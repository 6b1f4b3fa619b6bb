// Which of SDL's GPU renderers in fact draw on the processor: OpenGL on Mesa's software drivers,
// Direct3D on Microsoft's WARP, or on wine over either.
#pragma once

#include <SDL.h>

namespace platform {

// Whether an OpenGL renderer string names a software rasteriser.
bool software_gl_renderer(const char* name);

// Whether a Direct3D renderer of SDL's draws in software: on Microsoft's own adapter (WARP and
// the Basic Render Driver) or, under wine, where Direct3D is drawn by the host's OpenGL, on a
// software OpenGL. False where there is no Direct3D.
bool direct3d_drawn_in_software(SDL_Renderer* renderer);

}  // namespace platform
