// alsa-lib's own error reports held back while SDL looks for an audio device.
#pragma once

namespace platform {

// While one lives, alsa-lib prints nothing on standard error. Without a sound card every probe of
// it prints eight lines of its own before the game's one line says the same in words a player can
// use. Where SDL does not use alsa-lib (no such library), it changes nothing.
class QuietAlsa {
 public:
  QuietAlsa();
  ~QuietAlsa();
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  void* library_ = nullptr;
  void* set_handler_ = nullptr;
};

}  // namespace platform
