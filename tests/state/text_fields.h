// The field each text fills on the screen, the same in every language: the
// room a translation must fit into.
#pragma once

#include <array>
#include <cstdint>

#include "state/texts.h"

namespace zirbelot {

// How a text fills its field: it may be shorter (UpTo); it must fill it
// exactly because it overwrites another text there (Exact); or it fills it
// exactly with its words in the middle (Centred).
enum class Fill : uint8_t { UpTo, Exact, Centred };

struct TextField {
  uint8_t width;
  Fill fill;
};

struct FieldEntry {
  TextId id;
  TextField field;
};

// A line written at the cursor on the 80-column screen, without wrapping.
constexpr TextField kLine{79, Fill::UpTo};

// Widths are those of the German texts where another text or a mark follows
// at a fixed column or where the text overwrites another one; elsewhere they
// reach to the inner edge of the box the text is written into.
constexpr std::array<FieldEntry, kTextCount> kFields = {{
    {TextId::HelpRule, kLine},
    {TextId::HelpDefault, kLine},
    {TextId::HelpDefaultNote, kLine},
    {TextId::HelpText, kLine},
    {TextId::HelpTextNote, kLine},
    {TextId::HelpMono, kLine},
    {TextId::HelpMonoNote, kLine},
    {TextId::HelpRows, kLine},
    {TextId::HelpRowsNote, kLine},
    {TextId::HelpLanguage, kLine},
    {TextId::WrongParameter, kLine},
    {TextId::DamageNotice, kLine},
    {TextId::FarewellTitle, kLine},
    {TextId::Farewell, kLine},
    {TextId::AbnormalEnd, kLine},
    {TextId::DataFileFault, kLine},
    {TextId::NotSavedNote, kLine},
    {TextId::FileFaultNote, kLine},
    {TextId::ReasonUntrustedLink, kLine},
    {TextId::ReasonNotRegular, kLine},
    {TextId::ReasonIsDirectory, kLine},
    {TextId::ReasonDenied, kLine},
    {TextId::ReasonReadOnly, kLine},
    {TextId::ReasonNoSpace, kLine},
    {TextId::ReasonTooLarge, kLine},
    {TextId::ReasonNotFound, kLine},
    {TextId::ReasonLinkLoop, kLine},
    {TextId::ReasonLocked, kLine},
    {TextId::ReasonInputOutput, kLine},
    {TextId::FileError, {24, Fill::UpTo}},  // columns 27..55 with a code of up to five digits
    {TextId::FileErrorFix, {29, Fill::UpTo}},
    {TextId::FileErrorAnyKey, {27, Fill::UpTo}},
    {TextId::FileErrorQuit, {29, Fill::UpTo}},
    {TextId::TitleNotice, {13, Fill::Exact}},
    {TextId::SoundLabel, {7, Fill::Exact}},  // the sound mark follows
    {TextId::Information, {18, Fill::UpTo}},
    {TextId::SpaceKeyLabel, {3, Fill::Exact}},
    {TextId::SoundCommand, {15, Fill::UpTo}},  // columns 44..58
    {TextId::BossCommand, {15, Fill::UpTo}},
    {TextId::PauseCommand, {15, Fill::UpTo}},
    {TextId::QuitCommand, {15, Fill::UpTo}},
    {TextId::PanelComputer, {15, Fill::Exact}},  // the name field
    {TextId::PanelNone, {15, Fill::Exact}},
    {TextId::HelpTypeName, {13, Fill::Exact}},  // the help lines and the key prompt overwrite each other
    {TextId::HelpSwitchKind, {12, Fill::Exact}},
    {TextId::HelpSwitchKindMore, {16, Fill::Exact}},
    {TextId::HelpAssignKeys, {13, Fill::Exact}},
    {TextId::HelpMove, {13, Fill::Exact}},
    {TextId::AskPressKey, {13, Fill::Exact}},
    {TextId::AskKeepKey, {15, Fill::Exact}},
    {TextId::AskKeepKeyMore, {16, Fill::Exact}},
    {TextId::PadLinePad, {5, Fill::UpTo}},  // "Pad 1 ► Wurm 2": three seats fit under the panels
    {TextId::PadLineWorm, {6, Fill::UpTo}},
    {TextId::PadLineNobody, {9, Fill::UpTo}},
    {TextId::KeyHome, {3, Fill::Exact}},
    {TextId::KeyUp, {3, Fill::Exact}},
    {TextId::KeyPageUp, {3, Fill::Exact}},
    {TextId::KeyLeft, {3, Fill::Exact}},
    {TextId::KeyRight, {3, Fill::Exact}},
    {TextId::KeyEnd, {3, Fill::Exact}},
    {TextId::KeyDown, {3, Fill::Exact}},
    {TextId::KeyPageDown, {3, Fill::Exact}},
    {TextId::KeyInsert, {3, Fill::Exact}},
    {TextId::KeyDelete, {3, Fill::Exact}},
    {TextId::LevelName1, {22, Fill::Exact}},
    {TextId::LevelName2, {22, Fill::Exact}},
    {TextId::LevelName3, {22, Fill::Exact}},
    {TextId::LevelName4, {22, Fill::Exact}},
    {TextId::LevelName5, {22, Fill::Exact}},
    {TextId::LevelName6, {22, Fill::Exact}},
    {TextId::LevelName7, {22, Fill::Exact}},
    {TextId::LevelName8, {22, Fill::Exact}},
    {TextId::LevelName9, {22, Fill::Exact}},
    {TextId::LevelName10, {22, Fill::Exact}},
    {TextId::Computer, {13, Fill::UpTo}},  // a day's best name is it, a blank and a digit
    {TextId::LevelLabel, {6, Fill::UpTo}},
    {TextId::ReadyCountdown, {17, Fill::Centred}},  // the three overwrite each other
    {TextId::SteadyCountdown, {17, Fill::Centred}},
    {TextId::GoCountdown, {17, Fill::Centred}},
    {TextId::PauseTitle, {14, Fill::Centred}},  // the pause box's texts stand in its middle
    {TextId::CaughtHope, {27, Fill::Centred}},
    {TextId::CaughtNot, {10, Fill::Centred}},
    {TextId::PlayOn, {14, Fill::Centred}},
    {TextId::PressAnyKey, {24, Fill::Centred}},
    {TextId::AfterRoundPrompt, {24, Fill::UpTo}},  // columns 29..52
    {TextId::ResultsTitle, {75, Fill::UpTo}},      // columns 4..78
    {TextId::WinnersHeading, {36, Fill::UpTo}},    // columns 4..39
    {TextId::RankingHeading, {36, Fill::UpTo}},
    {TextId::DayBestHeading, {36, Fill::UpTo}},
    // The honour list's heading, columns 44..78: the three pieces, the level's
    // digit and ":" together.
    {TextId::HonourEternal, {10, Fill::UpTo}},
    {TextId::HonourSingle, {7, Fill::UpTo}},
    {TextId::HonourList, {16, Fill::UpTo}},
    {TextId::SizeNeeds, kLine},  // the notice is centred on any terminal
    {TextId::SizeHas, kLine},
    {TextId::SizeEnlarge, kLine},
}};

static_assert(InIdOrder(kFields), "every text has one field, in the order of TextId");


// The field of a text on the screen.
inline TextField FieldOf(TextId id) { return kFields[static_cast<std::size_t>(id)].field; }

}  // namespace zirbelot
