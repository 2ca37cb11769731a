// The cost of the VGA picture: one cell drawn (what the window repaints for
// each changed cell, up to 70 times a second) and a whole screen, in every
// look, beside the yardstick of filling the same pixels with one colour.
// Usage: bench_picture_draw [runs]   prints one line per case, and the
// number of cases that miss their goal (a cell under 1 us, a screen under 1 ms).
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/picture/picture.h"

namespace {

using pc::Cell;
using pc::TextScreen;
using pc::picture::Image;
using pc::picture::Look;

constexpr int kCellsPerRun = 200000, kScreensPerRun = 200;

double NowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e9 + ts.tv_nsec;
}

// Minimum, median and maximum over the runs of the mean cost of one call, in ns.
template <typename Work>
std::vector<double> Measure(int runs, int calls, Work work) {
  std::vector<double> costs;
  for (int run = 0; run < runs; ++run) {
    double start = NowNs();
    for (int i = 0; i < calls; ++i) work(i);
    costs.push_back((NowNs() - start) / calls);
  }
  std::sort(costs.begin(), costs.end());
  return {costs.front(), costs[costs.size() / 2], costs.back()};
}

int Report(const std::string& name, const std::vector<double>& cost, const std::vector<double>& yardstick,
           double goalNs) {
  bool met = cost[1] < goalNs;
  std::printf("%-22s min=%9.1f median=%9.1f max=%9.1f ns   fill yardstick median=%8.1f ns   goal < %.0f ns: %s\n",
              name.c_str(), cost[0], cost[1], cost[2], yardstick[1], goalNs, met ? "met" : "MISSED");
  return met ? 0 : 1;
}

// A screen of varied glyphs and attributes, blinking ones among them.
TextScreen Varied(int rows) {
  TextScreen screen;
  screen.Reset(rows);
  for (int y = 1; y <= rows; ++y)
    for (int x = 1; x <= TextScreen::kColumns; ++x)
      screen.Poke(x, y, Cell{uint8_t(x * 13 + y * 7), uint8_t(x * 5 + y * 11)});
  return screen;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  volatile uint8_t sink = 0;
  int missed = 0;
  const struct {
    const char* name;
    Look look;
  } looks[] = {{"50 rows", pc::picture::LookFor(50, false)},
               {"43 rows", pc::picture::LookFor(43, false)},
               {"25 rows", pc::picture::LookFor(25, false)},
               {"25 rows mono", pc::picture::LookFor(25, true)}};
  for (const auto& [name, look] : looks) {
    TextScreen screen = Varied(look.rows);
    Image image;
    pc::picture::DrawScreen(screen, look, true, image);
    auto cellAt = [&](int i) { return std::pair{i % TextScreen::kColumns + 1, i / TextScreen::kColumns % look.rows + 1}; };
    auto cell = Measure(runs, kCellsPerRun, [&](int i) {
      auto [x, y] = cellAt(i);
      pc::picture::DrawCell(image, look, x, y, Cell{uint8_t(i), uint8_t(i >> 3)}, i & 1);
    });
    auto cellFill = Measure(runs, kCellsPerRun, [&](int i) {
      auto [x, y] = cellAt(i);
      for (int line = 0; line < look.cellHeight; ++line) {
        pc::picture::Rgb* p = &image.At((x - 1) * pc::picture::kCellWidth, (y - 1) * look.cellHeight + line);
        std::fill(p, p + pc::picture::kCellWidth, pc::picture::Rgb{uint8_t(i), 0, 0});
      }
    });
    auto whole = Measure(runs, kScreensPerRun, [&](int i) { pc::picture::DrawScreen(screen, look, i & 1, image); });
    auto wholeFill = Measure(runs, kScreensPerRun, [&](int i) {
      std::fill(image.pixels.begin(), image.pixels.end(), pc::picture::Rgb{uint8_t(i), 0, 0});
    });
    sink = sink + image.pixels[1].r;
    missed += Report(std::string("cell, ") + name, cell, cellFill, 1000);
    missed += Report(std::string("screen, ") + name, whole, wholeFill, 1e6);
  }
  std::printf("runs=%d missed=%d\n", runs, missed);
  return 0;
}
