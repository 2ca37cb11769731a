// What the game told of its worms' steering, kept in the machine.
#include "platform/steering.h"

#include <utility>

#include "platform/machine/machine.h"

namespace pc {

void TellSteering(const Steering& worms) { TheMachine().steering = worms; }
const Steering& CurrentSteering() { return TheMachine().steering; }

PadLineShown::PadLineShown(int row, PadLineWords words) { TheMachine().padLine = PadLine{row, std::move(words)}; }
PadLineShown::~PadLineShown() { TheMachine().padLine.reset(); }
const std::optional<PadLine>& CurrentPadLine() { return TheMachine().padLine; }

}  // namespace pc
