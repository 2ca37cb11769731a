// The English screens have the German ones' frame: the same scripted game is
// played in both languages and every screen it waits on is compared cell by
// cell. Only texts may differ: boxes, shadows, glyphs and colours may not.
#include <filesystem>
#include <string>
#include <vector>

#include "frame/main_loop.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/record_file.h"
#include "state/texts.h"
#include "support/game_test.h"

namespace zirbelot {

namespace {

using pc::Ext;

struct Played {
  std::vector<pc::TextScreen> screens;  // every screen the program waited on, once
  int code = -1;
};

// Plays the script, one key each time the program has used up the ones
// before, 300 virtual ms later as a player presses them: late enough that
// the flush before the countdown does not swallow the first key of a round.
Played Play(Language language, int rows, std::vector<std::string> params, const std::vector<std::string>& script) {
  std::filesystem::remove("ZIRBELOT.DAT");
  GameLanguage = language;
  pc::ScriptedBackend backend(rows, 4711);
  Played played;
  std::size_t next = 0;
  backend.OnWait([&] {
    const pc::TextScreen& now = pc::Screen();
    if (played.screens.empty() || !(played.screens.back() == now)) played.screens.push_back(now);
    if (backend.KeysLeft() == 0 && next < script.size()) backend.KeysAt(backend.NowMs() + 300, script[next++]);
  });
  played.code = RunProgram(backend, std::move(params));
  GameLanguage = Language::German;
  return played;
}

bool FrameGlyph(uint8_t ch) { return (ch >= 0x01 && ch <= 0x1F) || (ch >= 0xB0 && ch <= 0xDF) || ch == 0xFE; }
bool Blank(uint8_t ch) { return ch == ' ' || ch == 0 || ch == 0xFF; }

// Why a cell of the English screen is not the German one's frame, or nothing:
// a text may put other letters, and letters where the German has blanks, but
// on the same background, in the same colours, and never over a frame glyph.
std::string FrameDifference(const pc::Cell& de, const pc::Cell& en) {
  if (de == en) return {};
  if ((de.attr & 0xF0) != (en.attr & 0xF0)) return "background or blink";
  if (FrameGlyph(de.ch) || FrameGlyph(en.ch)) return "frame glyph";
  if (!Blank(de.ch) && !Blank(en.ch) && de.attr != en.attr) return "text colour";
  return {};
}

// The differences of frame between two runs, one line each, the first few.
std::string FrameDifferences(const Played& de, const Played& en) {
  if (de.screens.size() != en.screens.size())
    return "the runs waited on " + std::to_string(de.screens.size()) + " and " +
           std::to_string(en.screens.size()) + " screens";
  std::string out;
  int found = 0;
  for (std::size_t s = 0; s < de.screens.size(); ++s)
    for (int y = 1; y <= de.screens[s].Rows(); ++y)
      for (int x = 1; x <= 80; ++x) {
        std::string why = FrameDifference(de.screens[s].At(x, y), en.screens[s].At(x, y));
        if (why.empty() || ++found > 5) continue;
        out += "screen " + std::to_string(s) + " (" + std::to_string(x) + ", " + std::to_string(y) + "): " + why +
               "\n  de: " + de.screens[s].RowText(y) + "\n  en: " + en.screens[s].RowText(y) + "\n";
      }
  return out;
}

// Whether any screen of the run shows the text.
bool Showed(const Played& played, std::string_view text) {
  std::string utf8 = cp437::ToUtf8(text);
  for (const pc::TextScreen& screen : played.screens)
    for (int y = 1; y <= screen.Rows(); ++y)
      if (screen.RowText(y).find(utf8) != std::string::npos) return true;
  return false;
}

const std::string kEnter = "\r", kEsc = "\x1b";
const std::string kF2 = Ext(0x3C), kF3 = Ext(0x3D), kF4 = Ext(0x3E), kF5 = Ext(0x3F), kF6 = Ext(0x40);
const std::string kUp = Ext(0x48), kRight = Ext(0x4D);

// Through every screen: the player setup with every kind and the key
// questions, all ten level names, a round of two computer worms with pause,
// hiding key and sound switch, the end-of-round view, the results; then one
// computer worm alone (the single list), back to the settings and the end.
std::vector<std::string> WholeGame() {
  std::vector<std::string> s = {kF5, kF5, kF5, "A", "n", "n", "a", kF6, Ext(0x49), Ext(0x47), Ext(0x52), Ext(0x53),
                                kF6, Ext(0x4F), Ext(0x51), Ext(0x4C), kEnter, kF5, kEnter, kF5, kEnter, kF5, kF5, kEnter};
  for (int i = 0; i < 10; ++i) s.push_back(kRight);
  for (const std::string& k : {kEnter, std::string(" "), std::string("x"), kF3, kF3, std::string("x"), kF2, kEsc,
                               kF4, kF4, std::string("x"), std::string(" "), kEsc, kEnter, kF5, kEnter, kEnter,
                               std::string("1"), kEsc, std::string("x"), std::string(" "), kUp, kEsc})
    s.push_back(k);
  return s;
}

class LanguagesTest : public GameTest {};

TEST(FrameOfAScreen, OnlyTextMayChange) {
  struct Case {
    pc::Cell de, en;
    std::string why;
  };
  const Case cases[] = {
      {{'A', 0x1F}, {'B', 0x1F}, ""},                       // other letters
      {{' ', 0x11}, {'B', 0x1F}, ""},                       // a letter on the box's blank fill
      {{'A', 0x30}, {' ', 0x3F}, ""},                       // a blank where a letter was
      {{0xDB, 0x78}, {'B', 0x78}, "frame glyph"},           // over a shadow
      {{0x01, 0x1E}, {' ', 0x1E}, "frame glyph"},           // a head gone
      {{' ', 0x77}, {'B', 0x3F}, "background or blink"},    // out of the box
      {{'A', 0x3F}, {'A', 0x30}, "text colour"},            // the same letter in another colour
  };
  for (const Case& c : cases) EXPECT_EQ(FrameDifference(c.de, c.en), c.why) << c.en.ch;
}

TEST_F(LanguagesTest, EveryScreenOfAWholeGameHasTheSameFrameInEnglish) {
  for (int rows : {25, 50}) {
    std::vector<std::string> params = rows == 25 ? std::vector<std::string>{"TEXT"} : std::vector<std::string>{};
    std::vector<std::string> script = WholeGame();
    // The full title waits for a key; the one pressed during the delay
    // measurement before it is flushed.
    if (rows == 25) script.insert(script.begin(), {" ", " "});
    Played de = Play(Language::German, rows, params, script);
    Played en = Play(Language::English, rows, params, script);
    EXPECT_EQ(de.code, 0);
    EXPECT_EQ(en.code, 0);
    EXPECT_EQ(FrameDifferences(de, en), "") << rows << " rows";
    // The script reached every screen with texts, in both languages.
    for (TextId id : {TextId::PanelComputer, TextId::PanelNone, TextId::HelpTypeName, TextId::AskKeepKeyMore,
                      TextId::KeyPageUp, TextId::KeyPageDown, TextId::KeyHome, TextId::KeyInsert, TextId::KeyDelete,
                      TextId::Information, TextId::PauseCommand, TextId::ReadyCountdown, TextId::SteadyCountdown,
                      TextId::GoCountdown, TextId::PauseTitle, TextId::CaughtHope, TextId::PlayOn,
                      TextId::AfterRoundPrompt, TextId::ResultsTitle, TextId::RankingHeading, TextId::HonourSingle})
      for (Language language : {Language::German, Language::English})
        EXPECT_TRUE(Showed(language == Language::German ? de : en, TextIn(language, id)))
            << rows << " rows, text " << static_cast<int>(id);
    for (int level = 1; level <= 10; ++level) {
      std::string_view name = TextIn(Language::English, LevelNameId(level));
      EXPECT_TRUE(Showed(en, name.substr(0, 11))) << level;
    }
  }
}

TEST_F(LanguagesTest, TheFileErrorBoxHasTheSameFrameInEnglish) {
  auto failedStart = [](Language language) {
    pc::InjectFileFault("open", 5);
    Played played = Play(language, 50, {}, {kEsc, kEsc});  // the box flushes the first
    pc::ClearFileFaults();
    return played;
  };
  Played de = failedStart(Language::German);
  Played en = failedStart(Language::English);
  EXPECT_EQ(de.code, 5);
  EXPECT_EQ(en.code, 5);
  EXPECT_EQ(FrameDifferences(de, en), "");
  EXPECT_TRUE(Showed(en, TextIn(Language::English, TextId::FileErrorAnyKey)));
}

}  // namespace

}  // namespace zirbelot
