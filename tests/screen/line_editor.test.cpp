// The line editor: every key rule, the field on the screen and the ending key.
#include "screen/line_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "platform/cp437.h"
#include "support/game_test.h"

namespace zirbelot {

namespace {

using pc::Ext;

// Runs the line editor on scripted keys and compares the text, the key that ended the editing, the
// cells of the field and the refusal beeps. The key rules sit in one table whose rows are played
// through the same loop; two more tests cover the limit of 15 characters and the length of a beep.
// The simulated backend supplies keys, clock and tones, so a case must script a key that ends the
// editing.
class LineEditorTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    UseRows(25);
    SetDefaults();
  }

  // The field's cells as CP437 bytes.
  std::string Cells(int x, int y, int length) const {
    std::string bytes;
    for (int i = 0; i < length; ++i) bytes += static_cast<char>(At(x + i, y).ch);
    return bytes;
  }

  // A beep leaves two tone changes, 1000 Hz on and 0 Hz off; counting just the first kind gives
  // one per beep.
  int Beeps() const {
    int n = 0;
    for (const pc::ToneChange& t : backend.Tones()) n += t.hz == 1000;
    return n;
  }
};

struct EditCase {
  const char* what;
  std::string initial;
  std::string keys;
  uint8_t minLength, maxLength;
  std::string text;  // CP437 bytes
  uint8_t key;
  bool extended;
  int beeps;
};

// Enter and the cursor keys up and down are held back below minLength, while the function keys and
// Page Up here end even an empty text. In the second row Enter, 48h and 50h are refused, three
// beeps, before 3Fh ends the editing.
const EditCase kEditCases[] = {
    {"typing and Enter", "", "Anna\r", 1, 15, "Anna", 0x0D, false, 0},
    {"Enter and cursor up and down refused while too short", "", "\r" + Ext(0x48) + Ext(0x50) + Ext(0x3F),
     1, 15, "", 0x3F, true, 3},
    {"cursor up ends once long enough", "", "x" + Ext(0x48), 1, 15, "x", 0x48, true, 0},
    {"cursor down ends once long enough", "Ede", Ext(0x50), 1, 15, "Ede", 0x50, true, 0},
    {"F2 ends at once with the empty text", "", Ext(0x3C), 1, 15, "", 0x3C, true, 0},
    {"F6 ends at once", "", Ext(0x40), 1, 15, "", 0x40, true, 0},
    {"Page Up ends at once", "", Ext(0x49), 1, 15, "", 0x49, true, 0},
    {"a character past the maximum beeps", "", "abcd\r", 1, 3, "abc", 0x0D, false, 1},
    {"Backspace removes the last character", "Otto", "\x08\x08\r", 1, 15, "Ot", 0x0D, false, 0},
    {"Ctrl-S and Ctrl-Backspace remove too", "Otto", "\x13\x7F\r", 1, 15, "Ot", 0x0D, false, 0},
    {"cursor left and Delete act as Backspace", "Otto", Ext(0x4B) + Ext(0x53) + "\r", 1, 15, "Ot", 0x0D,
     false, 0},
    {"cursor right types a blank", "a", Ext(0x4D) + "b\r", 1, 15, "a b", 0x0D, false, 0},
    {"Ctrl-D types a blank", "a", "\x04" "b\r", 1, 15, "a b", 0x0D, false, 0},
    {"Ctrl-Y empties the text", "Hannelore", "\x19x\r", 1, 15, "x", 0x0D, false, 0},
    {"Backspace on an empty text does nothing", "", "\x08\r", 0, 15, "", 0x0D, false, 0},
    {"Escape ends with what was typed", "", "ab\x1B", 1, 15, "ab", 0x1B, false, 0},
    {"Tab ends the editing", "a", "\t", 1, 15, "a", 0x09, false, 0},
    {"ß, § and accented letters enter", "", "\xE1\x15\x80\xA5\x84\xAF\r", 1, 15, "\xE1\x15\x80\xA5\x84\xAF",
     0x0D, false, 0},
    {"B0h ends as FFh and leaves the text", "a", "\xB0", 1, 15, "a", 0xFF, false, 0},
    {"E0h ends as FFh", "a", "\xE0", 1, 15, "a", 0xFF, false, 0},
    {"E2h ends as FFh", "a", "\xE2", 1, 15, "a", 0xFF, false, 0},
    {"FEh ends as FFh", "a", "\xFE", 1, 15, "a", 0xFF, false, 0},
    {"FFh ends the editing", "a", "\xFF", 1, 15, "a", 0xFF, false, 0},
    {"a control code ends the editing", "a", "\x01", 1, 15, "a", 0x01, false, 0},
};

TEST_F(LineEditorTest, KeysGiveTheirTextFieldAndEndingKey) {
  for (const EditCase& c : kEditCases) {
    SCOPED_TRACE(c.what);
    // The mode is set anew to clear what the case before drew: the row with a maximum of 3 expects
    // 0x07 in column 10, which the fields of 15 cells before it had painted 0x1F.
    pc::SetTextMode(pc::kModeSmallFont);
    backend.ClearTones();
    backend.Keys(c.keys);
    pc::TextColor(15);
    pc::TextBackground(1);
    pc::GotoXY(7, 10);
    EditText text(c.initial);
    const Key ending = EditLine(text, c.minLength, c.maxLength);
    EXPECT_EQ(std::string(text.View()), c.text);
    EXPECT_EQ(ending.code, c.key);
    EXPECT_EQ(ending.extended, c.extended);
    EXPECT_EQ(Beeps(), c.beeps);
    EXPECT_EQ(backend.KeysLeft(), 0u);
    // The field shows the text and blanks, in the editing colours; the cell
    // after it is untouched; the cursor stands after the text.
    std::string field = c.text + std::string(c.maxLength - c.text.size(), ' ');
    EXPECT_EQ(Cells(7, 10, c.maxLength), field);
    for (int x = 7; x < 7 + c.maxLength; ++x) EXPECT_EQ(At(x, 10).attr, 0x1F) << x;
    EXPECT_EQ(At(7 + c.maxLength, 10).attr, 0x07);
    EXPECT_EQ(pc::WhereX(), 7 + c.text.size());
    EXPECT_EQ(pc::WhereY(), 10);
  }
}

TEST_F(LineEditorTest, TheSixteenthCharacterBeepsAndBackspaceThenRemovesTheFifteenth) {
  // a to o fill the 15 places, P is refused with a beep, and Backspace takes the o away, leaving
  // 14.
  backend.Keys("abcdefghijklmnoP\x08\r");
  pc::GotoXY(7, 10);
  EditText text;
  EditLine(text, 1, 15);
  EXPECT_EQ(text.View(), "abcdefghijklmn");
  EXPECT_EQ(Beeps(), 1);
  // Column 21 is 7 + 14, the fifteenth cell, blank again.
  EXPECT_EQ(At(21, 10).ch, ' ');
}

TEST_F(LineEditorTest, TheRefusalBeepIs1000HzFor20ScaledMsAndSilentWithTheSoundOff) {
  DelayScale = 1.5;
  uint64_t start = backend.NowMs();
  RefusalBeep();
  // 20 ms times the scale of 1.5 gives 30 ms until the tone is switched off.
  EXPECT_EQ(backend.Tones(), (std::vector<pc::ToneChange>{{start, 1000}, {start + 30, 0}}));

  SoundOn = false;
  backend.ClearTones();
  start = backend.NowMs();
  backend.Keys("\r" + Ext(0x48) + "x\r");
  pc::GotoXY(7, 10);
  EditText text;
  EditLine(text, 1, 15);
  EXPECT_TRUE(backend.Tones().empty());
  // With the sound off the two refusals also skip the wait, so the clock has not moved.
  EXPECT_EQ(backend.NowMs(), start);
  EXPECT_EQ(text.View(), "x");
}

}  // namespace

}  // namespace zirbelot
