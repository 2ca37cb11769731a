// Fuzz target: the terminal key decoder takes any bytes without a fault, never
// claims more input than it got, always makes progress on a final input, and
// hands out only whole keys (an extended key's 0 is always followed by a scan
// code of the old keyboard).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/terminal/key_decoder.h"

namespace {

void CheckKeys(const std::string& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] != '\0') continue;
    if (i + 1 >= keys.size()) std::abort();
    auto scan = static_cast<uint8_t>(keys[++i]);
    if (scan < 0x3B || scan > 0x53) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  for (bool final : {false, true}) {
    auto d = pc::term::DecodeKeys(input, final);
    if (d.used > input.size()) std::abort();
    if (final && size > 0 && d.used == 0) std::abort();
    CheckKeys(d.keys);
  }
  // Fed in two pieces, the input gives the same keys as at once.
  std::size_t half = size / 2;
  auto first = pc::term::DecodeKeys(input.substr(0, half), false);
  auto rest = pc::term::DecodeKeys(input.substr(first.used), true);
  auto whole = pc::term::DecodeKeys(input, true);
  if (first.keys + rest.keys != whole.keys) std::abort();
  return 0;
}
