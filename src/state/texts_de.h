// The game's texts in German, its own language.
#pragma once

#include "state/texts.h"

namespace zirbelot {

const TextTable& GermanTexts();

}  // namespace zirbelot
