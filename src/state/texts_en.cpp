// The game's texts in English, chosen with ZIRBELOT_LANG=en. Each fits the
// field of its German counterpart; the level names keep the spirit of the
// German puns, split into two halves of 11 characters as those are.
#include "state/texts_en.h"

#include "platform/cp437.h"
#include "state/encoded_text.h"
#include "state/version.h"

namespace zirbelot {

namespace {

// Holds the English counterpart of the German table, under the same TextIds and in the same order,
// so that code asking for a text by its id need not know the language. Most strings are plain
// ASCII and go in as they are; _cp appears just where a face, block, triangle or arrow has to
// become one code page 437 byte. The damage notice is encoded during compilation and enters the
// table through its View. EnglishTexts gives out the constant table once the assertion has
// accepted its order.
constexpr std::string_view kDamagePlain = "ZIRBELOT is damaged and will now end.";
// This sentence is pure ASCII, so it needs no _cp and its 37 characters are 37 bytes. The encoded
// constant must stand before the table, whose initializer calls View on it at compile time.
constexpr auto kDamage = Encode<kDamagePlain.size()>(kDamagePlain);

// Many texts carry spaces to reach the German width. PressAnyKey has 14 characters with 5 spaces
// on either side, 24 in all like "Beliebige Taste drücken!"; CaughtHope is filled up to 27,
// CaughtNot to 10 and PlayOn to 14. Trimming them would change the width the German text has. The
// countdown texts are again 17 each, so that one drawn in the place of the last covers it fully.
// The placeholders keep the German order, because the same arguments fill both: in NotSavedNote
// the file comes first and the reason second, giving "ZIRBELOT.DAT not saved: FILE ERROR 101" for
// that name and code.
constexpr TextTable kEnglish = {{
    {TextId::HelpRule, "------------------------------------------------------"},
    {TextId::HelpDefault, " No parameter    : The best use of your system"},
    {TextId::HelpDefaultNote, "                   (VGA recommended)"},
    {TextId::HelpText, " Parameter /TEXT : Start in text mode"},
    {TextId::HelpTextNote, "                   (whatever the graphics card)"},
    {TextId::HelpMono, "           /MONO : Use a monochrome text screen"},
    {TextId::HelpMonoNote, "                   (not recommended)"},
    {TextId::HelpRows, "             /43 : Use at most 43 rows"},
    {TextId::HelpRowsNote, "                   (otherwise as without a parameter)"},
    {TextId::HelpLanguage, " ZIRBELOT_LANG=en: Texts in English (de: in German)"},
    {TextId::WrongParameter, "Wrong parameter!"},
    {TextId::DamageNotice, kDamage.View()},
    {TextId::FarewellTitle, "☺ ZIRBELOT ☺"_cp},
    {TextId::Farewell, "See you soon - for another hot round of ZIRBELOT!"},
    {TextId::AbnormalEnd, "Abnormal program end!"},
    {TextId::DataFileFault, "Error with ZIRBELOT.DAT"},
    {TextId::NotSavedNote, "{} not saved: {}"},
    {TextId::FileFaultNote, "Error with {}: {}"},
    {TextId::ReasonUntrustedLink, "A link of another user, which is not followed"},
    {TextId::ReasonNotRegular, "Not a regular file"},
    {TextId::ReasonIsDirectory, "A directory, not a file"},
    {TextId::ReasonDenied, "Permission denied"},
    {TextId::ReasonReadOnly, "Read-only file system"},
    {TextId::ReasonNoSpace, "No space left on the device"},
    {TextId::ReasonTooLarge, "File too large"},
    {TextId::ReasonNotFound, "No such file or directory"},
    {TextId::ReasonLinkLoop, "Too many levels of symbolic links"},
    {TextId::ReasonLocked, "Locked by another game"},
    {TextId::ReasonInputOutput, "Input/output error"},
    {TextId::FileError, "FILE ERROR "},
    {TextId::FileErrorFix, "■ Fix it, then"_cp},
    {TextId::FileErrorAnyKey, "press any key"},
    {TextId::FileErrorQuit, "■ ESC: quit"_cp},
    {TextId::TitleNotice, kVersionNotice},
    {TextId::SoundLabel, "Sound: "},
    {TextId::Information, "INFORMATION:"},
    {TextId::SpaceKeyLabel, "Spc"},
    {TextId::SoundCommand, "Sound"},
    {TextId::BossCommand, "Boss  (game)"},
    {TextId::PauseCommand, "Pause (game)"},
    {TextId::QuitCommand, "Quit"},
    {TextId::PanelComputer, "►  COMPUTER   ◄"_cp},
    {TextId::PanelNone, "►   NOBODY    ◄"_cp},
    {TextId::HelpTypeName, "Type a name  "},
    {TextId::HelpSwitchKind, "Change      "},
    {TextId::HelpSwitchKindMore, "   player kind  "},
    {TextId::HelpAssignKeys, "Assign keys  "},
    {TextId::HelpMove, "Down/up      "},
    {TextId::AskPressKey, "Press a key  "},
    {TextId::AskKeepKey, " leave it      "},
    {TextId::AskKeepKeyMore, "   unchanged    "},
    {TextId::PadLinePad, "Pad"},
    {TextId::PadLineWorm, "worm"},
    {TextId::PadLineNobody, "no worm"},
    {TextId::KeyHome, "Hom"},
    {TextId::KeyUp, " ↑ "_cp},
    {TextId::KeyPageUp, "Pg↑"_cp},
    {TextId::KeyLeft, " ← "_cp},
    {TextId::KeyRight, " → "_cp},
    {TextId::KeyEnd, "End"},
    {TextId::KeyDown, " ↓ "_cp},
    {TextId::KeyPageDown, "Pg↓"_cp},
    {TextId::KeyInsert, "Ins"},
    {TextId::KeyDelete, "Del"},
    {TextId::LevelName1, "Ground-    breaking.  "},
    {TextId::LevelName2, "Munch!     Munch!     "},
    {TextId::LevelName3, "Dissolving matters!   "},
    {TextId::LevelName4, "Ghost-     rider (!)  "},
    {TextId::LevelName5, "Death comesquickly!   "},
    {TextId::LevelName6, "Teleport:  beam me up!"},
    {TextId::LevelName7, "Faster..              "},
    {TextId::LevelName8, "Even       faster..   "},
    {TextId::LevelName9, "The end of the world! "},
    {TextId::LevelName10, "Let it be  a surprise!"},
    {TextId::Computer, "COMPUTER"},
    {TextId::LevelLabel, "Level "},
    {TextId::ReadyCountdown, " On your marks..."},
    {TextId::SteadyCountdown, "   Get set...    "},
    {TextId::GoCountdown, "      GO!!       "},
    {TextId::PauseTitle, "☺  PAUSED!   ☺"_cp},
    {TextId::CaughtHope, "   I HOPE YOU DIDN'T GET   "},
    {TextId::CaughtNot, " CAUGHT!! "},
    {TextId::PlayOn, " To play on:  "},
    {TextId::PressAnyKey, "     Press any key!     "},
    {TextId::AfterRoundPrompt, "F4 / Any key..."},
    {TextId::ResultsTitle, "H O N O U R S ,  P L A C E S ,  P O I N T S   A N D   T A B L E S !"},
    {TextId::WinnersHeading, "WINNERS & LOSERS OF THE GAME:"},
    {TextId::RankingHeading, "THE PECKING (RANKING) ORDER:"},
    {TextId::DayBestHeading, "THE WORMS OF THE DAY:"},
    {TextId::HonourEternal, "ALL-TIME "},
    {TextId::HonourSingle, "SINGLE "},
    {TextId::HonourList, "HONOUR ROLL NO."},
    {TextId::SizeNeeds, "ZIRBELOT needs a terminal of {},"},
    {TextId::SizeHas, "this one has {}."},
    {TextId::SizeEnlarge, "Please enlarge it."},
}};
// Each table has its own assertion, so a line added only to the German one cannot slip through:
// the build stops here until the English text exists at the same position. Widths are a separate
// matter from the order named in the message, so count the characters against the German entry
// when changing a padded text.
static_assert(InIdOrder(kEnglish), "every English text once, in the order of TextId");

}  // namespace

// Like its German twin this returns a reference to a constant that lives as long as the program,
// and it does no work at the call. Both tables exist side by side, so changing the language needs
// no loading or rebuilding; the exit tests switch GameLanguage several times within one run and
// get each note in the language then set.
const TextTable& EnglishTexts() { return kEnglish; }

}  // namespace zirbelot
