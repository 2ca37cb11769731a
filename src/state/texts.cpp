// The choice of a language's table.
#include "state/texts.h"

#include "state/texts_de.h"
#include "state/texts_en.h"

namespace zirbelot {

std::string_view TextIn(Language language, TextId id) {
  const TextTable& table = language == Language::English ? EnglishTexts() : GermanTexts();
  // The id's value is the index and the entry's own id is not checked, so both tables must keep
  // the order of TextId.
  return table[static_cast<std::size_t>(id)].text;
}

TextId LevelNameId(int level) {
  // Needs the ten names consecutive in TextId: level 10 gives LevelName1 + 9, LevelName10.
  return static_cast<TextId>(static_cast<int>(TextId::LevelName1) + level - 1);
}

std::optional<Language> LanguageNamed(std::string_view setting) {
  if (setting.empty() || setting == "de") return Language::German;
  if (setting == "en") return Language::English;
  // The match is exact, so "EN" ends here too.
  return std::nullopt;
}

std::string_view LanguageName(Language language) { return language == Language::English ? "en" : "de"; }

}  // namespace zirbelot
