// The game's texts in its two languages. The code asks for a text by its
// name; each language keeps its texts in one table of its own (texts_de.cpp,
// texts_en.cpp), and every text has a field: the place on the screen that
// every language's text must fit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zirbelot {

enum class Language : uint8_t { German, English };

enum class TextId : uint8_t {
  // The command line: help, wrong parameter, the damage notice, the farewell.
  HelpRule,
  HelpDefault,
  HelpDefaultNote,
  HelpText,
  HelpTextNote,
  HelpMono,
  HelpMonoNote,
  HelpRows,
  HelpRowsNote,
  HelpLanguage,
  WrongParameter,
  DamageNotice,  // kept encoded (EncodedText), so that it cannot be found in the program file
  FarewellTitle,
  Farewell,
  AbnormalEnd,
  DataFileFault,
  // The line on stderr after a failure of the data file: {} stands for its
  // path, then for the reason, one of those that follow.
  NotSavedNote,
  FileFaultNote,
  ReasonUntrustedLink,
  ReasonNotRegular,
  ReasonIsDirectory,
  ReasonDenied,
  ReasonReadOnly,
  ReasonNoSpace,
  ReasonTooLarge,
  ReasonNotFound,
  ReasonLinkLoop,
  ReasonLocked,
  ReasonInputOutput,
  // The file-error box.
  FileError,  // followed by the code
  FileErrorFix,
  FileErrorAnyKey,
  FileErrorQuit,
  // The title line and the setup screens.
  TitleNotice,
  SoundLabel,
  Information,
  SpaceKeyLabel,
  SoundCommand,
  BossCommand,
  PauseCommand,
  QuitCommand,
  PanelComputer,
  PanelNone,
  HelpTypeName,
  HelpSwitchKind,
  HelpSwitchKindMore,
  HelpAssignKeys,
  HelpMove,
  AskPressKey,
  AskKeepKey,
  AskKeepKeyMore,
  // The line under the settings that shows which pad steers which worm.
  PadLinePad,
  PadLineWorm,
  PadLineNobody,
  // The names of the extended keys that have one.
  KeyHome,
  KeyUp,
  KeyPageUp,
  KeyLeft,
  KeyRight,
  KeyEnd,
  KeyDown,
  KeyPageDown,
  KeyInsert,
  KeyDelete,
  // The ten level names, each two halves of 11 characters.
  LevelName1,
  LevelName2,
  LevelName3,
  LevelName4,
  LevelName5,
  LevelName6,
  LevelName7,
  LevelName8,
  LevelName9,
  LevelName10,
  // The round.
  Computer,  // a computer worm's label and standings name
  LevelLabel,
  ReadyCountdown,
  SteadyCountdown,
  GoCountdown,
  PauseTitle,
  CaughtHope,
  CaughtNot,
  PlayOn,
  PressAnyKey,
  AfterRoundPrompt,
  // The results.
  ResultsTitle,
  WinnersHeading,
  RankingHeading,
  DayBestHeading,
  HonourEternal,
  HonourSingle,
  HonourList,  // followed by the level and ":"
  // The notice while the terminal is too small; {} stands for a size.
  SizeNeeds,
  SizeHas,
  SizeEnlarge,
  Count
};

inline constexpr std::size_t kTextCount = static_cast<std::size_t>(TextId::Count);

struct TextEntry {
  TextId id;
  std::string_view text;
};

using TextTable = std::array<TextEntry, kTextCount>;

// True when the table holds one entry for every text, in the order of TextId.
template <typename Entry>
consteval bool InIdOrder(const std::array<Entry, kTextCount>& table) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (static_cast<std::size_t>(table[i].id) != i) return false;
  return true;
}

// The language of the game's texts, chosen once at start.
inline Language GameLanguage = Language::German;

std::string_view TextIn(Language language, TextId id);
inline std::string_view Text(TextId id) { return TextIn(GameLanguage, id); }

// The level name of level 1..10.
TextId LevelNameId(int level);

// The language a setting names: empty or "de" German, "en" English; nothing
// for any other value.
std::optional<Language> LanguageNamed(std::string_view setting);
// The name of a language as the setting takes it: "de" or "en".
std::string_view LanguageName(Language language);

}  // namespace zirbelot
