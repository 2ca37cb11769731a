// Building a level: frame, walls, start cells, items, chances and pace.
#pragma once

#include <cstdint>

void BuildLevel(uint8_t level);
