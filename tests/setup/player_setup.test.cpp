// The player setup: walking over the worms, names, kinds, keys, the sound
// switch, the way out and the end of the program.
#include "setup/player_setup.h"

#include <gtest/gtest.h>

#include "data_file/exit_program.h"
#include "data_file/score_file.h"
#include "platform/console.h"
#include "platform/program.h"
#include "platform/steering.h"
#include "setup/settings_screen.h"
#include "setup_test.h"

namespace zirbelot {

namespace {

using pc::Ext;

// Drives the player setup with key scripts and checks the worms, their key assignments, the beeps
// and the screen. RunSetup calls PlayerSetup alone and passes on whether something changed; other
// tests go through SettingsScreen, which also draws the panels. Enter on worm 3 leaves the setup,
// so a script that is to return walks there first. Two exceptions end a run otherwise:
// ProgramExit, as for Escape, and ScriptExhausted when the setup waits with no key left.
const std::string kF2 = Ext(0x3C), kF5 = Ext(0x3F), kF6 = Ext(0x40);
const std::string kUp = Ext(0x48), kDown = Ext(0x50);

class PlayerSetupTest : public SetupTest {
 protected:
  void SetUp() override {
    SetupTest::SetUp();
    Prepare(25);
  }
  bool RunSetup(const std::string& keys) {
    backend.Keys(keys);
    bool changed = PlayerSetup();
    EXPECT_EQ(backend.KeysLeft(), 0u);
    return changed;
  }
  // Runs the settings screen with the data file open, as the program has it,
  // until ExitProgram ends it; `prompt` then holds the command box's rows as
  // they stood when the last key was read.
  int ExitCode(const std::string& keys) {
    LoadScoreFile();
    backend.Keys(keys);
    backend.OnWait([this] {
      if (backend.KeysLeft() != 1) return;
      prompt.clear();
      for (int y = 12; y <= 17; ++y) prompt += Text(41, y, 17) + "|";
      askedKey = Text(30, 9, 3);
      askedAttr = At(30, 9).attr;
    });
    // Escape is reported as a thrown ProgramExit, so its code can be returned; -1 marks a setup
    // that came back by itself.
    try {
      SettingsScreen();
    } catch (const pc::ProgramExit& exit) {
      return exit.code;
    }
    ADD_FAILURE() << "the setup returned";
    return -1;
  }
  std::string prompt, askedKey;
  uint8_t askedAttr = 0;
};

TEST_F(PlayerSetupTest, OnTheFirstStartWorm1NeedsANameBeforeItCanBeLeft) {
  // Enter and cursor down beep on the empty name; then a name, worm 2 to the
  // computer, worm 3 switched off.
  bool changed = RunSetup("\r" + kDown + "Hans\r" + kF5 + kDown + kF5 + kF5 + "\r");
  EXPECT_TRUE(changed);
  EXPECT_EQ(Beeps(), 2);
  EXPECT_EQ(Worms[1].name, "Hans");
  EXPECT_EQ(Worms[1].kind, KindHuman);
  EXPECT_EQ(Worms[2].kind, KindComputer);
  // F5 steps from human to computer to off and back to human, so two presses switch worm 3 off.
  EXPECT_EQ(Worms[3].kind, KindNone);
  // Each name field is back in its worm's colour.
  EXPECT_EQ(Text(7, 10, 15), "Hans           ");
  EXPECT_EQ(At(7, 10).attr, 0x1E);
  EXPECT_EQ(Text(7, 15, 15), "►  COMPUTER   ◄");
  EXPECT_EQ(At(7, 15).attr, 0x1C);
  EXPECT_EQ(Text(7, 20, 15), "►   KEINER    ◄");
  EXPECT_EQ(At(7, 20).attr, 0x1A);
}

TEST_F(PlayerSetupTest, CursorUpOnWorm1GoesToWorm3AndDownOnWorm1ToWorm2) {
  NameWorms();
  EXPECT_TRUE(RunSetup(kUp + "X\r"));
  EXPECT_EQ(Worms[3].name, "CleoX");
  EXPECT_EQ(Worms[1].name, "Anna");

  NameWorms();
  // The walk is 2, 1, 2, 3, and typed letters are added to the name that is already there.
  EXPECT_TRUE(RunSetup(kDown + "Y" + kUp + "Z" + kDown + kDown + "\r"));
  EXPECT_EQ(Worms[2].name, "BertY");
  EXPECT_EQ(Worms[1].name, "AnnaZ");
}

TEST_F(PlayerSetupTest, LeavingWithAllWormsOffBeepsUntilF5MakesWorm3HumanAgain) {
  NameWorms();
  bool changed = RunSetup(kF5 + kF5 + kDown + kF5 + kF5 + "\r" + kF5 + kF5 + kDown + "\r" + kF5 + "\r");
  EXPECT_TRUE(changed);
  // With the three worms off, cursor down and Enter on worm 3 are both refused; the next F5 brings
  // it back to human and the last Enter is accepted.
  EXPECT_EQ(Beeps(), 2);
  EXPECT_EQ(Worms[1].kind, KindNone);
  EXPECT_EQ(Worms[2].kind, KindNone);
  EXPECT_EQ(Worms[3].kind, KindHuman);
  EXPECT_EQ(Worms[3].name, "Cleo");
}

TEST_F(PlayerSetupTest, TheRefusalToLeaveIsSilentWithTheSoundOff) {
  SoundOn = false;
  for (int q = 1; q <= 3; ++q) Worms[q].kind = KindNone;
  // Two Enters pass worms 1 and 2, the third is refused on worm 3. F5 turns it human, and it then
  // gets a name before the last Enter.
  RunSetup("\r\r\r" + kF5 + "Ida\r");
  EXPECT_TRUE(backend.Tones().empty());
  EXPECT_EQ(Worms[3].name, "Ida");
}

TEST_F(PlayerSetupTest, F5AllTheWayRoundKeepsChangedFalse) {
  NameWorms();
  // Three presses lead back to human, and the result tells whether the kinds differ at the end,
  // not whether F5 was pressed.
  EXPECT_FALSE(RunSetup(kF5 + kF5 + kF5 + "\r\r\r"));
  EXPECT_EQ(Worms[1].kind, KindHuman);
}

TEST_F(PlayerSetupTest, F5WhileANameIsTypedKeepsTheTypedText) {
  backend.Keys("Ann" + kF5);
  backend.OnWait([this] {
    if (backend.KeysLeft() > 0) return;
    EXPECT_EQ(Text(7, 10, 15), "►  COMPUTER   ◄");
    EXPECT_EQ(At(7, 10).attr, 0x1F);  // still marked as the current worm
    EXPECT_EQ(Text(41, 12, 17), std::string(17, ' '));
    // There is no key left to leave with, so the callback throws once it has looked at the screen.
    throw pc::ProgramExit{99};
  });
  EXPECT_THROW(PlayerSetup(), pc::ProgramExit);
  EXPECT_EQ(Worms[1].name, "Ann");
  EXPECT_EQ(Worms[1].kind, KindComputer);
}

TEST_F(PlayerSetupTest, ANameTakesAtMost15OfTheAcceptedCharacters) {
  // Maximilian and the blank with Alex fill 15 places; ander gives the five beeps. B0h and DBh are
  // dropped without one. F5 then makes the two unnamed worms computers, so that Enter can leave
  // them.
  RunSetup("Maximilian\xB0 Alexander\xDB\r" + kF5 + "\r" + kF5 + "\r");
  EXPECT_EQ(Worms[1].name, "Maximilian Alex");
  EXPECT_EQ(Beeps(), 5);
}

TEST_F(PlayerSetupTest, F6AndEnterFourTimesKeepsAllKeys) {
  NameWorms();
  const KeyAssignment before = KeyMap[1];
  // F6 asks for four keys and Enter keeps the one asked; the last three Enters walk out through
  // the worms.
  EXPECT_FALSE(RunSetup(kF6 + "\r\r\r\r" + "\r\r\r"));
  EXPECT_EQ(KeyMap[1].code, before.code);
  EXPECT_EQ(KeyMap[1].extended, before.extended);
}

// What a pad's buttons give follows every change of a worm's kind and keys
// at once, while the setup still runs.
TEST_F(PlayerSetupTest, KindsAndKeysAreToldToThePlatformAsTheyChange) {
  NameWorms();
  std::vector<pc::Steering> told;
  backend.OnWait([&] { told.push_back(pc::CurrentSteering()); });
  RunSetup(kDown + kF5 + kF6 + "x;" + Ext(0x47) + "\r" + kDown + kDown);
  ASSERT_FALSE(told.empty());
  const pc::Steering& last = pc::CurrentSteering();
  EXPECT_TRUE(last[0].human);
  EXPECT_FALSE(last[1].human);
  const std::array<std::string, 4> worm2 = {"X", ",", Ext(0x47), "D"};
  EXPECT_EQ(last[1].keys, worm2);
  // Told before the first key of the questions was read: worm 2 was the
  // computer's already.
  bool computerWhileAsked = false;
  for (const pc::Steering& s : told) computerWhileAsked |= !s[1].human && s[1].keys[0] == "E";
  EXPECT_TRUE(computerWhileAsked);
}

TEST_F(PlayerSetupTest, AskedKeysAreNormalisedAndOnlySteeringKeysAccepted) {
  NameWorms();
  // Worm 1: F1, Tab, "!" and F5 do nothing; then a, ä, ; and cursor left.
  // Worm 2: scan codes 46h and 54h do nothing; Home, Delete, ¢ and _.
  backend.Keys(kF6 + Ext(0x3B) + "\t!" + kF5 + "a\x84;" + Ext(0x4B) + "\r" +  //
               kF6 + Ext(0x46) + Ext(0x54) + Ext(0x47) + Ext(0x53) + "\x9B_" + "\r\r");
  SettingsScreen();
  EXPECT_EQ(backend.KeysLeft(), 0u);
  const KeyAssignment& k1 = KeyMap[1];
  // The keys are asked in the order up, left, right, down. Before they are stored, a becomes A,
  // 84h becomes 8Eh and the semicolon becomes the comma 2Ch.
  EXPECT_EQ(k1.code[1], 0x41);
  EXPECT_EQ(k1.code[2], 0x8E);
  EXPECT_EQ(k1.code[3], 0x2C);
  EXPECT_EQ(k1.code[4], 0x4B);
  // The flag tells cursor left from the letter K, as both have the code 4Bh.
  EXPECT_FALSE(k1.extended[1] || k1.extended[2] || k1.extended[3]);
  EXPECT_TRUE(k1.extended[4]);
  const KeyAssignment& k2 = KeyMap[2];
  EXPECT_EQ(k2.code[1], 0x47);
  EXPECT_EQ(k2.code[2], 0x53);
  EXPECT_EQ(k2.code[3], 0x9B);
  EXPECT_EQ(k2.code[4], 0x2D);
  EXPECT_TRUE(k2.extended[1] && k2.extended[2]);
  EXPECT_FALSE(k2.extended[3] || k2.extended[4]);
  EXPECT_EQ(Worms[1].kind, KindHuman);
  // The new keys stand in the panel in the worm's colour.
  EXPECT_EQ(Text(30, 9, 3), " A ");
  EXPECT_EQ(Text(26, 11, 3), " Ä ");
  EXPECT_EQ(Text(34, 11, 3), " , ");
  EXPECT_EQ(Text(30, 12, 3), " ← ");
  EXPECT_EQ(At(31, 9).attr, 0x1E);
  EXPECT_EQ(Text(30, 14, 3), "Po1");
  EXPECT_EQ(At(30, 14).attr, 0x1C);
}

TEST_F(PlayerSetupTest, F2WhileAKeyIsAskedSwitchesTheSoundAndStillWaits) {
  NameWorms();
  // After w the second F2 switches the sound back on, and three Enters keep the keys for left,
  // right and down.
  backend.Keys(kF6 + kF2 + "w" + kF2 + "\r\r\r" + "\r\r\r");
  SettingsScreen();
  EXPECT_TRUE(SoundOn);
  EXPECT_EQ(KeyMap[1].code[1], 'W');
  EXPECT_FALSE(KeyMap[1].extended[1]);
  EXPECT_EQ(KeyMap[1].code[2], 0x4B);

  backend.Keys(kF6 + kF2 + "\r\r\r\r" + "\r\r\r");
  SettingsScreen();
  EXPECT_FALSE(SoundOn);
  EXPECT_EQ(At(70, 10).ch, '/');
  EXPECT_EQ(At(70, 10).attr, 0x1F);
}

TEST_F(PlayerSetupTest, EscapeWhileAKeyIsAskedEndsTheProgramWithoutStoringIt) {
  NameWorms();
  EXPECT_EQ(ExitCode(kF6 + "\x1B"), 0);
  EXPECT_EQ(KeyMap[1].code[1], 0x48);
  EXPECT_TRUE(KeyMap[1].extended[1]);
  // The prompt and the asked key, highlighted.
  EXPECT_EQ(prompt,
            "∙∙ Taste drücken |                 |◄┘ unverändert   |   lassen        |"
            "                 |                 |");
  EXPECT_EQ(askedKey, " ↑ ");
  EXPECT_EQ(askedAttr, 0x1F);
}

TEST_F(PlayerSetupTest, EscapeEndsTheProgramFromANameAndFromAComputerWorm) {
  EXPECT_EQ(ExitCode("Ute\x1B"), 0);
  EXPECT_EQ(Worms[1].name, "Ute");
  EXPECT_EQ(ExitCode("\r" + kF5 + "\x1B"), 0);
}

TEST_F(PlayerSetupTest, TheHelpLinesShowWhatTheCurrentWormAccepts) {
  NameWorms();
  Worms[2].kind = KindComputer;
  std::string seen;
  // Overwritten at each wait, so it ends up with the lines shown when the script ran out.
  backend.OnWait([&] { seen = Text(41, 12, 17) + "|" + Text(41, 16, 16); });
  EXPECT_THROW(SettingsScreen(), pc::ScriptExhausted);
  EXPECT_EQ(seen, "ABCNamen eingeb. |↓↑ Ab/auf       ");
  EXPECT_EQ(Text(41, 13, 15), "F5 Spieler     ");
  EXPECT_EQ(Text(41, 14, 16), "   umschalten   ");
  EXPECT_EQ(Text(41, 15, 16), "F6 Tasten beleg.");
  EXPECT_EQ(At(7, 10).attr, 0x1F);

  backend.Keys("\r");
  EXPECT_THROW(SettingsScreen(), pc::ScriptExhausted);
  // Enter moved on to worm 2, a computer, where the line about entering names is blank.
  EXPECT_EQ(seen, std::string(17, ' ') + "|↓↑ Ab/auf       ");
  EXPECT_EQ(At(7, 15).attr, 0x1F);
  EXPECT_EQ(At(7, 10).attr, 0x1E);
}

}  // namespace

}  // namespace zirbelot
