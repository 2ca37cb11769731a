// ZIRBELOT_LANG, checked with the other settings before anything is taken over.
#include "frame/language_setting.h"

#include <optional>

#include "platform/settings.h"
#include "state/texts.h"

namespace zirbelot {

void ChooseLanguage() {
  const char* value = pc::Setting("ZIRBELOT_LANG");
  std::optional<Language> language = LanguageNamed(value != nullptr ? value : "");
  if (!language) pc::Refuse("ZIRBELOT_LANG", "takes de or en");
  GameLanguage = *language;
}

}  // namespace zirbelot
