// The keyboard buffer: whether a key is waiting, and one byte of it. An
// extended key arrives as two bytes, 0 and then its scan code.
#pragma once

#include <cstdint>

namespace pc {

bool KeyPressed();
uint8_t ReadKey();

}  // namespace pc
