// Not built yet.
#include "screen/line_editor.h"

void EditLine(EditText&, uint8_t& key, bool& extended, uint8_t, uint8_t) { key = 13; extended = false; }
void RefusalBeep() {}
