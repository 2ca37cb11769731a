// The 15-key buffer that every backend's keys go through, as the old
// keyboard's: an extended key counts as one key, keys beyond 15 are dropped.
#include "platform/keys/type_ahead.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/keyboard.h"
#include "platform/scripted/scripted_backend.h"

namespace {

using pc::Ext;
using pc::TypeAhead;

std::string TakeAll(TypeAhead& buffer) {
  std::string taken;
  while (buffer.HasKey()) taken += static_cast<char>(buffer.TakeKey());
  return taken;
}

TEST(TypeAhead, TheBufferHoldsFifteenKeysAndAnExtendedKeyCountsAsOne) {
  TypeAhead buffer;
  std::string held;
  for (int i = 0; i < TypeAhead::kKeys; ++i) {
    const std::string key = i % 2 == 0 ? Ext(0x48) : std::string(1, static_cast<char>('a' + i));
    EXPECT_TRUE(buffer.Keep(key)) << "key " << i;
    held += key;
  }
  EXPECT_FALSE(buffer.Keep("z"));
  EXPECT_FALSE(buffer.Keep(Ext(0x50)));
  EXPECT_EQ(TakeAll(buffer), held);
}

TEST(TypeAhead, TakingTheZeroOfAnExtendedKeyKeepsItsPlaceUntilTheScanCodeIsTaken) {
  TypeAhead buffer;
  for (int i = 0; i < TypeAhead::kKeys; ++i) buffer.Keep(Ext(0x4D));
  EXPECT_EQ(buffer.TakeKey(), 0);
  EXPECT_FALSE(buffer.Keep("x")) << "the extended key half taken still holds its place";
  EXPECT_EQ(buffer.TakeKey(), 0x4D);
  EXPECT_TRUE(buffer.Keep("x"));
}

// Looking away presses the pause key the game names, only while it names one
// and does not wait in a key read (where the key would end the wait).
TEST(TypeAhead, LookingAwayPressesThePauseKeyOfARound) {
  struct Case {
    uint8_t pauseKey;  // 0: none named
    bool readingKey;
    std::string pressed;
  };
  const Case cases[] = {{' ', false, " "}, {' ', true, ""}, {0, false, ""}};
  for (const Case& c : cases) {
    TypeAhead buffer;
    std::optional<pc::PauseKey> named;
    if (c.pauseKey != 0) named.emplace(c.pauseKey);
    pc::LookedAway(buffer, c.readingKey);
    EXPECT_EQ(TakeAll(buffer), c.pressed) << "pause key " << int(c.pauseKey) << ", reading " << c.readingKey;
  }
}

}  // namespace
