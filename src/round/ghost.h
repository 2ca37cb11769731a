// The roaming ghost.
#pragma once

namespace zirbelot {

void StepGhost();

}  // namespace zirbelot
