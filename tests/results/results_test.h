// The fixture of the results tests: a game with the default worms on a screen
// of 50 rows, level 1, a fresh data file loaded, and a short way to set up the
// round just played.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data_file/score_file.h"
#include "frame/maker_line.h"
#include "state/state.h"
#include "support/game_test.h"

namespace zirbelot {

class ResultsTest : public GameTest {
 public:
  // What columns from..to should show: blanks with the UTF-8 texts placed at
  // their columns, one glyph a cell; compare with Text(from, y, to - from + 1).
  using Parts = std::vector<std::pair<int, std::string_view>>;

  static std::string Columns(int from, int to, const Parts& parts) {
    std::vector<std::string> cells(static_cast<std::size_t>(to - from + 1), " ");
    for (auto [x, text] : parts) {
      std::size_t cell = static_cast<std::size_t>(x - from);
      for (std::size_t i = 0; i < text.size(); ++cell) {
        std::size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        cells.at(cell) = std::string(text.substr(i, n));
        i += n;
      }
    }
    std::string out;
    for (const std::string& c : cells) out += c;
    return out;
  }

 protected:
  void SetUp() override {
    GameTest::SetUp();
    UseRows(50);
    SetDefaults();
    Settings.level = 1;
    ActiveWorms = 3;
    MakerLine.Assign(kMakerLine);
    BuildExpectedHeader();
    FreshScoreRecord();
    ForgetScoreFile();
    LoadScoreFile();
  }

  // Worm q's kind, name and round score.
  static void SetWorm(int q, uint8_t kind, std::string_view name, uint16_t score) {
    Worms[q].kind = kind;
    Worms[q].name = name;
    Worms[q].score = score;
  }
};

}  // namespace zirbelot
