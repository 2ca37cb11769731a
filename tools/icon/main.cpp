// zirbelot-icon DIR
// Draws the game's icon into DIR as the hicolor theme lays it out:
// NxN/apps/zirbelot.png in the usual sizes and scalable/apps/zirbelot.svg.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "icon_art.h"
#include "png_file.h"

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Gives the exit code 1 for failed work; wrong usage returns 2 instead.
int Fail(const std::string& what) {
  std::cerr << "zirbelot-icon: " << what << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: zirbelot-icon DIR\n";
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path dir = argv[1];
  // Drawn once, as every PNG size and the SVG come from the same glyph.
  const pc::picture::Image glyph = pc::picture::HeadGlyph();
  std::error_code error;
  for (int size : kSizes) {
    fs::path apps = dir / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    // The result of create_directories is also false when the directory already exists, so only
    // the error code tells a failure. This lets the tool run again over an existing DIR.
    if (fs::create_directories(apps, error); error) return Fail(apps.string() + ": " + error.message());
    fs::path png = apps / "zirbelot.png";
    if (std::string why = tools::WritePng(png.string(), pc::picture::SquareIcon(glyph, size)); !why.empty())
      return Fail(png.string() + ": " + why);
  }
  fs::path scalable = dir / "scalable" / "apps";
  if (fs::create_directories(scalable, error); error) return Fail(scalable.string() + ": " + error.message());
  std::ofstream svg(scalable / "zirbelot.svg");
  // A failed open shows up here too, since writing to such a stream fails. The flush brings out
  // write errors, such as a full disk, while they can still change the exit code; the destructor
  // would drop them.
  if (!(svg << tools::SquareIconSvg(glyph)) || !svg.flush()) return Fail((scalable / "zirbelot.svg").string());
  return 0;
}
