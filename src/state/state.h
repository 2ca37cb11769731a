// The shared state of the game: every record and table that the screens and
// the round read and write, one instance each, one-based. All of it lives in
// GameState, so `Game = GameState{}` puts every variable back to zero; the
// names below are the game's names for its parts.
#pragma once

#include <cstdint>

#include "state/one_based.h"
#include "state/short_string.h"

namespace zirbelot {

// ---- Cell codes of the PlayField --------------------------------------------
// 0..15 can be entered (the cell's effect applies); 16 and above block.
inline constexpr uint8_t CellEmpty = 0;
inline constexpr uint8_t CellDigit = 1;      // 1..9: a number worth 20 points per unit
inline constexpr uint8_t CellHeart = 10;     // the number ten, 215 points
inline constexpr uint8_t CellCross = 11;     // timed item: its owner crashes
inline constexpr uint8_t CellSun = 12;       // timed item: wipes its owner's trail
inline constexpr uint8_t CellSurprise = 14;  // a random effect
inline constexpr uint8_t CellGate = 15;      // an opening in the frame or a teleport block
inline constexpr uint8_t CellGhost = 16;     // the ghost's head and trail
inline constexpr uint8_t CellWorm = 17;      // 17..19: head and trail of worm q, WormCell(q)
inline constexpr uint8_t CellBorder = 20;    // frame, outside, walls

// The cell code of worm q's head and trail (q = 1..3), and back.
constexpr uint8_t WormCell(int q) { return static_cast<uint8_t>(CellGhost + q); }
constexpr int WormOfCell(uint8_t code) { return code - CellGhost; }

// ---- Direction -----------------------------------------------------------------
// 0 standing still, then the order of the keys in KeyMap and of the setup boxes.
inline constexpr uint8_t DirNone = 0;
inline constexpr uint8_t DirUp = 1;     // y - 1
inline constexpr uint8_t DirLeft = 2;   // x - 1
inline constexpr uint8_t DirRight = 3;  // x + 1
inline constexpr uint8_t DirDown = 4;   // y + 1

// ---- WormKind ------------------------------------------------------------------
inline constexpr uint8_t KindHuman = 0;     // steered from the keyboard
inline constexpr uint8_t KindComputer = 1;  // steered by ComputerSteer
inline constexpr uint8_t KindNone = 2;      // switched off; a worm is active below 2

using Name = ShortString<15>;

struct WormRecord {
  uint8_t direction;                  // Direction of the next step
  Table<uint8_t, 1, 5> pendingTurns;  // queued turns of a human worm, oldest first; 0 = empty
  uint8_t pendingCount;               // 0..5
  uint8_t x;                          // column of the head, 1..80
  uint8_t y;                          // row of the head, 1..ScreenRows
  Name name;                          // the player's name; may be empty
  uint16_t score;                     // points of the current round
  uint8_t scoreColumn;                // column of the score on row 1; the label stands 17 to its left
  uint8_t colour;                     // text colour 0..15
  uint8_t glyph;                      // character of the head
  uint16_t pitch;                     // frequency of the worm's sounds, Hz
  uint8_t kind;                       // WormKind
};

struct GhostRecord {
  uint8_t direction;  // Direction; 0 = stays in place
  uint8_t x;          // column of the head; 0 = no ghost on the field
  uint8_t y;          // row of the head
  uint8_t chance;     // 0 = no ghost on this level; c gives odds 1 in (100 - c) per tick
};

struct TimedItem {
  int8_t owner;          // worm 1..3; 0 = the ghost (sun only)
  uint8_t x;             // column; 0 = not on the field
  uint8_t y;             // row
  uint8_t appearChance;  // 0 = not used on this level; c gives odds 1 in (100 - c) per tick
  uint8_t vanishChance;  // c gives odds 1 in (100 - c) per tick to vanish while on the field
};

struct SettingsRecord {
  uint8_t level;     // 1..9, 10 = the random choice (resolved before a round)
  bool randomLevel;  // the level was drawn at random; the next selection starts on the random box
};

// The four steering keys of a worm, up, left, right, down: a character code, or
// a scan code when `extended` is set. Characters are stored normalised.
struct KeyAssignment {
  Table<uint8_t, 1, 4> code;
  Table<bool, 1, 4> extended;
};

// The one record of the data file, kept in memory for the whole run.
struct ScoreRecord {
  ShortString<67> header;                              // equal to ExpectedHeader
  Table<Table<Name, 1, 10>, 1, 9> honourNames;         // [level][place]; empty = place free
  Table<Table<uint16_t, 1, 10>, 1, 9> honourPoints;    // [level][place]
  Table<KeyAssignment, 1, 3> keyMap;                   // the key assignment of the three worms
};

struct StandingRecord {
  Name name;      // human name, "COMPUTER", or empty for a switched-off worm
  int32_t total;  // running total relative to the leader (0 = leading)
};

struct DayBestRecord {
  Name name;        // empty = no entry
  uint16_t points;  // the single-round result
  uint8_t worm;     // the worm that made the entry on the latest results screen, else 0
};

struct GameState {
  Table<Table<uint8_t, 1, 50>, 1, 80> PlayField;  // [x][y]: one CellCode per screen cell
  Table<WormRecord, 1, 3> Worms;
  GhostRecord Ghost;
  uint8_t GhostGlyph;     // the ghost's head: "4" with MONO, 01h otherwise
  uint8_t NeutralColour;  // 11: ghost, ownerless sun, several labels
  Table<TimedItem, CellCross, CellSun> TimedItems;  // indexed by the item's cell code
  uint8_t ActiveWorms;    // worms whose kind is not KindNone
  SettingsRecord Settings;
  bool SoundOn;
  Table<ShortString<22>, 1, 10> LevelNames;  // two halves of 11 characters
  uint8_t TickDelay;      // wait of one round tick in ms before scaling
  double DelayScale;      // factor that makes the platform's delay exact
  Table<uint8_t, 0, 3> RoundFlags;  // [0] early end for all, [q] worm q crashed
  uint8_t ScreenRows;     // 25, 43 or 50
  uint16_t StartMode;     // text mode found at start
  ShortString<37> MakerLine;
  ShortString<67> ExpectedHeader;
  ScoreRecord ScoreFile;
  Table<StandingRecord, 1, 3> Standings;
  Table<DayBestRecord, 1, 2> DayBest;
  Table<ShortString<54>, 1, 20> TitleLogo;  // blanks and 01h once StartUp has run
  uint8_t LastKey;        // the last character or scan code read by the key loops
};

inline GameState Game{};

inline auto& PlayField = Game.PlayField;
inline auto& Worms = Game.Worms;
inline auto& Ghost = Game.Ghost;
inline auto& GhostGlyph = Game.GhostGlyph;
inline auto& NeutralColour = Game.NeutralColour;
inline auto& TimedItems = Game.TimedItems;
inline auto& ActiveWorms = Game.ActiveWorms;
inline auto& Settings = Game.Settings;
inline auto& SoundOn = Game.SoundOn;
inline auto& LevelNames = Game.LevelNames;
inline auto& TickDelay = Game.TickDelay;
inline auto& DelayScale = Game.DelayScale;
inline auto& RoundFlags = Game.RoundFlags;
inline auto& ScreenRows = Game.ScreenRows;
inline auto& StartMode = Game.StartMode;
inline auto& MakerLine = Game.MakerLine;
inline auto& ExpectedHeader = Game.ExpectedHeader;
inline auto& ScoreFile = Game.ScoreFile;
inline auto& KeyMap = Game.ScoreFile.keyMap;
inline auto& Standings = Game.Standings;
inline auto& DayBest = Game.DayBest;
inline auto& TitleLogo = Game.TitleLogo;
inline auto& LastKey = Game.LastKey;

}  // namespace zirbelot
