// The control phase of a tick: every waiting key is read, the command keys
// act (pause, hiding key, Esc, sound), the human worms' steering keys are
// queued, one queued turn per human worm is applied, and the computer worms
// choose their way.
#include "round/controls.h"

#include <array>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "round/computer.h"
#include "round/field.h"
#include "screen/colours.h"
#include "screen/key_codes.h"
#include "screen/key_names.h"
#include "screen/primitives.h"
#include "state/state.h"
#include "state/texts.h"

namespace zirbelot {

namespace {

uint8_t Half() { return ScreenRows / 2; }

// What the pause box covers, with its shadow.
void DrawPauseArea() {
  const uint8_t h = Half();
  DrawField(24, static_cast<uint8_t>(h - 5), 56, static_cast<uint8_t>(h + 6), RoundMarks());
}

void Pause() {
  ShowPauseBox(false);
  DrawPauseArea();
}

// The hiding key: a black screen until the same key comes again.
void Hide() {
  pc::SetTextAttr(colour::Attr(colour::Black, colour::Black));
  pc::ClrScr();
  FlushKeys();
  while (!ReadKeyPair().IsExtended(key::F3)) {
    // every other key is dropped
  }
  DrawField(1, 1, 80, ScreenRows, RoundMarks());
  ShowPauseBox(true);
  DrawPauseArea();
}

void EndRound() {
  RoundFlags[0] = 1;
  for (int q = 1; q <= 3; ++q)
    if (Worms[q].kind != KindNone) RoundFlags[q] = 1;
}

void SwitchSound() { ToggleSound(true, false); }

struct CommandKey {
  uint8_t code;
  bool extended;
  void (*action)();
};

constexpr std::array<CommandKey, 4> kCommandKeys{{
    {key::Blank, false, Pause},
    {key::F3, true, Hide},
    {key::Escape, false, EndRound},
    {key::F2, true, SwitchSound},
}};

void RunCommandKey(const Key& k) {
  for (const CommandKey& command : kCommandKeys)
    if (command.code == k.code && command.extended == k.extended) command.action();
}

void Enqueue(WormRecord& worm, uint8_t direction) {
  if (worm.pendingCount < 5) {
    ++worm.pendingCount;
  } else {
    for (int i = 1; i <= 4; ++i) worm.pendingTurns[i] = worm.pendingTurns[i + 1];
  }
  worm.pendingTurns[worm.pendingCount] = direction;
}

void QueueTurns(bool extended) {
  for (int q = 1; q <= 3; ++q) {
    if (Worms[q].kind != KindHuman) continue;
    for (int d = 1; d <= 4; ++d)
      if (KeyMap[q].code[d] == LastKey && KeyMap[q].extended[d] == extended)
        Enqueue(Worms[q], static_cast<uint8_t>(d));
  }
}

// One key: a command acts first; then the key, as it was pressed, may steer.
// The key that closes the pause box was read by the box and steers nothing.
void HandleKey() {
  const Key k = ReadKeyPair();
  LastKey = k.code;
  RunCommandKey(k);
  LastKey = k.extended ? k.code : NormaliseKey(k.code);
  QueueTurns(k.extended);
}

void ApplyQueuedTurn(WormRecord& worm) {
  worm.direction = worm.pendingTurns[1];
  for (int i = 1; i <= 4; ++i) worm.pendingTurns[i] = worm.pendingTurns[i + 1];
  worm.pendingTurns[5] = 0;
  --worm.pendingCount;
}

}  // namespace

void ReadRoundControls() {
  while (pc::KeyPressed()) HandleKey();
  for (int q = 1; q <= 3; ++q)
    if (Worms[q].kind == KindHuman && Worms[q].pendingCount > 0) ApplyQueuedTurn(Worms[q]);
  for (int q = 1; q <= 3; ++q)
    if (Worms[q].kind == KindComputer) ComputerSteer(static_cast<uint8_t>(q));
}

void ShowPauseBox(bool afterBossKey) {
  const uint8_t h = Half();
  pc::TextColor(colour::White);
  pc::TextBackground(colour::Cyan);
  ShadowBox({25, static_cast<uint8_t>(h - 5), 55, static_cast<uint8_t>(h + 5)}, colour::Cyan,
            colour::DarkGray, colour::DarkGray);
  if (afterBossKey) {
    pc::GotoXY(27, static_cast<uint8_t>(h - 3));
    pc::Write(Text(TextId::CaughtHope));
    pc::GotoXY(35, static_cast<uint8_t>(h - 2));
    pc::Write(Text(TextId::CaughtNot));
  } else {
    pc::GotoXY(33, static_cast<uint8_t>(h - 3));
    pc::Write(Text(TextId::PauseTitle));
  }
  pc::GotoXY(33, h);
  pc::Write(Text(TextId::PlayOn));
  pc::GotoXY(28, static_cast<uint8_t>(h + 2));
  pc::Write(Text(TextId::PressAnyKey));
  FlushKeys();
  LastKey = ReadKeyPair().code;  // an extended key is read whole
  pc::SetTextAttr(colour::Attr(colour::Black, colour::Black));
  pc::Window(24, static_cast<uint8_t>(h - 5), 56, static_cast<uint8_t>(h + 6));
  pc::ClrScr();
  pc::Window(1, 1, 80, ScreenRows);
}

}  // namespace zirbelot
