// The control phase of a tick: turn queues, key normalisation, the command
// keys, the pause box and the hiding key.
#include "round/controls.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "data_file/score_record.h"
#include "frame/start_up.h"
#include "round/level.h"
#include "support/game_test.h"

namespace zirbelot {

namespace {

using Queue = std::array<uint8_t, 5>;

// Every test starts from a freshly built level 1 and feeds keys through the scripted backend. One
// call of ReadRoundControls stands for one tick's control phase, so the direction after the call
// shows the turn that tick has taken.
class ControlsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    UseRows(25);
    SetDefaults();
    FreshScoreRecord();
    Settings.level = 1;
    ResetRound();
    BuildLevel(1);
  }

  static Queue QueueOf(int q) {
    Queue queue{};
    // pendingTurns counts from 1 while the array counts from 0; the shift lets tests compare the
    // whole queue at once, the unused slots as 0.
    for (int i = 1; i <= 5; ++i) queue[i - 1] = Worms[q].pendingTurns[i];
    return queue;
  }

};

TEST_F(ControlsTest, OneQueuedTurnPerTick) {
  // All three keys are read in the first call, but that call also takes one turn off the front, so
  // two are left waiting.
  backend.Keys("sfd");  // worm 2: left, right, down
  ReadRoundControls();
  EXPECT_EQ(Worms[2].direction, DirLeft);
  EXPECT_EQ(Worms[2].pendingCount, 2);
  EXPECT_EQ(QueueOf(2), (Queue{DirRight, DirDown, 0, 0, 0}));
  ReadRoundControls();
  EXPECT_EQ(Worms[2].direction, DirRight);
  ReadRoundControls();
  EXPECT_EQ(Worms[2].direction, DirDown);
  ReadRoundControls();
  EXPECT_EQ(Worms[2].direction, DirDown) << "an empty queue keeps the direction";
  EXPECT_EQ(Worms[1].direction, DirUp);
}

TEST_F(ControlsTest, SixthKeyDropsTheOldest) {
  // The turns are up, left, right, down, up, left. The sixth finds five waiting and pushes out the
  // first up; the call then takes left, and the remaining four move to the front.
  backend.Keys("esfdes");
  ReadRoundControls();
  EXPECT_EQ(Worms[2].direction, DirLeft) << "the first 'e' was dropped";
  EXPECT_EQ(Worms[2].pendingCount, 4);
  EXPECT_EQ(QueueOf(2), (Queue{DirRight, DirDown, DirUp, DirLeft, 0}));
}

TEST_F(ControlsTest, KeysAreNormalisedBeforeMatching) {
  // Slots 1 to 4 of a key map stand for up, left, right and down. Mapping worm 3 to an umlaut and
  // punctuation covers keys for which plain ASCII upper-casing is not enough.
  KeyMap[3].code[1] = 0x8E;  // Ä
  KeyMap[3].code[2] = ',';
  KeyMap[3].code[3] = '.';
  KeyMap[3].code[4] = '-';
  struct Case {
    std::string keys;
    int worm;
    uint8_t direction;
  };
  // Both umlaut cases, 0x84 and 0x8E, must reach the same slot, and so must a punctuation key and
  // its shifted sign on a German keyboard. The last two cases share the byte 0x50: as an extended
  // key it is the down arrow, as a plain 'P' it must leave worm 1 going up.
  const Case cases[] = {
      {"e", 2, DirUp},      {"E", 2, DirUp},          {"f", 2, DirRight},
      {"\x84", 3, DirUp},   {"\x8E", 3, DirUp},       {";", 3, DirLeft},
      {":", 3, DirRight},   {"_", 3, DirDown},        {"-", 3, DirDown},
      {pc::Ext(0x50), 1, DirDown}, {"P", 1, DirUp},
  };
  for (const Case& c : cases) {
    // Each case needs fresh worms, or a direction or queued turn left by the case before could
    // pass for its result.
    ResetRound();
    backend.Keys(c.keys);
    ReadRoundControls();
    EXPECT_EQ(Worms[c.worm].direction, c.direction) << c.keys;
  }
}

TEST_F(ControlsTest, OnlyHumanWormsQueue) {
  KeyMap[3].code[4] = 'S';  // one key for two worms
  backend.Keys("s");
  ReadRoundControls();
  EXPECT_EQ(Worms[2].direction, DirLeft);
  EXPECT_EQ(Worms[3].direction, DirDown);

  ResetRound();
  // The 's' still belongs to worms 2 and 3 here, but neither is human now. The empty queues show
  // that the key was not stored, so worm 2's turn to the left cannot have come from it.
  Worms[2].kind = KindComputer;
  Worms[3].kind = KindNone;
  backend.Keys("si");
  ReadRoundControls();
  EXPECT_EQ(Worms[2].pendingCount, 0);
  EXPECT_EQ(Worms[3].pendingCount, 0);
  EXPECT_EQ(Worms[2].direction, DirLeft) << "steered by the computer";
}

TEST_F(ControlsTest, EscFlagsEveryActiveWorm) {
  Worms[3].kind = KindNone;
  // The extended key with scan code 0x1B carries the same byte as Esc. Flag 0 is set along with
  // the flags of the two active worms, while the switched-off worm 3 keeps 0.
  backend.Keys("\x1b" + pc::Ext(0x1B));
  ReadRoundControls();
  EXPECT_EQ(RoundFlags[0], 1);
  EXPECT_EQ(RoundFlags[1], 1);
  EXPECT_EQ(RoundFlags[2], 1);
  EXPECT_EQ(RoundFlags[3], 0);
}

TEST_F(ControlsTest, F2SwitchesTheSoundAndItsMark) {
  backend.Keys(pc::Ext(0x3C));
  ReadRoundControls();
  EXPECT_FALSE(SoundOn);
  EXPECT_EQ(Text(78, 25, 1), "/");
  // '<' is the byte 0x3C, the same as F2's scan code. If it switched the sound as well, the two
  // keys would cancel out and the sound would still be off after this call.
  backend.Keys("<" + pc::Ext(0x3C));  // '<' is no command
  ReadRoundControls();
  EXPECT_TRUE(SoundOn);
  EXPECT_EQ(Text(78, 25, 1), "♫");
}

TEST_F(ControlsTest, OtherFlagsAreNoCommands) {
  // The bytes match the space bar, F3's scan code and Esc, each with the wrong kind of key:
  // extended where the command is plain, or plain where it is extended.
  backend.Keys(pc::Ext(0x20) + "=" + pc::Ext(0x1B));
  ReadRoundControls();
  EXPECT_EQ(RoundFlags[0], 0);
  EXPECT_EQ(backend.KeysLeft(), 0u) << "no pause box waited for a key";
}

TEST_F(ControlsTest, PauseBoxWaitsAndTheClosingKeyDoesNotSteer) {
  PlayField[40][10] = CellSurprise;
  KeyMap[3].code[2] = 'H';  // what the closing key's scan code would be as a key of its own
  const uint64_t now = backend.NowMs();
  backend.Keys(" ");
  // These keys become available only 500 ms later on the virtual clock, so the box has to wait for
  // them. The 's' arrives together with the closing key and shows that only one key is used up.
  backend.KeysAt(now + 500, pc::Ext(0x4B) + "s");  // worm 1's left closes the box
  std::vector<std::string> seen;
  // The callback looks at the screen whenever the code under test waits, which is the only chance
  // to see a box that is gone again when the call returns.
  backend.OnWait([&] {
    std::string text =
        Text(33, 9, 14) + "|" + Text(33, 12, 14) + "|" + Text(28, 14, 24) + "|" + Text(56, 8, 1);
    // Only changes are kept, so the list holds the sequence of different screens however often the
    // code waits.
    if (seen.empty() || seen.back() != text) seen.push_back(text);
  });
  ReadRoundControls();
  // The callback refers to the local list, so it is taken out before that list goes out of scope.
  backend.OnWait({});
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[1], "☺ SPIELPAUSE ☺|Weiterspielen:|Beliebige Taste drücken!|█");
  EXPECT_EQ(backend.NowMs(), now + 500) << "the game stood still until the key";
  EXPECT_EQ(Worms[1].direction, DirUp) << "the closing key is used up by the box";
  EXPECT_EQ(Worms[3].direction, DirUp) << "its scan code did not leak as a key";
  EXPECT_EQ(Worms[2].direction, DirLeft) << "the keys after it steer as usual";

  EXPECT_EQ(At(40, 10).ch, '?') << "the covered field is drawn again";
  EXPECT_EQ(At(33, 9).attr, 0x00);
  EXPECT_EQ(At(56, 8).attr, 0x00);
  EXPECT_EQ(At(40, 18).attr, 0x00);
}

TEST_F(ControlsTest, ClosingKeyOfThePauseBoxMatchesNothingEvenIfMapped) {
  const uint64_t now = backend.NowMs();
  backend.Keys(" ");
  // Worm 2 would turn left on this key in normal play; here it must neither turn nor queue.
  backend.KeysAt(now + 500, "s");
  ReadRoundControls();
  EXPECT_EQ(Worms[2].direction, DirUp);
  EXPECT_EQ(Worms[2].pendingCount, 0);
}

TEST_F(ControlsTest, HidingKeyShowsBlackUntilPressedAgain) {
  Worms[1].name.Assign("ANNA");
  // The level is built again so that the new name is on the screen before the first snapshot.
  BuildLevel(1);
  const uint64_t now = backend.NowMs();
  backend.Keys(pc::Ext(0x3D));
  // '=' is the byte 0x3D, the scan code of the hiding key, but a plain key. If it ended the
  // hiding, the message would appear 100 ms too early and the key at 200 ms would close it.
  backend.KeysAt(now + 100, "x" + pc::Ext(0x3C) + "=");  // ignored while hidden
  backend.KeysAt(now + 200, pc::Ext(0x3D));
  // The second press of the hiding key only brings up the message; one more key, here 'q', is
  // needed to close it.
  backend.KeysAt(now + 300, "q");
  std::vector<std::string> seen;
  backend.OnWait([&] {
    std::string text = Text(3, 1, 6) + "|" + Text(27, 9, 27) + "|" + Text(35, 10, 10);
    if (seen.empty() || seen.back() != text) seen.push_back(text);
  });
  ReadRoundControls();
  backend.OnWait({});
  // The four screens are the game, black, the game with the message over it, and the game again.
  // An exact count also rules out any other screen in between.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], "ANNA: |" + std::string(27, ' ') + "|" + std::string(10, ' '));
  EXPECT_EQ(seen[1], std::string(6, ' ') + "|" + std::string(27, ' ') + "|" + std::string(10, ' '));
  EXPECT_EQ(seen[2], "ANNA: |ICH HOFFE, SIE WURDEN NICHT|ERWISCHT!!");
  EXPECT_EQ(seen[3], seen[0]);
  EXPECT_TRUE(SoundOn) << "F2 is ignored while hidden";
  EXPECT_EQ(Text(3, 1, 6), "ANNA: ");
  EXPECT_EQ(At(27, 9).attr, 0x00);
  EXPECT_EQ(At(1, 12).attr, 0x7F);
  EXPECT_EQ(At(25, 12).ch, 0x01);
  EXPECT_EQ(backend.KeysLeft(), 0u);
}

}  // namespace

}  // namespace zirbelot
