// Asking one steering key: the prompt in the command box, the keys that may
// steer a worm, and their normalisation.
#include "setup/ask_key.h"

#include <algorithm>
#include <iterator>

#include "data_file/exit_program.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "screen/colours.h"
#include "screen/key_codes.h"
#include "screen/key_names.h"
#include "screen/primitives.h"
#include "setup/command_box.h"
#include "state/texts.h"

namespace zirbelot {

namespace {

// The question over the help lines: press a key, or Enter to keep the old one.
void WritePrompt() {
  const LabelLine lines[] = {
      {13, "∙∙ "_cp, Text(TextId::AskPressKey)},
      {12, "", "                "},
      {11, "◄┘"_cp, Text(TextId::AskKeepKey)},
      {10, "", Text(TextId::AskKeepKeyMore)},
      {9, "", "                "},
      {8, "", "                "},
  };
  WriteLabelLines(lines);
}


// Ordinary keys (normalised) that may steer: , - . digits letters Ä Ö Ü ¢.
constexpr uint8_t kAcceptedSigns[] = {0x2C, 0x2D, 0x2E, 0x8E, 0x99, 0x9A, 0x9B};

bool Accepted(uint8_t code, bool extended) {
  if (extended) return code >= key::Home && code <= key::Delete;  // with the keypad's - 5 +
  if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || code == key::Enter) return true;
  return std::find(std::begin(kAcceptedSigns), std::end(kAcceptedSigns), code) != std::end(kAcceptedSigns);
}

// Waits for a key that may steer (or Enter); F2 switches the sound meanwhile,
// Escape ends the program, every other key is ignored.
Key ReadSteeringKey() {
  for (;;) {
    Key k = ReadKeyPair();
    if (k.IsExtended(key::F2)) ToggleSound(true, true);
    if (!k.extended) k.code = NormaliseKey(k.code);
    if (k.IsPlain(key::Escape)) ExitProgram(0);
    if (Accepted(k.code, k.extended)) return k;
  }
}

}  // namespace

void AskKey(uint8_t& code, bool& extended, uint8_t colour) {
  const uint8_t x = pc::WhereX(), y = pc::WhereY();
  WritePrompt();
  pc::GotoXY(x, y);
  pc::TextColor(colour::White);
  pc::TextBackground(colour::Blue);
  ShowKeyName(code, extended);
  const Key answer = ReadSteeringKey();
  if (!answer.IsPlain(key::Enter)) {  // Enter leaves the key as it was
    code = answer.code;
    extended = answer.extended;
  }
  pc::GotoXY(x, y);
  pc::TextColor(colour);
  pc::TextBackground(colour::Blue);
  ShowKeyName(code, extended);
  pc::TextColor(colour::White);
}

}  // namespace zirbelot
