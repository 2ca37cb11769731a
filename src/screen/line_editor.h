// The line editor for the worms' names and the refusal beep of the setup screens.
#pragma once

#include <cstdint>

#include "screen/key.h"
#include "state/short_string.h"

namespace zirbelot {

using EditText = ShortString<255>;

// Edits `text` at the cursor in a field of maxLength columns until a key ends
// the editing; returns that key (its code is never 0).
Key EditLine(EditText& text, uint8_t minLength, uint8_t maxLength);

// 1000 Hz for ScaledDelay(20) when the sound is on; nothing at all otherwise.
void RefusalBeep();

}  // namespace zirbelot
