// alsa-lib's error handler swapped for a silent one, through the same shared library SDL loads.
#include "platform/sdl/sdl_quiet_alsa.hpp"

#include <SDL.h>

namespace platform {

namespace {

// alsa-lib's snd_lib_error_handler_t and snd_lib_error_set_handler, declared here so that its
// headers are not needed: SDL loads the library itself when it is there.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                              ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void say_nothing(const char*, int, const char*, int, const char*, ...) {}

SetErrorHandler as_setter(void* f) {
  return reinterpret_cast<SetErrorHandler>(f);
}

}  // namespace

QuietAlsa::QuietAlsa() {
  library_ = SDL_LoadObject("libasound.so.2");
  if (!library_) {
    SDL_ClearError();  // its absence is no error of the sound's
    return;
  }
  set_handler_ = SDL_LoadFunction(library_, "snd_lib_error_set_handler");
  if (set_handler_) as_setter(set_handler_)(&say_nothing);
}

QuietAlsa::~QuietAlsa() {
  // A null handler is alsa-lib's own again: later faults, a device lost in play, are reported.
  if (set_handler_) as_setter(set_handler_)(nullptr);
  if (library_) SDL_UnloadObject(library_);
}

}  // namespace platform
