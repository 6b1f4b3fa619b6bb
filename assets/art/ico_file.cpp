// The application icon as a Windows .ico file, for the executable's resources: the icon's PNG
// files stored whole, one entry each, as Windows from Vista on reads them.
//
//   quendrabel_ico OUT.ico PNG...
//
// Each PNG must be square, 16 to 256 pixels (an .ico entry has no room for more).
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bundle_writer.hpp"
#include "tool_support.hpp"

namespace {

void put_u16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The width and height of a PNG, from its header chunk.
bool png_size(const std::string& png, unsigned& width, unsigned& height) {
  static const char signature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
  if (png.size() < 24 || png.compare(0, 8, signature, 8) != 0 || png.compare(12, 4, "IHDR") != 0) return false;
  auto be32 = [&](std::size_t at) {
    unsigned v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(png[at + i]);
    return v;
  };
  width = be32(16);
  height = be32(20);
  return true;
}

int run(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: quendrabel_ico OUT.ico PNG...\n");
    return 2;
  }
  std::vector<std::string> images;
  for (int i = 2; i < argc; ++i) {
    std::string png;
    if (const tool::ReadResult read = tool::read_bounded(argv[i], 4 * 1024 * 1024, png); !read) {
      std::fprintf(stderr, "quendrabel_ico: %s %s\n", tool::quoted(argv[i]).c_str(), read.reason.c_str());
      return 1;
    }
    unsigned w = 0, h = 0;
    if (!png_size(png, w, h) || w != h || w < 16 || w > 256) {
      std::fprintf(stderr, "quendrabel_ico: %s is not a square PNG of 16 to 256 pixels\n",
                   tool::quoted(argv[i]).c_str());
      return 1;
    }
    images.push_back(std::move(png));
  }
  // The directory, then one 16-byte entry per image, then the images.
  std::vector<std::uint8_t> out;
  put_u16(out, 0);
  put_u16(out, 1);  // an icon, not a cursor
  put_u16(out, static_cast<unsigned>(images.size()));
  auto offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (const std::string& png : images) {
    unsigned w = 0, h = 0;
    png_size(png, w, h);
    out.push_back(static_cast<std::uint8_t>(w == 256 ? 0 : w));  // 0 stands for 256
    out.push_back(static_cast<std::uint8_t>(h == 256 ? 0 : h));
    out.push_back(0);  // no palette
    out.push_back(0);
    put_u16(out, 1);   // colour planes
    put_u16(out, 32);  // bits a pixel
    bundle::put_u32(out, static_cast<std::uint32_t>(png.size()));
    bundle::put_u32(out, offset);
    offset += static_cast<std::uint32_t>(png.size());
  }
  for (const std::string& png : images) out.insert(out.end(), png.begin(), png.end());
  std::ofstream f(argv[1], std::ios::binary);
  f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!f) {
    std::fprintf(stderr, "quendrabel_ico: cannot write %s\n", tool::quoted(argv[1]).c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return tool::guarded_main("quendrabel_ico", [&] { return run(argc, argv); });
}
