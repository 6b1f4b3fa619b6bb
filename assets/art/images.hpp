// Every kind of picture the generator draws; each returns the finished image at its exact size.
#pragma once

#include "art.hpp"

namespace art {

// Board pieces (pieces.cpp).
Pixels wall_tile();
Pixels bomb_piece();
Pixels nuke_piece();
Pixels ball_pad(int colour);  // 0 green, 1 orange, 2 blue, 3 magenta
Pixels ball_piece(int colour);
Pixels block_pad(int colour);  // 0 green, 1 brown, 2 teal, 3 purple
Pixels block_piece(int colour);
Pixels decoy_black();
Pixels ring_zapper();
Pixels pattern_piece(int k);  // 0 to 5: the hooks and tees in cell-code order
Pixels lightning_piece();
Pixels arrow_piece(int k);  // 0 to 6: right, left, down, up, left-right, up-down, four-way

// Screens, menus and the display (ui.cpp).
Pixels menu_button(const char* words, int w, int h, int style, bool hover);
Pixels plain_panel(int w, int h, Colour colour, const char* words);
Pixels plain_panel(int w, int h, Colour left, Colour right, const char* words);
Pixels bar_button(const char* words, bool hover);  // UP and DOWN, 310x58
Pixels grey_button(const char* words);
Pixels label(const char* words, int w, int h, bool keyed);
Pixels intro_emblem();
Pixels intro_line(const char* words, int w, int h);
Pixels credit_line();
Pixels eye_icon(bool on);
Pixels clock_icon(bool on);
Pixels note_icon(bool on);
Pixels footprints(bool on);
Pixels dial();
Pixels needle();
Pixels gradient_bar(bool red);
Pixels slot_frame();
Pixels meter_segment(int k);  // 0 brightest to 14 darkest
Pixels selection_marker();
Pixels pointer_arrow();
Pixels pointer_glass();

// Words to read at their own size (words.cpp): the lesson of tutorial field k + 1 (k 0 to 10),
// 544x28, and the controls card, 720x530.
Pixels lesson_caption(int k);
Pixels controls_card();

// The 200 item icons (icons.cpp).
Pixels item_icon(int index);

// Animations, one frame each; frame counts from 0 (effects.cpp).
Pixels spark(int frame);        // 9
Pixels strike(int frame);       // 32
Pixels grey_smoke(int frame);   // 32
Pixels wisps(int frame);        // 9
Pixels cloud(int frame);        // 16
Pixels sparkles(int frame);     // 24
Pixels explosion(int frame);    // 64
Pixels orb(int frame);          // 48
Pixels star_blast(int frame);   // 64
Pixels dust(int frame);         // 32

// Backdrops of coloured smoke (backdrops.cpp); 0 ribbon, 1 golden plume, 2 pastel plume.
Pixels backdrop(int k);

}  // namespace art
