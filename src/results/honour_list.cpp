// Entering and showing the honour list of the level just played.
#include "results/honour_list.h"

#include "data_file/honour_entry.h"
#include "platform/console.h"
#include "results/results_layout.h"
#include "screen/colours.h"
#include "state/state.h"

namespace zirbelot {

// Worms enter one after another, so a later worm with an equal score lands above an earlier one:
// if worms 1 and 2 both have 500 points, worm 2 takes the place and worm 1 moves down.
void EnterHonourList(EntryMarks& newEntryOwner) {
  newEntryOwner.Fill(0);
  for (int q = 1; q <= 3; ++q) {
    uint16_t score = Worms[q].score;
    if (Worms[q].kind != KindHuman || score == 0) continue;
    int p = HonourPlace(ScoreFile.honourPoints[Settings.level], score);
    if (p == 0) continue;
    InsertHonourEntry(ScoreFile, Settings.level, p, Worms[q].name, score);
    // The marks shift before the new one is written, so an earlier worm's mark stays with its
    // entry.
    MoveDown(newEntryOwner, p);
    newEntryOwner[p] = static_cast<uint8_t>(q);
  }
}

// Tied places show their number only on the first of them.
void ShowHonourList(const EntryMarks& newEntryOwner) {
  const auto& names = ScoreFile.honourNames[Settings.level];
  const auto& points = ScoreFile.honourPoints[Settings.level];
  for (int p = 1; p <= 10; ++p) {
    uint8_t y = LineText(p + 2);
    uint8_t owner = newEntryOwner[p];
    pc::TextColor(owner != 0 ? Worms[owner].colour : colour::White);
    if (names[p].Empty()) continue;
    // Testing p == 1 first avoids reading points[0]. Points of 900, 700, 700, 500 are numbered 1,
    // 2, blank, 4.
    if (p == 1 || points[p] != points[p - 1]) {
      WriteNumberAt(43, y, p, 2);
      pc::Write('.');
    }
    WriteAt(50, y, names[p]);
    WriteNumberAt(72, y, points[p], 5);
  }
}

}  // namespace zirbelot
