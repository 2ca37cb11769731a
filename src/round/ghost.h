// The roaming ghost.
#pragma once

void StepGhost();
