// The maker-line check. The checksum is kept as a number of its own and the
// notice in encoded form, so that neither can be found and changed in the
// program file by searching for the maker line's text.
#include "frame/maker_line.h"

#include <array>
#include <string>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/program.h"
#include "state/state.h"

namespace zirbelot {

namespace {

constexpr uint32_t kMakerLineChecksum = 0x97F80AA0u;
static_assert(TextChecksum(kMakerLine) == kMakerLineChecksum);

constexpr uint8_t kNoticeKey = 0x5A;

template <std::size_t N>
struct EncodedText {
  std::array<uint8_t, N> bytes{};
};

template <std::size_t N>
consteval EncodedText<N> Encode(std::string_view text) {
  EncodedText<N> out;
  for (std::size_t i = 0; i < N; ++i) out.bytes[i] = static_cast<uint8_t>(text[i]) ^ kNoticeKey;
  return out;
}

constexpr std::string_view kNoticePlain = "ZIRBELOT ist beschädigt und wird beendet."_cp;
constexpr auto kNotice = Encode<kNoticePlain.size()>(kNoticePlain);

std::string DecodedNotice() {
  std::string text;
  for (uint8_t b : kNotice.bytes) text += static_cast<char>(b ^ kNoticeKey);
  return text;
}

}  // namespace

void VerifyMakerLine() {
  if (TextChecksum(MakerLine.View()) == kMakerLineChecksum) return;
  pc::Write(DecodedNotice());
  pc::LineBreak();
  pc::LineBreak();
  pc::Halt(kExitDamaged);
}

}  // namespace zirbelot
