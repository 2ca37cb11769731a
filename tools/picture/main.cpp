// zirbelot-picture DUMP OUT.png [--mono] [--blink off]
// Turns a screen dump of the game into a PNG of that screen as the VGA showed
// it: 25 rows in 9x16 cells, 43 or 50 in 9x8 cells; --mono in the monochrome
// look; --blink off shows blinking cells in their off phase.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/picture/picture.h"
#include "png_file.h"
#include "screen_dump_reader.h"

namespace {

constexpr int kUsage = 2, kFailed = 1;

struct Options {
  std::string dump, out;
  bool mono = false, blinkOn = true;
};

bool ParseOptions(const std::vector<std::string>& args, Options& options) {
  std::vector<std::string> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--mono") {
      options.mono = true;
    } else if (args[i] == "--blink" && i + 1 < args.size() && (args[i + 1] == "on" || args[i + 1] == "off")) {
      options.blinkOn = args[++i] == "on";
    } else if (args[i].rfind("--", 0) == 0) {
      return false;
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.size() != 2) return false;
  options.dump = files[0];
  options.out = files[1];
  return true;
}

int Fail(const std::string& what) {
  std::cerr << "zirbelot-picture: " << what << "\n";
  return kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options)) {
    std::cerr << "usage: zirbelot-picture DUMP OUT.png [--mono] [--blink on|off]\n";
    return kUsage;
  }
  std::ifstream in(options.dump, std::ios::binary);
  std::ostringstream dump;
  if (!(dump << in.rdbuf())) return Fail(options.dump + ": cannot be read");
  pc::TextScreen screen;
  if (std::string error = tools::ReadScreenDump(dump.str(), screen); !error.empty())
    return Fail(options.dump + ": " + error);
  pc::picture::Image image;
  pc::picture::DrawScreen(screen, pc::picture::LookFor(screen.Rows(), options.mono), options.blinkOn, image);
  if (std::string error = tools::WritePng(options.out, image); !error.empty())
    return Fail(options.out + ": " + error);
  return 0;
}
