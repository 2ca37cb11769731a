// The texts of both languages: every German text has an English one, and each
// fits its field on the screen as the field says.
#include "state/texts.h"
#include "state/texts_de.h"
#include "state/texts_en.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "state/encoded_text.h"
#include "state/text_fields.h"

namespace zirbelot {

namespace {

std::string Shown(Language language, TextId id) {
  std::string_view text = TextIn(language, id);
  return id == TextId::DamageNotice ? Decode(text) : std::string(text);
}

std::size_t Leading(const std::string& s) { return s.find_first_not_of(' '); }
std::size_t Trailing(const std::string& s) { return s.size() - 1 - s.find_last_not_of(' '); }

// What is wrong with a text in its field, or nothing.
std::string Misfit(const std::string& text, TextField field) {
  if (text.size() > field.width) return "wider than its field of " + std::to_string(field.width);
  if (field.fill != Fill::UpTo && text.size() != field.width)
    return "does not fill its field of " + std::to_string(field.width);
  if (field.fill == Fill::Centred && text.find_first_not_of(' ') != std::string::npos) {
    std::size_t l = Leading(text), t = Trailing(text);
    if (l > t + 1 || t > l + 1) return "is not centred";
  }
  return {};
}

TEST(Texts, EveryTextFitsItsFieldInBothLanguages) {
  for (std::size_t i = 0; i < kTextCount; ++i) {
    const auto id = static_cast<TextId>(i);
    for (Language language : {Language::German, Language::English}) {
      std::string text = Shown(language, id);
      EXPECT_EQ(Misfit(text, FieldOf(id)), "")
          << (language == Language::German ? "German" : "English") << " text " << i << " \""
          << cp437::ToUtf8(text) << "\"";
    }
  }
}

TEST(Texts, EveryGermanTextHasAnEnglishOne) {
  for (std::size_t i = 0; i < kTextCount; ++i) {
    const auto id = static_cast<TextId>(i);
    EXPECT_EQ(GermanTexts()[i].id, id);
    EXPECT_EQ(EnglishTexts()[i].id, id);
    EXPECT_EQ(Shown(Language::German, id).empty(), Shown(Language::English, id).empty()) << "text " << i;
  }
}

// A level name is shown as two lines of 11 characters; the English name uses
// the second line where the German one does.
TEST(Texts, EveryLevelNameIsSplitAsTheGermanOne) {
  auto secondLineUsed = [](Language language, int level) {
    return Shown(language, LevelNameId(level)).substr(11).find_first_not_of(' ') != std::string::npos;
  };
  for (int level = 1; level <= 10; ++level)
    EXPECT_EQ(secondLineUsed(Language::English, level), secondLineUsed(Language::German, level)) << level;
}

// The honour list's heading with the single piece and level 9 stays inside
// its box (columns 44..78).
TEST(Texts, TheLongestHonourHeadingFitsItsBox) {
  for (Language language : {Language::German, Language::English}) {
    std::string heading = Shown(language, TextId::HonourEternal) + Shown(language, TextId::HonourSingle) +
                          Shown(language, TextId::HonourList) + "9:";
    EXPECT_LE(heading.size(), 35u) << heading;
  }
}

// Words of German that the English screens must not show.
TEST(Texts, TheEnglishKeyLabelsNameEnglishKeys) {
  EXPECT_EQ(TextIn(Language::English, TextId::SpaceKeyLabel), "Spc");
  EXPECT_EQ(std::string(TextIn(Language::English, TextId::BossCommand)).rfind("Boss", 0), 0u);
  for (TextId key : {TextId::KeyHome, TextId::KeyPageUp, TextId::KeyPageDown, TextId::KeyInsert,
                     TextId::KeyDelete})
    EXPECT_NE(TextIn(Language::English, key), TextIn(Language::German, key));
}

TEST(Texts, TheSettingNamesTheLanguage) {
  struct Case {
    std::string_view setting;
    std::optional<Language> language;
  };
  const Case cases[] = {
      {"", Language::German},  {"de", Language::German}, {"en", Language::English},
      {"EN", std::nullopt},    {"fr", std::nullopt},     {"de_DE", std::nullopt},
      {" en", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageNamed(c.setting), c.language) << c.setting;
}

}  // namespace

}  // namespace zirbelot
