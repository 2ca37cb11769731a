// What a replay that follows a live game stream asks of the stream: more of
// the record as it comes, whether the replay is behind the host's present
// (then it catches up without delays, sound or pictures), and a way back for
// the keys of a guest who plays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pc::rec {

class LiveSource {
 public:
  virtual ~LiveSource() = default;
  // Appends what has come of the record, without waiting; false once the
  // stream has ended and nothing more will come.
  virtual bool Take(std::vector<uint8_t>& record) = 0;
  // Waits a few milliseconds at most for more to come.
  virtual void Wait() = 0;
  // Whether a replay that has read `position` bytes of the record is behind
  // the host's game: in the evening so far, or more than a present or two
  // behind. Looks at what has come meanwhile, without waiting.
  virtual bool Behind(std::size_t position) = 0;
  // One key the guest pressed (a byte, or 0 and a scan code), for the host.
  virtual void Key(std::string_view key) = 0;
};

}  // namespace pc::rec
