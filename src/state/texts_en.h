// The game's texts in English, chosen with ZIRBELOT_LANG=en.
#pragma once

#include "state/texts.h"

namespace zirbelot {

const TextTable& EnglishTexts();

}  // namespace zirbelot
