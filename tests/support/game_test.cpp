// The fixture of the game's tests.
#include "support/game_test.h"

#include <fstream>
#include <iterator>

#include "frame/main_loop.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/program.h"
#include "platform/record_file.h"
#include "state/texts.h"

namespace zirbelot {

// The old directory is saved before the change, because TearDown has to return to it. Code that
// opens files by relative names then works inside the temporary directory.
void GameTest::SetUp() {
  oldDir_ = std::filesystem::current_path();
  std::string pattern = (std::filesystem::temp_directory_path() / "zirbelot-test-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, which is why the pattern is a writable string.
  dir = mkdtemp(pattern.data());
  std::filesystem::current_path(dir);
  Game = GameState{};
  GameLanguage = Language::German;
  pc::ClearFileFaults();
  pc::Install(backend, {});
}

// Leaving the directory comes before deleting it; otherwise the process would stand in a removed
// directory and the next SetUp could not read its current path. The file faults and the language
// outlive the fixture, so they are put back here too.
void GameTest::TearDown() {
  std::filesystem::current_path(oldDir_);
  std::filesystem::remove_all(dir);
  pc::ClearFileFaults();
  GameLanguage = Language::German;
}

void GameTest::UseRows(int rows) {
  backend.SetSmallFontRows(rows);
  pc::SetTextMode(pc::kModeSmallFont);
  ScreenRows = static_cast<uint8_t>(rows);
}

void GameTest::SetDefaults() {
  const uint8_t colours[] = {14, 12, 10};
  const uint16_t pitches[] = {1998, 666, 222};
  // Worms counts from 1 and the tables from 0: worm 1 gets colour 14 and pitch 1998, worm 3 gets
  // 10 and 222.
  for (int q = 1; q <= 3; ++q) {
    Worms[q].colour = colours[q - 1];
    Worms[q].pitch = pitches[q - 1];
    Worms[q].glyph = 0x01;
    Worms[q].kind = KindHuman;
  }
  GhostGlyph = 0x01;
  NeutralColour = 11;
  SoundOn = true;
  DelayScale = 1.0;
  Settings.level = 10;
  Settings.randomLevel = true;
}

int GameTest::Run(std::vector<std::string> params) { return RunProgram(backend, std::move(params)); }

const pc::Cell& GameTest::At(int x, int y) const { return pc::Screen().At(x, y); }

std::string GameTest::Row(int y) const { return pc::Screen().RowText(y); }

// Collects one CP437 byte per cell and converts them together, so the result can hold more bytes
// than `length`.
std::string GameTest::Text(int x, int y, int length) const {
  std::string bytes;
  for (int i = 0; i < length; ++i) bytes += static_cast<char>(At(x + i, y).ch);
  return cp437::ToUtf8(bytes);
}

// A file that cannot be opened yields no bytes, so the result looks the same as for an existing
// empty file.
std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> GameTest::DataFile() const { return FileBytes(dir / "ZIRBELOT.DAT"); }

void GameTest::WriteDataFile(const std::vector<uint8_t>& bytes) const {
  std::ofstream out(dir / "ZIRBELOT.DAT", std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace zirbelot
