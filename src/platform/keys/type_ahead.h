// platform/keys/       the keyboard buffer every backend fills.
//
// The keyboard buffer of the old PC, shared by the backends: it holds 15 keys,
// an extended key (0 and its scan code) counting as one; keys that come while
// it is full are dropped, so a paste or a held key cannot pile up a backlog
// that drives the game.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

namespace pc {

class TypeAhead {
 public:
  static constexpr int kKeys = 15;

  // One key: one byte, or 0 and a scan code. Dropped when the buffer is full;
  // true when it was kept.
  bool Keep(std::string_view key);
  bool HasKey() const { return !bytes_.empty(); }
  // The bytes held.
  std::size_t Size() const { return bytes_.size(); }
  // The next byte; the buffer must not be empty.
  uint8_t TakeKey();

 private:
  std::deque<uint8_t> bytes_;
  int keys_ = 0;             // whole keys in bytes_
  bool midExtended_ = false;  // the 0 of an extended key was taken, its scan code not
};

// The player looks away (a hidden page, a window minimised or left for
// another): during a round the game's pause key is pressed for them, into
// the buffer, so a record holds it as a key. A game that waits in a key read
// stands still already and gets none (it would go on at that key).
void LookedAway(TypeAhead& keys, bool readingKey);

}  // namespace pc
