// The command-line parameter: what is accepted, the help text, the refusal.
#include <string>
#include <vector>

#include "frame/frame_test.h"
#include "platform/backend.h"
#include "state/texts.h"

namespace zirbelot {

namespace {

// Starts the game with different command-line arguments and compares exit code, terminal output
// and screen mode with what is expected. The table runs start-up alone through StartWith and gets
// -1 from ExitCodeOf when nothing ended the program; the later tests call Run and check the code
// it returns. The output must match to the byte, so new wording in the program needs the same
// change here.
const std::string kHelp =
    "------------------------------------------------------\n"
    " Ohne Parameter  : Optimale Ausnutzung Ihres Systems\n"
    "                   (VGA empfohlen)\n"
    " Parameter /TEXT : Im Textmodus starten\n"
    "                   (unabhängig von der Grafikkarte)\n"
    "           /MONO : Monochrom-Textbildschirm verwenden\n"
    "                   (nicht zu empfehlen)\n"
    "             /43 : Höchstens 43 Zeilen verwenden\n"
    "                   (sonst wie ohne Parameter)\n"
    " ZIRBELOT_LANG=en: Texte auf Englisch\n"
    "\n";
const std::string kWrong = "Falscher Parameter!\n\n";

struct ParameterCase {
  std::vector<std::string> params;
  int exitCode;            // -1: accepted, start-up goes on
  std::string transcript;  // what reaches the user's terminal
};

class Parameter : public FrameTest, public ::testing::WithParamInterface<ParameterCase> {};

// The expected code also picks the mode check: an accepted parameter must have left the host's
// mode, while help and refusal must have touched neither mode nor clock.
TEST_P(Parameter, IsAcceptedOrEndsTheProgramWithItsText) {
  const ParameterCase& c = GetParam();
  EXPECT_EQ(ExitCodeOf([&] { StartWith(c.params); }), c.exitCode);
  EXPECT_EQ(backend.Transcript(), c.transcript);
  if (c.exitCode < 0) {
    EXPECT_NE(backend.CurrentMode(), pc::kModeHost);
  } else {
    EXPECT_EQ(backend.CurrentMode(), pc::kModeHost);  // still the mode found at start
    // 43200000 ms, noon on the test clock; a start without parameters moves it on by 1000 ms.
    EXPECT_EQ(backend.NowMs(), 12ull * 3600 * 1000);  // ended before the delay measurement
  }
}

// One leading "/" or "-" is dropped, letters a..z match in either case, and the rest must fit a
// known word as a whole: "-Mono" counts as MONO, but "/-MONO" leaves "-MONO" and is refused. A
// second "-" is allowed for help alone, so "--help" gives 0 and "--text" gives 4. Blanks are not
// trimmed.
INSTANTIATE_TEST_SUITE_P(
    Table, Parameter,
    ::testing::Values(ParameterCase{{}, -1, ""}, ParameterCase{{""}, -1, ""},
                      ParameterCase{{"TEXT"}, -1, ""}, ParameterCase{{"/text"}, -1, ""},
                      ParameterCase{{"-Mono"}, -1, ""}, ParameterCase{{"43"}, -1, ""},
                      ParameterCase{{"/43"}, -1, ""},
                      ParameterCase{{"-"}, -1, ""},  // nothing left after the "-"
                      ParameterCase{{"TEXT", "wrong"}, -1, ""},  // only the first counts
                      ParameterCase{{"?"}, 0, kHelp}, ParameterCase{{"/?"}, 0, kHelp},
                      ParameterCase{{"h"}, 0, kHelp}, ParameterCase{{"hilfe"}, 0, kHelp},
                      ParameterCase{{"-HeLp"}, 0, kHelp}, ParameterCase{{"/HELP", "TEXT"}, 0, kHelp},
                      ParameterCase{{"--help"}, 0, kHelp}, ParameterCase{{"--HELP", "x"}, 0, kHelp},
                      ParameterCase{{"---help"}, 4, kWrong}, ParameterCase{{"--text"}, 4, kWrong},
                      ParameterCase{{"//TEXT"}, 4, kWrong}, ParameterCase{{"TEXT2"}, 4, kWrong},
                      ParameterCase{{"/-MONO"}, 4, kWrong}, ParameterCase{{"wrong", "TEXT"}, 4, kWrong},
                      ParameterCase{{"tëxt"}, 4, kWrong},  // only a..z change case
                      ParameterCase{{" TEXT"}, 4, kWrong}));

using ParameterRun = FrameTest;

TEST_F(ParameterRun, HelpEndsTheWholeProgramWithCodeZero) {
  EXPECT_EQ(Run({"/?"}), 0);
  EXPECT_EQ(backend.Transcript(), kHelp);
}

TEST_F(ParameterRun, HelpIsInEnglishWhereTheGameSpeaksEnglish) {
  GameLanguage = Language::English;
  EXPECT_EQ(Run({"--help"}), 0);
  // GameLanguage is a global and would stay English after this test. Run has already written its
  // text, so switching back here cannot alter the transcript.
  GameLanguage = Language::German;
  EXPECT_EQ(backend.Transcript(),
            "------------------------------------------------------\n"
            " No parameter    : The best use of your system\n"
            "                   (VGA recommended)\n"
            " Parameter /TEXT : Start in text mode\n"
            "                   (whatever the graphics card)\n"
            "           /MONO : Use a monochrome text screen\n"
            "                   (not recommended)\n"
            "             /43 : Use at most 43 rows\n"
            "                   (otherwise as without a parameter)\n"
            " ZIRBELOT_LANG=en: Texts in English (de: in German)\n"
            "\n");
}

TEST_F(ParameterRun, ARefusedParameterChangesNothingElse) {
  // Three bytes are far from the 1712 of a full data file, so a run that made or saved one would
  // show in the comparison below.
  WriteDataFile({1, 2, 3});
  EXPECT_EQ(Run({"TEXT2"}), 4);
  EXPECT_EQ(backend.Transcript(), kWrong);
  EXPECT_EQ(DataFile(), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(backend.CurrentMode(), pc::kModeHost);
}

}  // namespace

}  // namespace zirbelot
