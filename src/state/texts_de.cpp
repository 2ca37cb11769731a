// The game's texts in German, its own language.
#include "state/texts_de.h"

#include "platform/cp437.h"
#include "state/encoded_text.h"
#include "state/version.h"

namespace zirbelot {

namespace {

// Builds the German wording as a compile-time table with an entry for each TextId and hands it out
// by reference. Texts with characters beyond ASCII pass through _cp, which turns each character
// into a single code page 437 byte, so that length in bytes equals width on the screen. The damage
// notice takes a longer way: its plain form goes through Encode first, and the table takes the
// View of the result. An assertion checks the order of the finished table during compilation, and
// nothing here changes at run time.
constexpr std::string_view kDamagePlain = "ZIRBELOT ist beschädigt und wird beendet."_cp;
// The size is a template argument and has to be a compile-time constant, which is why the plain
// text is constexpr too. It counts bytes after _cp: the ä is one byte, so this sentence gives 41,
// where UTF-8 would give 42. Taking it from the string keeps both in step when the wording
// changes.
constexpr auto kDamage = Encode<kDamagePlain.size()>(kDamagePlain);

// Spaces inside the strings are layout. A level name is two halves of 11 characters run together,
// so "Der Tod ist" and "schnell!   " meet without a space and make 22; adding one would shift the
// second half. The three countdown texts are 17 wide each, and the key names from KeyHome to
// KeyDelete are 3. An entry with an umlaut, arrow or block needs _cp: "Bd↑" is 3 bytes with it but
// 5 in UTF-8. FileError ends in a space because the error number follows it, as in "DATEIFEHLER
// 5". The tests compare several of these texts literally.
constexpr TextTable kGerman = {{
    {TextId::HelpRule, "------------------------------------------------------"},
    {TextId::HelpDefault, " Ohne Parameter  : Optimale Ausnutzung Ihres Systems"},
    {TextId::HelpDefaultNote, "                   (VGA empfohlen)"},
    {TextId::HelpText, " Parameter /TEXT : Im Textmodus starten"},
    {TextId::HelpTextNote, "                   (unabhängig von der Grafikkarte)"_cp},
    {TextId::HelpMono, "           /MONO : Monochrom-Textbildschirm verwenden"},
    {TextId::HelpMonoNote, "                   (nicht zu empfehlen)"},
    {TextId::HelpRows, "             /43 : Höchstens 43 Zeilen verwenden"_cp},
    {TextId::HelpRowsNote, "                   (sonst wie ohne Parameter)"},
    {TextId::HelpLanguage, " ZIRBELOT_LANG=en: Texte auf Englisch"},
    {TextId::WrongParameter, "Falscher Parameter!"},
    {TextId::DamageNotice, kDamage.View()},
    {TextId::FarewellTitle, "☺ ZIRBELOT ☺"_cp},
    {TextId::Farewell, "Bis bald - auf eine neue heiße ZIRBELOT-Runde!"_cp},
    {TextId::AbnormalEnd, "Abnormaler Programmabbruch!"},
    {TextId::DataFileFault, "Fehler mit ZIRBELOT.DAT"},
    {TextId::NotSavedNote, "{} nicht gesichert: {}"},
    {TextId::FileFaultNote, "Fehler mit {}: {}"},
    {TextId::ReasonUntrustedLink, "Link eines anderen Benutzers, ihm wird nicht gefolgt"},
    {TextId::ReasonNotRegular, "Keine gewöhnliche Datei"_cp},
    {TextId::ReasonIsDirectory, "Ein Verzeichnis, keine Datei"},
    {TextId::ReasonDenied, "Zugriff verweigert"},
    {TextId::ReasonReadOnly, "Dateisystem nur lesbar"},
    {TextId::ReasonNoSpace, "Kein Platz mehr auf dem Datenträger"_cp},
    {TextId::ReasonTooLarge, "Datei zu groß"_cp},
    {TextId::ReasonNotFound, "Datei oder Verzeichnis nicht gefunden"},
    {TextId::ReasonLinkLoop, "Zu viele Ebenen symbolischer Links"},
    {TextId::ReasonLocked, "Von einem anderen Spiel gesperrt"},
    {TextId::ReasonInputOutput, "Ein-/Ausgabefehler"},
    {TextId::FileError, "DATEIFEHLER "},
    {TextId::FileErrorFix, "■ Beheben, dann"_cp},
    {TextId::FileErrorAnyKey, "beliebige Taste"},
    {TextId::FileErrorQuit, "■ ESC: Ende"_cp},
    {TextId::TitleNotice, kVersionNotice},
    {TextId::SoundLabel, "Sound: "},
    {TextId::Information, "INFORMATIONEN:"},
    {TextId::SpaceKeyLabel, "[L]"},
    {TextId::SoundCommand, "Sound"},
    {TextId::BossCommand, "Chef  (Spiel)"},
    {TextId::PauseCommand, "Pause (Spiel)"},
    {TextId::QuitCommand, "Beenden"},
    {TextId::PanelComputer, "►  COMPUTER   ◄"_cp},
    {TextId::PanelNone, "►   KEINER    ◄"_cp},
    {TextId::HelpTypeName, "Namen eingeb."},
    {TextId::HelpSwitchKind, "Spieler     "},
    {TextId::HelpSwitchKindMore, "   umschalten   "},
    {TextId::HelpAssignKeys, "Tasten beleg."},
    {TextId::HelpMove, "Ab/auf       "},
    {TextId::AskPressKey, "Taste drücken"_cp},
    {TextId::AskKeepKey, " unverändert   "_cp},
    {TextId::AskKeepKeyMore, "   lassen       "},
    {TextId::PadLinePad, "Pad"},
    {TextId::PadLineWorm, "Wurm"},
    {TextId::PadLineNobody, "kein Wurm"},
    {TextId::KeyHome, "Po1"},
    {TextId::KeyUp, " ↑ "_cp},
    {TextId::KeyPageUp, "Bd↑"_cp},
    {TextId::KeyLeft, " ← "_cp},
    {TextId::KeyRight, " → "_cp},
    {TextId::KeyEnd, "End"},
    {TextId::KeyDown, " ↓ "_cp},
    {TextId::KeyPageDown, "Bd↓"_cp},
    {TextId::KeyInsert, "Ein"},
    {TextId::KeyDelete, "Ent"},
    {TextId::LevelName1, "Der Grund- legende.   "},
    {TextId::LevelName2, "Fressen!   Fressen!   "},
    {TextId::LevelName3, "Ist ja zum Auflösen!  "_cp},
    {TextId::LevelName4, "Geister-   fahrer (!) "},
    {TextId::LevelName5, "Der Tod istschnell!   "},
    {TextId::LevelName6, "Teleport   zum Beamen!"},
    {TextId::LevelName7, "Schneller..           "},
    {TextId::LevelName8, "Noch       schneller.."},
    {TextId::LevelName9, "Das Ende   der Welt!  "},
    {TextId::LevelName10, "Laß dich   überraschen"_cp},
    {TextId::Computer, "COMPUTER"},
    {TextId::LevelLabel, "Level "},
    {TextId::ReadyCountdown, "Auf die Plätze..."_cp},
    {TextId::SteadyCountdown, "    Fertig...    "},
    {TextId::GoCountdown, "      LOS!!      "},
    {TextId::PauseTitle, "☺ SPIELPAUSE ☺"_cp},
    {TextId::CaughtHope, "ICH HOFFE, SIE WURDEN NICHT"},
    {TextId::CaughtNot, "ERWISCHT!!"},
    {TextId::PlayOn, "Weiterspielen:"},
    {TextId::PressAnyKey, "Beliebige Taste drücken!"_cp},
    {TextId::AfterRoundPrompt, "F4 / Beliebige Taste..."},
    {TextId::ResultsTitle, "E H R U N G E N ,  P L Ä T Z E ,  P U N K T E   U N D   T A B E L L E N !"_cp},
    {TextId::WinnersHeading, "SIEGER & VERLIERER DES SPIELES:"},
    {TextId::RankingHeading, "DIE HACK-(RANG-)ORDNUNG:"},
    {TextId::DayBestHeading, "DIE WÜRMER DES TAGES:"_cp},
    {TextId::HonourEternal, "DIE EWIGE "},
    {TextId::HonourSingle, "SINGLE-"},
    {TextId::HonourList, "EHRENLISTE NR."},
    {TextId::SizeNeeds, "ZIRBELOT braucht ein Terminal mit {} Zeichen,"},
    {TextId::SizeHas, "dieses hat {}."},
    {TextId::SizeEnlarge, "Bitte vergrößern Sie es."_cp},
}};
// Stops the build when the entries and the enumeration disagree, for instance after two lines were
// swapped. A new TextId therefore needs its line at the matching place here and in the English
// table as well. The check can run in the compiler only because the whole table is constexpr,
// including the encoded damage notice.
static_assert(InIdOrder(kGerman), "every German text once, in the order of TextId");

}  // namespace

// The table has static storage, so the reference stays valid for the whole run and callers can
// keep it without copying. Being a compile-time constant, it is also ready before any dynamic
// initialization, whatever the order of the source files.
const TextTable& GermanTexts() { return kGerman; }

}  // namespace zirbelot
