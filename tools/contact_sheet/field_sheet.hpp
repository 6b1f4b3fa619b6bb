// The contact sheet of the fields: every board of a folder of field files on one PNG.
#pragma once

#include <string>

struct FieldSheetOptions {
  std::string folder, out;
  std::string font;  // DejaVu Sans, for the captions
  int columns = 6;
  int shrink = 4;  // the boards at a quarter of their size
  int jobs = 0;    // the measure's searches at once; 0: every usable core
};

// Writes the sheet; 0 on success, 1 when it cannot be written, 2 when the folder does not read.
int field_sheet(const FieldSheetOptions& options);
