// The page's clock and pacing: one of each per page, as there is one game per page.
#include "platform/web/page.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "platform/frame_pacer.hpp"

namespace platform::web {

namespace {

FramePacer pacer;
double hold_end_ms = 0;

}  // namespace

double now_ms() {
  return std::max(emscripten_performance_now(), hold_end_ms);
}

void hold(int milliseconds) {
  hold_end_ms = now_ms() + std::max(0, milliseconds);
  pacer.hold_until(hold_end_ms);
}

bool held() {
  return emscripten_performance_now() < hold_end_ms;
}

bool webgl_drawn_in_software() {
  // The page may name the renderer (its address's ?renderer=webgl or canvas); otherwise the
  // renderer's own name tells, where the browser gives it (asked of a context of its own, which is
  // let go at once).
  // clang-format off
  return EM_ASM_INT({
    if (Module["renderer"] === "webgl") return 0;
    if (Module["renderer"] === "canvas") return 1;
    var gl = document.createElement("canvas").getContext("webgl");
    if (!gl) return 0;
    var info = gl.getExtension("WEBGL_debug_renderer_info");
    var name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
    var lose = gl.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
    return /SwiftShader|llvmpipe|softpipe|Software/i.test(name) ? 1 : 0;
  }) != 0;
  // clang-format on
}

// clang-format off
EM_JS(void, request_full_screen, (int on), {
  if (on && !document.fullscreenElement && document.documentElement.requestFullscreen)
    document.documentElement.requestFullscreen().catch(function() {});
  else if (!on && document.fullscreenElement)
    document.exitFullscreen().catch(function() {});
});
// clang-format on

void set_full_screen(bool on) {
  request_full_screen(on ? 1 : 0);
}

bool full_screen() {
  return EM_ASM_INT({ return document.fullscreenElement ? 1 : 0; }) != 0;
}

void quiet_while_hidden() {
  // SDL keeps its audio context here; it exists once the sound device is open.
  // clang-format off
  EM_ASM({
    document.addEventListener("visibilitychange", function() {
      var audio = Module["SDL2"] && Module["SDL2"].audioContext;
      if (!audio) return;
      if (document.hidden) audio.suspend();
      else audio.resume();
    });
  });
  // clang-format on
}

int frames_due(double animation_frame_ms) {
  return pacer.frames_due(animation_frame_ms);
}

}  // namespace platform::web
