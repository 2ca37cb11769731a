// The naive presenter, as the yardstick of the terminal's cost: it takes the
// terminal over as the game does and draws the whole 80 x 50 screen anew every
// tick (a field with a moving head), sleeping the tick between. Run on a pty,
// its CPU time and the bytes it writes are what the game would cost without
// drawing only the changed cells.
// Usage: naive_repaint <tick ms> <seconds> <result file>; the result file gets
// the monotonic time of the first paint in ns and the number of frames.
#include <time.h>

#include <cstdio>
#include <cstdlib>

#include "platform/terminal/terminal_screen.h"
#include "platform/text_screen.h"

namespace {

long long NowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1'000'000'000LL + ts.tv_nsec;
}

void SleepMs(int ms) {
  timespec ts{ms / 1000, (ms % 1000) * 1'000'000L};
  clock_nanosleep(CLOCK_MONOTONIC, 0, &ts, nullptr);
}

// A blue field in a frame, with a trail of a few cells, as in a round.
void DrawField(pc::TextScreen& s) {
  s.SetAttr(0x1F);
  s.ClrScr();
  s.SetAttr(0x7E);
  for (int x = 1; x <= 80; ++x) {
    s.Poke(x, 1, {' ', 0x70});
    s.Poke(x, 2, {0x1E, 0x1B});
    s.Poke(x, 49, {0x1F, 0x1B});
    s.Poke(x, 50, {' ', 0x70});
  }
  for (int y = 3; y <= 48; ++y) {
    s.Poke(2, y, {0x11, 0x1B});
    s.Poke(79, y, {0x10, 0x1B});
  }
}

}  // namespace

int main(int argc, char** argv) {
  int tickMs = argc > 1 ? std::atoi(argv[1]) : 4;
  double seconds = argc > 2 ? std::atof(argv[2]) : 3;
  const char* resultPath = argc > 3 ? argv[3] : "/dev/null";
  pc::TextScreen model;
  model.Reset(50);
  DrawField(model);
  pc::term::TerminalScreen terminal;
  terminal.TakeOver(stdin, stdout);
  terminal.Paint(model);
  long long firstPaint = NowNs();
  long long end = firstPaint + static_cast<long long>(seconds * 1e9);
  int tick = 0;
  for (; NowNs() < end; ++tick) {
    int x = 3 + tick % 76, y = 3 + tick / 76 % 46;
    model.Poke(x, y, {0x01, 0x1E});
    terminal.Resized();  // everything anew
    terminal.Paint(model);
    model.Poke(x, y, {' ', 0x1E});
    SleepMs(tickMs);
  }
  terminal.GiveBack();
  if (std::FILE* result = std::fopen(resultPath, "w")) {
    std::fprintf(result, "%lld %d\n", firstPaint, tick);
    std::fclose(result);
  }
}
