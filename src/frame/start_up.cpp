// Start-up: parameter, delay calibration, text mode and row count, the
// defaults of the game state and the data file; and the reset before a round.
#include "frame/start_up.h"

#include <array>
#include <string>
#include <string_view>

#include "data_file/score_file.h"
#include "frame/maker_line.h"
#include "frame/parameter.h"
#include "frame/title_logo.h"
#include "platform/console.h"
#include "platform/random.h"
#include "screen/colours.h"
#include "screen/worm_steering.h"
#include "state/state.h"
#include "state/texts.h"
#include "state/timing.h"

namespace zirbelot {

namespace {

// Brings the program from its launch to a state ready to play, and resets the fields of a round.
// StartUp first does the checks that may end the program, while the user's screen is still
// untouched; then it sets the mode, measures the rows, fills in defaults and loads the data file.
// ResetRound is its last step and runs again before each round, after the level selection,
// deriving the number of active worms and their start cells from each worm's kind.
struct ModeChoice {
  std::string_view parameter;
  uint16_t mode;
};

constexpr std::array<ModeChoice, 4> kModes = {{
    {"", pc::kModeSmallFont},
    {"43", pc::kModeSmallFont},
    {"TEXT", pc::kModeText},
    {"MONO", pc::kModeMono},
}};

uint16_t ModeFor(const std::string& parameter) {
  for (const ModeChoice& choice : kModes)
    if (choice.parameter == parameter) return choice.mode;
  // Not reached for a parameter ReadParameter has let through, as the table holds all four of
  // those. "43" shares its mode with the empty parameter; FindRowCount makes the difference.
  return pc::kModeSmallFont;
}

struct WormLook {
  uint8_t colour;
  uint16_t pitch;
};
constexpr std::array<WormLook, 3> kWormLooks = {
    {{colour::Yellow, 1998}, {colour::LightRed, 666}, {colour::LightGreen, 222}}};

constexpr uint8_t kHead = 0x01;  // ☺

// Writes line breaks until the cursor sits on the last row; that row is the
// number of rows the mode gives.
void FindRowCount(const std::string& parameter) {
  // Sixty breaks are more than the 50 rows of the small font need; at the bottom the screen
  // scrolls and the cursor stays on the last row.
  for (int i = 0; i < 60; ++i) pc::LineBreak();
  ScreenRows = pc::WhereY();
  // Cuts a 50-row screen to 43, but leaves one of 25 rows at 25.
  if (parameter == "43" && ScreenRows >= 43) ScreenRows = 43;
}

void SetHeadGlyphs(bool mono) {
  // In mono the worms become the digits 1 to 3 and the ghost 4, so they differ without colour;
  // otherwise all four share one glyph.
  for (int q = 1; q <= 3; ++q) Worms[q].glyph = mono ? static_cast<uint8_t>('0' + q) : kHead;
  GhostGlyph = mono ? '4' : kHead;
}

void SetColoursAndPitches() {
  for (int q = 1; q <= 3; ++q) {
    Worms[q].colour = kWormLooks[static_cast<std::size_t>(q - 1)].colour;
    Worms[q].pitch = kWormLooks[static_cast<std::size_t>(q - 1)].pitch;
  }
  NeutralColour = colour::LightCyan;
}

void SetLevelNames() {
  // Ten names, although the data file keeps honour lists for nine levels. The texts are looked up
  // now, so the language must be set already.
  for (int l = 1; l <= 10; ++l) LevelNames[l] = Text(LevelNameId(l));
}

void ClearStandingsAndDayBest() {
  for (int q = 1; q <= 3; ++q) Standings[q] = StandingRecord{};
  for (int i = 1; i <= 2; ++i) DayBest[i] = DayBestRecord{};
}

void SetPlayers() {
  for (int q = 1; q <= 3; ++q) {
    Worms[q].kind = KindHuman;
    Worms[q].name = Name{};
  }
}

}  // namespace

void StartUp() {
  VerifyMakerLine();
  std::string parameter = ReadParameter();
  pc::SetTextAttr(colour::Attr(colour::Black, colour::Black));
  pc::ClrScr();
  DelayScale = MeasureDelayScale();
  pc::Randomize();
  // Must be read before SetTextMode, or the mode found at start would be lost.
  StartMode = pc::CurrentTextMode();
  pc::SetTextMode(ModeFor(parameter));
  FindRowCount(parameter);
  SetHeadGlyphs(parameter == "MONO");
  pc::SetTextAttr(colour::Attr(colour::Black, colour::Black));
  // Needs the measured ScreenRows; for "43" on a 50-row screen it confines output to the upper 43.
  pc::Window(1, 1, 80, ScreenRows);
  pc::ClrScr();
  UnpackTitleLogo();
  SetColoursAndPitches();
  SetLevelNames();
  SoundOn = true;
  Settings.level = 10;
  Settings.randomLevel = true;
  ClearStandingsAndDayBest();
  // Before the load, because it resets ScoreFile and would otherwise wipe what was read.
  FreshScoreRecord();
  LoadScoreFile();
  SetPlayers();
  TellWormSteering();
  // Comes after SetPlayers and FindRowCount, whose kinds and ScreenRows it reads.
  ResetRound();
}

namespace {

struct StartCell {
  uint8_t x;
  uint8_t scoreColumn;
};

// The start cells of the active worms, in worm order, by their number.
constexpr std::array<std::array<StartCell, 3>, 3> kStartCells = {{
    {{{40, 47}}},
    {{{25, 20}, {55, 75}}},
    {{{25, 20}, {40, 47}, {55, 75}}},
}};

}  // namespace

void ResetRound() {
  ActiveWorms = 0;
  for (int q = 1; q <= 3; ++q) {
    WormRecord& w = Worms[q];
    w.score = 0;
    w.direction = DirUp;
    w.pendingTurns.Fill(0);
    w.pendingCount = 0;
    if (w.kind < KindNone) ++ActiveWorms;
  }
  RoundFlags.Fill(0);
  // Counts active worms only, while ActiveWorms picks the table row. With worms 1 and 3 playing,
  // the row for two is used: worm 1 starts at x 25 and worm 3 at 55.
  std::size_t next = 0;
  for (int q = 1; q <= 3 && ActiveWorms > 0; ++q) {
    if (Worms[q].kind >= KindNone) continue;
    const StartCell& cell = kStartCells[ActiveWorms - 1u][next++];
    Worms[q].x = cell.x;
    Worms[q].scoreColumn = cell.scoreColumn;
    // Rounds down: 43 rows give row 21, 25 give 12.
    Worms[q].y = ScreenRows / 2;
  }
  // An x of 0 means that the item is not on the field.
  TimedItems[CellCross].x = 0;
  TimedItems[CellSun].x = 0;
  Ghost.x = 0;
  Ghost.y = 0;
}

}  // namespace zirbelot
