// The logo: "ZIRB" over "ELOT", each letter 12 columns wide and 10 rows high,
// two blank columns between letters. In the rows below "#" marks a set cell;
// the program stores set cells as FFh.
#include "frame/title_logo.h"

#include <array>
#include <string_view>

#include "state/state.h"

namespace zirbelot {

namespace {

// Turns readable letter art into the logo the title screen shows, in two steps. StoredTitleLogo
// builds a table of blanks and stored marks from these rows, and UnpackTitleLogo copies it into
// TitleLogo and swaps each stored mark for the shown one. The row width is checked at compile
// time, which the copying relies on.
constexpr std::array<std::string_view, 20> kLogoRows = {
    "############  ############  ##########    ##########  ",
    "############  ############  ###########   ########### ",
    "        ####      ####      ####    ####  ####    ####",
    "      ####        ####      ####    ####  ####   #### ",
    "     ####         ####      ###########   #########   ",
    "   ####           ####      ##########    ########### ",
    "  ####            ####      ####  ####    ####    ####",
    "####              ####      ####   ####   ####    ####",
    "############  ############  ####    ####  ########### ",
    "############  ############  ####    ####  ##########  ",
    "############  ####            ########    ############",
    "############  ####           ##########   ############",
    "####          ####          ####    ####      ####    ",
    "####          ####          ####    ####      ####    ",
    "#########     ####          ####    ####      ####    ",
    "#########     ####          ####    ####      ####    ",
    "####          ####          ####    ####      ####    ",
    "####          ####          ####    ####      ####    ",
    "############  ############   ##########       ####    ",
    "############  ############    ########        ####    ",
};

constexpr uint8_t kStoredMark = 0xFF;
constexpr uint8_t kShownMark = 0x01;

// Four letters of 12 columns and three gaps of 2 make 54. A shorter row would leave cells of its
// ShortString unfilled, and a longer one would write past its end.
constexpr bool RowsFit() {
  for (std::string_view row : kLogoRows)
    if (row.size() != 54) return false;
  return true;
}
static_assert(RowsFit(), "every logo row is 54 columns wide");

// The logo as stored: blanks and FFh.
Table<ShortString<54>, 1, 20> StoredTitleLogo() {
  Table<ShortString<54>, 1, 20> logo;
  for (int r = 1; r <= 20; ++r) {
    // The table counts its rows from 1 and the array from 0, so logo row 11, the top of the lower
    // word, comes from index 10.
    std::string_view art = kLogoRows[static_cast<std::size_t>(r - 1)];
    ShortString<54>& row = logo[r];
    row.length = 54;
    for (std::size_t i = 0; i < art.size(); ++i) row.chars[i] = art[i] == '#' ? static_cast<char>(kStoredMark) : ' ';
  }
  return logo;
}

}  // namespace

void UnpackTitleLogo() {
  // Starts from a fresh copy on every call, so calling it again gives the same logo.
  TitleLogo = StoredTitleLogo();
  for (int r = 1; r <= 20; ++r)
    for (char& c : TitleLogo[r].chars)
      if (static_cast<uint8_t>(c) == kStoredMark) c = static_cast<char>(kShownMark);
}

}  // namespace zirbelot
