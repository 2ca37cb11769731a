// The one command-line parameter: it chooses the screen mode or asks for help.
#pragma once

#include <string>

namespace zirbelot {

// The first parameter with one leading "/" or "-" dropped and a..z in upper
// case; the empty text when there is none.
std::string NormalisedParameter();

// Reads the parameter. For a request for help it writes the help text and ends
// the program with exit code 0; for anything but "", "TEXT", "MONO" and "43" it
// writes the wrong-parameter line and ends with exit code 4. Otherwise returns the
// normalised parameter.
std::string ReadParameter();

}  // namespace zirbelot
