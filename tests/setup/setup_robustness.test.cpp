// Random key sequences on the setup screens: nothing crashes, the names hold
// only what may enter them, the kinds and keys stay valid, and nothing is
// written above the setup rows.
#include <gtest/gtest.h>

#include <random>

#include "platform/console.h"
#include "screen/key_names.h"
#include "setup/level_selection.h"
#include "setup/settings_screen.h"
#include "setup_test.h"

namespace zirbelot {

namespace {

bool NameCharacter(uint8_t c) {
  return c == 0x15 || (c >= 0x20 && c <= 0x7E) || (c >= 0x80 && c <= 0xAF) || c == 0xE1;
}

bool SteeringKey(uint8_t code, bool extended) {
  if (extended) return code >= 0x47 && code <= 0x53;
  return code == 0x2C || code == 0x2D || code == 0x2E || (code >= '0' && code <= '9') ||
         (code >= 'A' && code <= 'Z') || code == 0x8E || code == 0x99 || code == 0x9A || code == 0x9B;
}

// Keys as a player might hit them: mostly ordinary bytes (never Escape, which
// would end the program), often the extended keys the screens know.
std::string RandomKeys(std::mt19937& gen, int count) {
  const uint8_t scanCodes[] = {0x3B, 0x3C, 0x3F, 0x40, 0x47, 0x48, 0x49, 0x4A, 0x4B,
                               0x4C, 0x4D, 0x4E, 0x4F, 0x50, 0x51, 0x52, 0x53, 0x44};
  std::string keys;
  for (int i = 0; i < count; ++i) {
    const int pick = static_cast<int>(gen() % 10);
    if (pick < 3) {
      keys += pc::Ext(scanCodes[gen() % std::size(scanCodes)]);
    } else if (pick < 4) {
      keys += pc::Ext(static_cast<uint8_t>(gen() % 256));
    } else {
      uint8_t c = static_cast<uint8_t>(1 + gen() % 255);
      keys += static_cast<char>(c == 0x1B ? 0x0D : c);
    }
  }
  return keys;
}

class SetupRobustness : public SetupTest, public ::testing::WithParamInterface<int> {};

TEST_P(SetupRobustness, RandomKeysLeaveEveryFieldValid) {
  Prepare(GetParam());
  backend.SetIdleLimitMs(2000);
  const int lastTitleRow = ScreenRows - 18;
  pc::TextBackground(4);
  pc::ClrScr();
  int broken = 0;
  backend.OnWait([&] {
    for (int q = 1; q <= 3; ++q) {
      if (Worms[q].kind > KindNone) ++broken;
      for (char c : Worms[q].name.View()) broken += !NameCharacter(static_cast<uint8_t>(c));
      for (int d = 1; d <= 4; ++d) broken += !SteeringKey(KeyMap[q].code[d], KeyMap[q].extended[d]);
    }
  });
  std::mt19937 gen(GetParam());
  backend.Keys(RandomKeys(gen, 8000));
  int settings = 0, selections = 0;
  try {
    for (;;) {
      SettingsScreen();
      ++settings;
      LevelChoice choice{};
      do {
        choice = LevelSelection(Settings.level);
        Settings.level = choice.level;
        ++selections;
        EXPECT_GE(Settings.level, 1);
        EXPECT_LE(Settings.level, 9);
      } while (!choice.backToSettings);
    }
  } catch (const pc::ScriptExhausted&) {
  }
  backend.OnWait({});
  EXPECT_EQ(broken, 0);
  EXPECT_GT(settings, 10);
  EXPECT_GT(selections, 100);
  for (int y = 1; y <= lastTitleRow; ++y)
    for (int x = 1; x <= 80; ++x) EXPECT_EQ(At(x, y), (pc::Cell{' ', 0x47})) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Rows, SetupRobustness, ::testing::Values(25, 43, 50));

}  // namespace

}  // namespace zirbelot
