// Building a level: frame, walls, start cells, items, chances and pace.
#pragma once

#include <cstdint>

namespace zirbelot {

void BuildLevel(uint8_t level);

}  // namespace zirbelot
