// The one command-line parameter: it chooses the screen mode or asks for help.
#pragma once

#include <string>
#include <vector>

namespace zirbelot {

// The first parameter with one leading "/" or "-" dropped and a..z in upper
// case; the empty text when there is none.
std::string NormalisedParameter();

// The rows of the 8 x 8 font mode on a VGA for a game started with these
// parameters: 43 of the 350-line mode for "43" (in any of its spellings),
// else 50 of the 400-line mode. The window and the page open in that mode.
int SmallFontRows(const std::vector<std::string>& params);

// Reads the parameter. For a request for help it writes the help text and ends
// the program with exit code 0; for anything but "", "TEXT", "MONO" and "43" it
// writes the wrong-parameter line and ends with exit code 4. Otherwise returns the
// normalised parameter.
std::string ReadParameter();

}  // namespace zirbelot
