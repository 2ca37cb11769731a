// The fixture of the game's tests: a fresh game state on the scripted backend,
// in a temporary directory of its own, with helpers to read the screen back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/scripted/scripted_backend.h"
#include "platform/text_screen.h"
#include "state/state.h"

namespace zirbelot {

// A file's bytes (empty when there is none).
std::vector<uint8_t> FileBytes(const std::filesystem::path& path);

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sets the 8 x 8 font mode with `rows` rows, as StartUp would, and ScreenRows.
  void UseRows(int rows);
  // The defaults that StartUp sets for colours, pitches, glyphs and texts,
  // without running StartUp.
  void SetDefaults();

  // Runs the whole program with the parameters; returns its exit code.
  int Run(std::vector<std::string> params = {});

  // The screen: a cell, a row as UTF-8 text, or `length` cells from (x, y).
  const pc::Cell& At(int x, int y) const;
  std::string Row(int y) const;
  std::string Text(int x, int y, int length) const;
  // The data file's bytes in the test's directory (empty when there is none).
  std::vector<uint8_t> DataFile() const;
  void WriteDataFile(const std::vector<uint8_t>& bytes) const;

  pc::ScriptedBackend backend{50, 12345};
  std::filesystem::path dir;

 private:
  std::filesystem::path oldDir_;
};

}  // namespace zirbelot
