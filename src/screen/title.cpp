// The title screen: the logo "ZIRB" over "ELOT" and the title line with the
// maker line, placed by the number of rows.
#include "screen/title.h"

#include <string>

#include "platform/console.h"
#include "platform/cp437.h"
#include "screen/colours.h"
#include "state/state.h"
#include "state/texts.h"

namespace zirbelot {

namespace {

constexpr uint8_t kLeft = 13;  // column of the logo and the title line

void DrawLogo(int b) {
  for (int r = 1; r <= 20; ++r) {
    int row = r <= 10 ? b + 1 + r : b + 3 + r;  // two empty rows between the halves
    pc::GotoXY(kLeft, static_cast<uint8_t>(row));
    pc::Write(TitleLogo[r].View());
  }
}

void DrawTitleLine(int row) {
  std::string line;
  line += "► "_cp;
  line += Text(TextId::TitleNotice);
  line += MakerLine.View();
  line += " ◄"_cp;
  pc::GotoXY(kLeft, static_cast<uint8_t>(row));
  pc::Write(line);
}

}  // namespace

void TitleScreen(bool background) {
  pc::TextBackground(colour::LightGray);
  pc::TextColor(colour::LightGray);
  pc::ClrScr();
  pc::TextColor(colour::White);
  if (ScreenRows == 43) background = false;
  if (ScreenRows >= 43 || !background) DrawLogo(background ? 1 : 0);
  int row = ScreenRows > 43 ? 26 : !background ? 25 : 3;
  DrawTitleLine(row);
}

}  // namespace zirbelot
