// A record keeps the language of the game's texts: an English game replays in
// English wherever ZIRBELOT_LANG points, and ends as recorded.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/game_records.h"
#include "platform/picture/screen_dump.h"
#include "state/texts.h"
#include "support/game_test.h"

namespace zirbelot {
namespace {

class RecordedLanguage : public GameTest {};

TEST_F(RecordedLanguage, AnEnglishRecordReplaysInEnglish) {
  std::FILE* record = std::tmpfile();
  ASSERT_NE(record, nullptr);
  std::FILE* copy = fdopen(dup(fileno(record)), "rb");
  GameLanguage = Language::English;
  backend.KeysAt(3000, "\x1b");  // Esc on the settings screen ends the game
  GameOutcome outcome = RunRecorded(backend, {}, record);  // closes `record`
  EXPECT_EQ(outcome.code, 0);

  std::rewind(copy);
  std::vector<uint8_t> bytes;
  for (int c; (c = std::fgetc(copy)) != EOF;) bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(copy);
  std::filesystem::remove(dir / "ZIRBELOT.DAT");

  GameLanguage = Language::German;  // as ZIRBELOT_LANG says where it is replayed
  pc::ScriptedBackend headless(50, 0);
  headless.SetIdleLimitMs(UINT64_MAX);
  ReplayOutcome replay = RunReplay(headless, bytes);
  EXPECT_TRUE(replay.recordedEnd);
  EXPECT_TRUE(replay.matches);
  EXPECT_EQ(replay.outcome.code, 0);
  EXPECT_NE(pc::ScreenDump(replay.screen).find("INFORMATION:"), std::string::npos);
}

}  // namespace
}  // namespace zirbelot
