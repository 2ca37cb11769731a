// Blocking delays in milliseconds and the time of day.
#pragma once

#include <cstdint>

#include "platform/backend.h"

namespace pc {

void Delay(uint16_t ms);
TimeOfDay GetTime();

}  // namespace pc
