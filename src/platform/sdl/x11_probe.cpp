// The X server's GPU and window manager, asked through Xlib when the build links it (QUENDRABEL_X11).
#include "platform/sdl/x11_probe.hpp"

#if QUENDRABEL_X11
#include <X11/Xlib.h>

#include <initializer_list>
#endif

namespace platform {

// Each probe opens its own connection to the default display, asks its question and closes it
// again, so neither depends on the other; no connection means false.
bool x_server_renders_on_a_gpu() {
#if QUENDRABEL_X11
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  bool gpu = false;
  for (const char* ext : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0, event = 0, error = 0;
    if (XQueryExtension(d, ext, &opcode, &event, &error)) gpu = true;
  }
  XCloseDisplay(d);
  return gpu;
#else
  return false;
#endif
}

bool x_window_manager_runs() {
#if QUENDRABEL_X11
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  // True looks the atom up without creating it: None means the server has no such name, so the
  // root cannot carry the property.
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
  bool runs = false;
  if (check != None) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Success also covers a missing property, which comes back with a count of 0, so the count
    // decides.
    if (XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success)
      runs = count > 0;
    if (data) XFree(data);
  }
  XCloseDisplay(d);
  return runs;
#else
  return false;
#endif
}

}  // namespace platform
