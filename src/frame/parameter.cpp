// Reading the parameter, the help text and the refusal of a wrong parameter.
// Both texts go to the console at the cursor, in the mode found at start.
#include "frame/parameter.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/console.h"
#include "platform/program.h"
#include "screen/primitives.h"
#include "state/texts.h"

namespace zirbelot {

namespace {

// "-HELP" is what is left of "--help", the help option of most command-line
// programs.
constexpr std::array<std::string_view, 5> kHelpRequests = {"?", "H", "HILFE", "HELP", "-HELP"};
constexpr std::array<std::string_view, 3> kScreenModes = {"TEXT", "MONO", "43"};

constexpr std::array<TextId, 10> kHelpText = {
    TextId::HelpRule,     TextId::HelpDefault, TextId::HelpDefaultNote, TextId::HelpText,
    TextId::HelpTextNote, TextId::HelpMono,    TextId::HelpMonoNote,    TextId::HelpRows,
    TextId::HelpRowsNote, TextId::HelpLanguage,
};

template <std::size_t N>
bool IsOneOf(const std::string& text, const std::array<std::string_view, N>& choices) {
  return std::find(choices.begin(), choices.end(), text) != choices.end();
}

std::string Normalised(std::string p) {
  if (!p.empty() && (p[0] == '/' || p[0] == '-')) p.erase(0, 1);
  for (char& c : p)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return p;
}

}  // namespace

std::string NormalisedParameter() { return Normalised(pc::ParamStr(1)); }

int SmallFontRows(const std::vector<std::string>& params) {
  return !params.empty() && Normalised(params[0]) == "43" ? 43 : 50;
}

std::string ReadParameter() {
  std::string p = NormalisedParameter();
  if (IsOneOf(p, kHelpRequests)) {
    for (TextId line : kHelpText) WriteLine(Text(line));
    WriteLine("");
    pc::Halt(0);
  }
  if (!p.empty() && !IsOneOf(p, kScreenModes)) {
    WriteLine(Text(TextId::WrongParameter));
    WriteLine("");
    pc::Halt(4);
  }
  return p;
}

}  // namespace zirbelot
