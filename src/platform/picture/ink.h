// The colours an attribute byte gives a cell: the PC's 16 colours, or the
// monochrome adapter's grey, bright and black with its underline.
#pragma once

#include <cstdint>

#include "platform/picture/picture.h"

namespace pc::picture {

struct Ink {
  Rgb fore, back;
  bool underline = false;  // the cell's last scan line in the foreground
};

// Colour: foreground bits 0-3, background bits 4-6, bit 7 blinks the
// foreground (off: it takes the background's colour).
// Mono, as mode 7: 00h/08h (and with blink) show nothing, 70h is reversed
// (black on grey), foreground 1 is underlined, bit 3 makes the foreground
// bright, every other background is black.
Ink InkFor(uint8_t attr, bool mono, bool blinkOn);

}  // namespace pc::picture
