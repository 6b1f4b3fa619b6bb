// The web page the game runs in, as the platform layer sees it: the page's clock with the pauses
// the game asks for, and the pacing of the browser's animation frames into game frames.
#pragma once

namespace platform::web {

// Milliseconds from the page's monotonic clock; while a pause of the game is under way, the time
// it ends, as if the game had waited it out (the page itself never waits).
double now_ms();

// The game's pause after an accepted press: it stops the whole loop for that long, so no frame
// runs until it is over. The page goes on meanwhile: it draws, takes input and plays sound.
void hold(int milliseconds);
// Whether a pause is under way: the frames due at this animation frame wait for its end.
bool held();

// Whether the browser draws WebGL on the processor (no GPU, or one it refuses): the game then
// draws with its own software renderer into a plain 2D canvas, which costs less. The page may
// choose either way instead.
bool webgl_drawn_in_software();

// The page's full screen: the whole page, its fitting of the canvas kept. The browser grants it
// only soon after a click or a key, which is how the game asks for it (F11, Alt+Return).
void set_full_screen(bool on);
bool full_screen();

// While the page's tab is hidden the browser stops its animation frames, and with them the game;
// this stops the sound's processing too, so that a hidden game costs nothing. Called once.
void quiet_while_hidden();

// How many game frames to run at the animation frame of this time (the time the browser gives it).
int frames_due(double animation_frame_ms);

}  // namespace platform::web
