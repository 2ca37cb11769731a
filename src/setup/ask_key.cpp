// Asking one steering key: the prompt in the command box, the keys that may
// steer a worm, and their normalisation.
#include <algorithm>
#include <iterator>

#include "frame/score_file.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "screen/key_names.h"
#include "screen/primitives.h"
#include "setup/command_box.h"
#include "setup/player_setup.h"

namespace {

constexpr LabelLine kPrompt[] = {
    {13, "∙∙ "_cp, "Taste drücken"_cp},
    {12, "", "                "},
    {11, "◄┘"_cp, " unverändert   "_cp},
    {10, "", "   lassen       "},
    {9, "", "                "},
    {8, "", "                "},
};

constexpr uint8_t kEnter = 0x0D;
constexpr uint8_t kEscape = 0x1B;
constexpr uint8_t kF2 = 0x3C;

// Ordinary keys (normalised) that may steer: , - . digits letters Ä Ö Ü ¢.
constexpr uint8_t kAcceptedSigns[] = {0x2C, 0x2D, 0x2E, 0x8E, 0x99, 0x9A, 0x9B};

bool Accepted(uint8_t code, bool extended) {
  if (extended) return code >= 0x47 && code <= 0x53;  // Home .. Delete, keypad - 5 +
  if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || code == kEnter) return true;
  return std::find(std::begin(kAcceptedSigns), std::end(kAcceptedSigns), code) != std::end(kAcceptedSigns);
}

// Waits for a key that may steer (or Enter); F2 switches the sound meanwhile,
// Escape ends the program, every other key is ignored.
void ReadSteeringKey(uint8_t& code, bool& extended) {
  for (;;) {
    ReadKeyPair(code, extended);
    if (extended && code == kF2) ToggleSound(true, true);
    if (!extended) code = NormaliseKey(code);
    if (!extended && code == kEscape) ExitProgram(0);
    if (Accepted(code, extended)) return;
  }
}

}  // namespace

void AskKey(uint8_t& code, bool& extended, uint8_t colour) {
  const uint8_t x = pc::WhereX(), y = pc::WhereY();
  WriteLabelLines(kPrompt);
  pc::GotoXY(x, y);
  pc::TextColor(15);
  pc::TextBackground(1);
  ShowKeyName(code, extended);
  uint8_t key;
  bool keyExtended;
  ReadSteeringKey(key, keyExtended);
  if (keyExtended || key != kEnter) {
    code = key;
    extended = keyExtended;
  }
  pc::GotoXY(x, y);
  pc::TextColor(colour);
  pc::TextBackground(1);
  ShowKeyName(code, extended);
  pc::TextColor(15);
}
