// The language of the game's texts, as ZIRBELOT_LANG chooses it.
#pragma once

namespace zirbelot {

// Sets GameLanguage from ZIRBELOT_LANG (de or no value: German, en: English);
// any other value throws BadSetting.
void ChooseLanguage();

}  // namespace zirbelot
