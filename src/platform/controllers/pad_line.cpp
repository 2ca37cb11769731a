// The pads' line: its text, and the screen with it on top.
#include "platform/controllers/pad_line.h"

namespace pc::ctl {
namespace {

constexpr uint8_t kArrow = 0x10;        // ►
constexpr uint8_t kBlackOnGrey = 0x70;  // the settings screen's ground
constexpr char kSeparator[] = "   ";

}  // namespace

std::string PadLineText(const std::vector<int>& seats, const PadLineWords& words) {
  std::string line;
  for (int seat : seats) {
    if (!line.empty()) line += kSeparator;
    line += words.pad + ' ' + std::to_string(seat) + ' ' + static_cast<char>(kArrow) + ' ';
    const int worm = WormOfSeat(seat);
    line += worm == 0 ? words.nobody : words.worm + ' ' + std::to_string(worm);
  }
  return line;
}

const TextScreen& PadLineOverlay::Over(const TextScreen& model, const Pads& pads) {
  const std::optional<PadLine>& asked = CurrentPadLine();
  const bool due = pads.Any() && asked && asked->row >= 1 && asked->row <= model.Rows();
  std::string line = due ? PadLineText(pads.Seats(), asked->words) : std::string{};
  const int row = due ? asked->row : 0;
  if (model.Generation() == modelGeneration_ && line == line_ && row == row_) return shown_;
  modelGeneration_ = model.Generation();
  line_ = std::move(line);
  row_ = row;
  shown_.CopyFrom(model);
  const std::size_t room = TextScreen::kColumns - kColumn + 1;
  for (std::size_t i = 0; i < line_.size() && i < room; ++i)
    shown_.Poke(kColumn + static_cast<int>(i), row_, Cell{static_cast<uint8_t>(line_[i]), kBlackOnGrey});
  return shown_;
}

}  // namespace pc::ctl
