// The maker-line check. The checksum is kept as a number of its own and the
// notice in encoded form, so that neither can be found and changed in the
// program file by searching for the maker line's text.
#include "frame/maker_line.h"

#include "platform/console.h"
#include "platform/program.h"
#include "state/encoded_text.h"
#include "state/state.h"
#include "state/texts.h"

namespace zirbelot {

namespace {

constexpr uint32_t kMakerLineChecksum = 0x97F80AA0u;
static_assert(TextChecksum(kMakerLine) == kMakerLineChecksum);

}  // namespace

void VerifyMakerLine() {
  if (TextChecksum(MakerLine.View()) == kMakerLineChecksum) return;
  pc::Write(Decode(Text(TextId::DamageNotice)));
  pc::LineBreak();
  pc::LineBreak();
  pc::Halt(kExitDamaged);
}

}  // namespace zirbelot
