// Writes a bundle with no entries: the stand-in for a generator that a build leaves out.
#include "bundle_writer.hpp"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  return bundle::write_if_changed(argv[1], bundle::encode({})) ? 0 : 1;
}
