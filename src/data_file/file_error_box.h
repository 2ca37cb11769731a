// The box that reports a failed file operation, and the retry loop around it.
#pragma once

#include <cstdint>

namespace zirbelot {

// Shows the box for a platform error code and waits for a key: returns for a
// retry, or ends the program with ExitProgram(5) on Esc. ExitProgram(5) does
// not save, so the box and the orderly end never call each other in a circle.
void FileErrorBox(uint16_t code);

// The retry loop of the data file: runs the attempt until it returns 0,
// showing the box after every failure. A failure with the code `hopeless`
// (one that a retry cannot mend) ends the loop without a box. Returns the
// last attempt's code.
uint16_t RetryInErrorBox(uint16_t (*attempt)(), uint16_t hopeless = 0);

}  // namespace zirbelot
