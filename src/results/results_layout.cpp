// The results screen's lines and its background of boxes and headers.
#include "results/results_layout.h"

#include <string>

#include "platform/console.h"
#include "screen/colours.h"
#include "screen/primitives.h"
#include "state/state.h"
#include "state/texts.h"

namespace zirbelot {

uint8_t LinePitch() { return ScreenRows >= 50 ? 4 : ScreenRows >= 43 ? 3 : 2; }

uint8_t LineTop(int k) { return static_cast<uint8_t>(LinePitch() * k - 2 * (LinePitch() / 4)); }

uint8_t LineBottom(int k) { return static_cast<uint8_t>(LineTop(k) + LinePitch() - 2); }

uint8_t LineText(int k) { return static_cast<uint8_t>(LineTop(k) + LinePitch() / 3); }

void WriteNumberAt(uint8_t x, uint8_t y, int64_t n, int width) {
  pc::GotoXY(x, y);
  pc::WriteNumber(n, width);
}

namespace {

// One box spanning columns x1..x2 of line k, with the light grey half shadow.
void LineBox(int k, uint8_t x1, uint8_t x2, uint8_t fill) {
  ShadowBox({x1, LineTop(k), x2, LineBottom(k)}, fill, colour::DarkGray, colour::LightGray);
}

struct Header {
  int line;
  std::string_view text;
};

std::string HonourHeader() {
  std::string text(Text(TextId::HonourEternal));
  if (ActiveWorms == 1) text += Text(TextId::HonourSingle);
  return text + std::string(Text(TextId::HonourList)) + std::to_string(Settings.level) + ":";
}

void DrawHeaders() {
  const Header headers[] = {
      {2, Text(TextId::WinnersHeading)},
      {6, Text(TextId::RankingHeading)},
      {10, Text(TextId::DayBestHeading)},
  };
  for (const Header& h : headers) {
    LineBox(h.line, 2, 39, colour::Cyan);
    WriteAt(4, LineText(h.line), h.text);
  }
  LineBox(2, 42, 78, colour::Cyan);
  WriteAt(44, LineText(2), HonourHeader());
}

// Name and number boxes of the round ranking, the totals and the worms of the
// day; place, name and points boxes of the honour list.
void DrawRowBoxes() {
  const int leftLines[] = {3, 4, 5, 7, 8, 9, 11, 12};
  for (int k : leftLines) {
    LineBox(k, 2, 27, colour::Blue);
    LineBox(k, 29, 39, colour::Blue);
  }
  for (int k = 3; k <= 12; ++k) {
    LineBox(k, 42, 46, colour::Blue);
    LineBox(k, 48, 66, colour::Blue);
    LineBox(k, 68, 78, colour::Blue);
  }
}

}  // namespace

void DrawResultsBackground() {
  pc::TextColor(colour::LightGray);
  pc::TextBackground(colour::LightGray);
  pc::ClrScr();
  LineBox(1, 2, 78, colour::Cyan);
  pc::TextColor(colour::White);
  WriteAt(4, LineText(1), Text(TextId::ResultsTitle));
  DrawHeaders();
  DrawRowBoxes();
}

}  // namespace zirbelot
