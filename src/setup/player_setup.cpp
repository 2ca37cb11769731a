// The player setup: walks over the three worms, edits the human worms' names,
// switches the kinds and asks the steering keys.
#include "setup/player_setup.h"

#include "data_file/exit_program.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "screen/colours.h"
#include "screen/key_codes.h"
#include "screen/line_editor.h"
#include "screen/primitives.h"
#include "screen/worm_steering.h"
#include "setup/ask_key.h"
#include "setup/command_box.h"
#include "setup/worm_panel.h"
#include "state/state.h"
#include "state/texts.h"

namespace zirbelot {

namespace {

// The help lines; the first says whether a name can be typed.
void WriteHelpLines(bool human) {
  const LabelLine lines[] = {
      human ? LabelLine{13, "ABC", Text(TextId::HelpTypeName)} : LabelLine{13, "", "                 "},
      {12, "F5 ", Text(TextId::HelpSwitchKind)},
      {11, "", Text(TextId::HelpSwitchKindMore)},
      {10, "F6 ", Text(TextId::HelpAssignKeys)},
      {9, "↓↑ "_cp, Text(TextId::HelpMove)},
  };
  WriteLabelLines(lines);
}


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
Key ReadWormKey(int q) {
  pc::TextColor(colour::White);
  pc::TextBackground(colour::Blue);
  if (Worms[q].kind != KindHuman) return ReadKeyPair();
  EditText buffer(Worms[q].name.View());
  pc::GotoXY(7, NameRow(q));
  const Key k = EditLine(buffer, 1, 15);
  Worms[q].name.Assign(buffer.View());
  return k;
}

void AskWormKeys(int q) {
  for (int d = DirUp; d <= DirDown; ++d) {
    GotoKey(q, d);
    AskKey(KeyMap[q].code[d], KeyMap[q].extended[d], Worms[q].colour);
  }
}

// Acts on one key on worm q; returns the worm a move key goes to, or q when
// the key was no move.
int ActOnKey(int q, const Key& k) {
  if (!k.extended) {
    if (k.code == key::Escape) ExitProgram(0);
    return k.code == key::Enter ? q + 1 : q;
  }
  switch (k.code) {
    case key::F2: ToggleSound(true, true); break;
    case key::F5:
      Worms[q].kind = static_cast<uint8_t>((Worms[q].kind + 1) % 3);
      TellWormSteering();
      break;
    case key::F6:
      AskWormKeys(q);
      TellWormSteering();
      break;
    case key::CursorDown: return q + 1;
    case key::CursorUp: return q - 1;
  }
  return q;
}

// Stays on worm q, marked white, until a move key; returns the next worm.
int VisitWorm(int q) {
  int next = q;
  while (next == q) {
    WriteNameField(q, colour::White);
    WriteHelpLines(Worms[q].kind == KindHuman);
    next = ActOnKey(q, ReadWormKey(q));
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

}  // namespace zirbelot
