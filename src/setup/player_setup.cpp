// The player setup: walks over the three worms, edits the human worms' names,
// switches the kinds and asks the steering keys.
#include "setup/player_setup.h"

#include "frame/score_file.h"
#include "frame/state.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "screen/line_editor.h"
#include "screen/primitives.h"
#include "setup/command_box.h"
#include "setup/worm_panel.h"

namespace {

constexpr LabelLine kHumanHelp[] = {
    {13, "ABC", "Namen eingeb."},
    {12, "F5 ", "Spieler     "},
    {11, "", "   umschalten   "},
    {10, "F6 ", "Tasten beleg."},
    {9, "↓↑ "_cp, "Ab/auf       "},
};
constexpr LabelLine kOtherHelp[] = {
    {13, "", "                 "},
    {12, "F5 ", "Spieler     "},
    {11, "", "   umschalten   "},
    {10, "F6 ", "Tasten beleg."},
    {9, "↓↑ "_cp, "Ab/auf       "},
};

constexpr uint8_t kEnter = 0x0D;
constexpr uint8_t kEscape = 0x1B;
constexpr uint8_t kF2 = 0x3C;
constexpr uint8_t kF5 = 0x3F;
constexpr uint8_t kF6 = 0x40;
constexpr uint8_t kCursorUp = 0x48;
constexpr uint8_t kCursorDown = 0x50;

struct Snapshot {
  Table<Name, 1, 3> names;
  Table<uint8_t, 1, 3> kinds;
};

Snapshot TakeSnapshot() {
  Snapshot s;
  for (int q = 1; q <= 3; ++q) {
    s.names[q] = Worms[q].name;
    s.kinds[q] = Worms[q].kind;
  }
  return s;
}

bool DiffersFrom(const Snapshot& s) {
  for (int q = 1; q <= 3; ++q)
    if (Worms[q].name != s.names[q] || Worms[q].kind != s.kinds[q]) return true;
  return false;
}

bool AllSwitchedOff() {
  for (int q = 1; q <= 3; ++q)
    if (Worms[q].kind != KindNone) return false;
  return true;
}

// A human worm's name goes through the line editor and is stored back after
// every return of it; the other kinds only wait for a key.
void ReadWormKey(int q, uint8_t& key, bool& extended) {
  pc::TextColor(15);
  pc::TextBackground(1);
  if (Worms[q].kind != KindHuman) return ReadKeyPair(key, extended);
  EditText buffer(Worms[q].name.View());
  pc::GotoXY(7, NameRow(q));
  EditLine(buffer, key, extended, 1, 15);
  Worms[q].name.Assign(buffer.View());
}

void AskWormKeys(int q) {
  for (int d = DirUp; d <= DirDown; ++d) {
    GotoKey(q, d);
    AskKey(KeyMap[q].code[d], KeyMap[q].extended[d], Worms[q].colour);
  }
}

// Acts on one key on worm q; returns the worm a move key goes to, or q when
// the key was no move.
int ActOnKey(int q, uint8_t key, bool extended) {
  if (!extended) {
    if (key == kEscape) ExitProgram(0);
    return key == kEnter ? q + 1 : q;
  }
  switch (key) {
    case kF2: ToggleSound(true, true); break;
    case kF5: Worms[q].kind = static_cast<uint8_t>((Worms[q].kind + 1) % 3); break;
    case kF6: AskWormKeys(q); break;
    case kCursorDown: return q + 1;
    case kCursorUp: return q - 1;
  }
  return q;
}

// Stays on worm q, marked white, until a move key; returns the next worm.
int VisitWorm(int q) {
  int next = q;
  while (next == q) {
    WriteNameField(q, 15);
    if (Worms[q].kind == KindHuman)
      WriteLabelLines(kHumanHelp);
    else
      WriteLabelLines(kOtherHelp);
    uint8_t key;
    bool extended;
    ReadWormKey(q, key, extended);
    next = ActOnKey(q, key, extended);
  }
  WriteNameField(q, Worms[q].colour);
  return next;
}

}  // namespace

bool PlayerSetup() {
  const Snapshot entry = TakeSnapshot();
  int current = 1;
  while (current != 4) {
    int next = VisitWorm(current);
    if (next == 4 && AllSwitchedOff()) {
      RefusalBeep();
      next = 3;
    }
    current = next == 0 ? 3 : next;
  }
  return DiffersFrom(entry);
}
