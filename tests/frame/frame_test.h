// Helpers of the frame's tests: keys that arrive after the program's next
// flush, and start-up with the program's own maker line.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "data_file/score_file.h"
#include "frame/maker_line.h"
#include "frame/start_up.h"
#include "platform/program.h"
#include "support/game_test.h"

namespace zirbelot {

class FrameTest : public GameTest {
 protected:
  // Each key becomes available one virtual millisecond after the one before,
  // all after the present moment (and `afterMs` more), so that a FlushKeys
  // before then discards none.
  void Later(std::initializer_list<std::string_view> keys, uint64_t afterMs = 0) {
    uint64_t at = backend.NowMs() + afterMs;
    for (std::string_view k : keys) backend.KeysAt(++at, k);
  }

  // MakerLine and ExpectedHeader as the entry point sets them.
  void SetMakerLine() {
    MakerLine = kMakerLine;
    BuildExpectedHeader();
  }

  // A 50-row screen with the defaults and a fresh record in memory, as the
  // data file finds them at start-up.
  void ReadyForTheDataFile() {
    UseRows(50);
    SetDefaults();
    SetMakerLine();
    FreshScoreRecord();
  }

  // The record in the data file; empty when the file is shorter than one.
  ScoreRecord FileRecord() const {
    std::vector<uint8_t> file = DataFile();
    if (file.size() < kScoreRecordSize) return ScoreRecord{};
    return DecodeScoreRecord(std::span<const uint8_t, kScoreRecordSize>(file.data(), kScoreRecordSize));
  }

  // StartUp with these parameters, as the entry point runs it.
  void StartWith(std::vector<std::string> params) {
    pc::Install(backend, std::move(params));
    SetMakerLine();
    StartUp();
  }

  // The code line of the file-error box on a 50-row screen.
  std::string BoxLine() const { return Text(27, 23, 16); }

  // Records the code line of every file-error box the program waits in.
  std::vector<std::string> boxes;
  void WatchBoxes() {
    backend.OnWait([this] {
      std::string line = BoxLine();
      if (line.rfind("DATEIFEHLER", 0) == 0 && (boxes.empty() || boxes.back() != line)) boxes.push_back(line);
    });
  }

  // Runs `body` and returns the exit code it ends the program with, or -1.
  template <typename F>
  int ExitCodeOf(F body) {
    try {
      body();
    } catch (const pc::ProgramExit& e) {
      return e.code;
    }
    return -1;
  }
};

}  // namespace zirbelot
