// Entering and showing the worms of the day.
#include "results/day_best.h"

#include <string>

#include "platform/console.h"
#include "results/results_layout.h"
#include "screen/colours.h"
#include "state/state.h"
#include "state/texts.h"

namespace zirbelot {

namespace {

// The worm's name as the day's list shows it: its own for a human worm,
// "COMPUTER n" for a computer worm, empty for a switched-off one.
Name DayName(int q) {
  if (Worms[q].kind == KindHuman) return Worms[q].name;
  if (Worms[q].kind != KindComputer) return {};
  std::string text(Text(TextId::Computer));
  text += ' ';
  text += static_cast<char>('0' + q);
  return Name(text);
}

// 1 or 2 for the place the score earns, 0 for none.
int DayPlace(uint16_t score) {
  if (score >= DayBest[1].points) return 1;
  if (score >= DayBest[2].points) return 2;
  return 0;
}

}  // namespace

void UpdateDayBest() {
  DayBest[1].worm = 0;
  DayBest[2].worm = 0;
  for (int q = 3; q >= 1; --q) {
    int place = DayPlace(Worms[q].score);
    if (place == 0) continue;
    if (place == 1) DayBest[2] = DayBest[1];
    DayBest[place] = {DayName(q), Worms[q].score, static_cast<uint8_t>(q)};
  }
}

void ShowDayBest() {
  for (int i = 1; i <= 2; ++i) {
    const DayBestRecord& entry = DayBest[i];
    uint8_t y = LineText(i + 10);
    pc::TextColor(entry.worm != 0 ? Worms[entry.worm].colour : colour::White);
    WriteAt(4, y, entry.name);
    if (!entry.name.Empty()) WriteNumberAt(33, y, entry.points, 5);
  }
}

}  // namespace zirbelot
