// Key names for the setup screens and the normalisation of ordinary keys.
#include "screen/key_names.h"

void ShowKeyName(uint8_t, bool) {}  // Not built yet.

uint8_t NormaliseKey(uint8_t code) {
  if (code >= 'a' && code <= 'z') return static_cast<uint8_t>(code - 'a' + 'A');
  switch (code) {
    case 0x84: return 0x8E;  // ä → Ä
    case 0x94: return 0x99;  // ö → Ö
    case 0x81: return 0x9A;  // ü → Ü
    case 0x3B: return 0x2C;  // ; → ,
    case 0x3A: return 0x2E;  // : → .
    case 0x5F: return 0x2D;  // _ → -
    default: return code;
  }
}
