// The ring between the game thread and the audio callback: order kept across
// threads, a full ring refuses, an empty one yields nothing.
#include <gtest/gtest.h>

#include <thread>

#include "platform/audio/tone_queue.h"

namespace {

TEST(ToneQueue, FullRingRefusesAndEmptyRingYieldsNothing) {
  pc::ToneQueue queue;
  pc::StampedTone change;
  EXPECT_FALSE(queue.Pop(change));
  for (size_t i = 0; i < pc::ToneQueue::kCapacity; ++i) ASSERT_TRUE(queue.Push({static_cast<int64_t>(i), 1}));
  EXPECT_FALSE(queue.Push({-1, 1}));
  ASSERT_TRUE(queue.Pop(change));
  EXPECT_EQ(change.at_ns, 0);
  EXPECT_TRUE(queue.Push({-1, 1}));
}

TEST(ToneQueue, ChangesArriveInOrderAcrossThreads) {
  constexpr int64_t kCount = 200000;
  pc::ToneQueue queue;
  std::thread writer([&] {
    for (int64_t i = 0; i < kCount;)
      if (queue.Push({i, static_cast<uint16_t>(i)})) ++i;
  });
  int64_t expected = 0;
  pc::StampedTone change;
  while (expected < kCount) {
    if (!queue.Pop(change)) continue;
    ASSERT_EQ(change.at_ns, expected);
    ASSERT_EQ(change.hz, static_cast<uint16_t>(expected));
    ++expected;
  }
  writer.join();
}

}  // namespace
