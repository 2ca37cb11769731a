// A fixed ring of stamped speaker changes between exactly one writer (the game
// thread) and one reader (the audio callback). Neither side ever waits or
// allocates: a full ring refuses the change, an empty one yields nothing.
#pragma once

#include "platform/machine/internals_only.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace pc {

// One change of the speaker: hz from at_ns on (monotonic clock), 0 = silence.
struct StampedTone {
  int64_t at_ns = 0;
  uint16_t hz = 0;
};

class ToneQueue {
 public:
  static constexpr size_t kCapacity = 4096;  // a power of two

  // Writer side. False when the ring is full.
  bool Push(const StampedTone& change) {
    const size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail - head_.load(std::memory_order_acquire) == kCapacity) return false;
    ring_[tail % kCapacity] = change;
    tail_.store(tail + 1, std::memory_order_release);
    return true;
  }

  // Either side: whether nothing waits to be read (at the time of asking).
  bool Empty() const { return head_.load(std::memory_order_acquire) == tail_.load(std::memory_order_acquire); }

  // Reader side. False when the ring is empty.
  bool Pop(StampedTone& change) {
    const size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return false;
    change = ring_[head % kCapacity];
    head_.store(head + 1, std::memory_order_release);
    return true;
  }

 private:
  std::array<StampedTone, kCapacity> ring_{};
  alignas(64) std::atomic<size_t> head_{0};  // next to read; written by the reader only
  alignas(64) std::atomic<size_t> tail_{0};  // next to write; written by the writer only
};

}  // namespace pc
