// Key names as the setup screens show them, and the normalisation of keys.
#include "screen/key_names.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "support/game_test.h"

namespace zirbelot {

namespace {

// Checks the three-column names that stand for key codes on the setup screens, and the folding of
// typed keys to one code. The name cases are drawn one after another at the same spot of a 25-row
// screen and read back from its cells; the folding cases need no screen and run without the
// fixture.
class KeyNamesTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    UseRows(25);
  }
};

struct NameCase {
  uint8_t code;
  bool extended;
  const char* name;  // UTF-8 as the screen shows it
};

const NameCase kNames[] = {
    {'A', false, " A "}, {0x8E, false, " Ä "}, {',', false, " , "},  {0x47, true, "Po1"},
    {0x48, true, " ↑ "}, {0x49, true, "Bd↑"},  {0x4B, true, " ← "},  {0x4D, true, " → "},
    {0x4F, true, "End"}, {0x50, true, " ↓ "},  {0x51, true, "Bd↓"},  {0x52, true, "Ein"},
    {0x53, true, "Ent"}, {0x4A, true, "[J]"},  {0x4C, true, "[L]"},  {0x4E, true, "[N]"},
    {0x3B, true, "[;]"}, {0x44, true, "[D]"},
};

TEST_F(KeyNamesTest, ShowsThreeColumnsFromLeftOfTheCursorAndLeavesTheCursor) {
  for (const NameCase& c : kNames) {
    SCOPED_TRACE(c.name);
    pc::TextColor(14);
    pc::TextBackground(1);
    pc::GotoXY(31, 9);
    ShowKeyName(c.code, c.extended);
    EXPECT_EQ(Text(30, 9, 3), c.name);
    // 0x1E is background 1 in the high four bits and foreground 14 in the low four.
    EXPECT_EQ(At(31, 9).attr, 0x1E);
    EXPECT_EQ(pc::WhereX(), 31);
    EXPECT_EQ(pc::WhereY(), 9);
  }
  // Columns 29 and 33 border the field, so they still hold 0x07 unless some name wrote beyond
  // columns 30 to 32.
  EXPECT_EQ(At(29, 9).attr, 0x07);
  EXPECT_EQ(At(33, 9).attr, 0x07);
}

TEST(NormaliseKey, FoldsShiftedAndUnshiftedKeysTogether) {
  const std::pair<uint8_t, uint8_t> cases[] = {
      {'a', 'A'}, {'z', 'Z'},   {'A', 'A'},   {0x84, 0x8E}, {0x94, 0x99}, {0x81, 0x9A}, {';', ','},
      {':', '.'}, {'_', '-'},   {'5', '5'},   {0x8E, 0x8E}, {0xE1, 0xE1}, {0x0D, 0x0D}, {'{', '{'},
  };
  for (auto [in, out] : cases) EXPECT_EQ(NormaliseKey(in), out) << int{in};
}

}  // namespace

}  // namespace zirbelot
