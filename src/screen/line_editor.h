// The line editor for the worms' names and the refusal beep of the setup screens.
#pragma once

#include <cstdint>

#include "state/short_string.h"

namespace zirbelot {

using EditText = ShortString<255>;

// Edits `text` at the cursor in a field of maxLength columns; returns when a key
// ends the editing, that key in `key` (never 0) and whether it was extended.
void EditLine(EditText& text, uint8_t& key, bool& extended, uint8_t minLength, uint8_t maxLength);

// 1000 Hz for ScaledDelay(20) when the sound is on; nothing at all otherwise.
void RefusalBeep();

}  // namespace zirbelot
