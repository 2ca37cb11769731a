// The box that reports a failed file operation, and the retry loop around it.
#pragma once

#include <cstdint>

namespace zirbelot {

// Shows the box for a platform error code and waits for a key: returns for a
// retry, or ends the program with ExitProgram(5) on Esc. ExitProgram(5) does
// not save, so the box and the orderly end never call each other in a circle.
void FileErrorBox(uint16_t code);

// The retry loop of the data file: runs the attempt until it returns 0,
// showing the box after every failure (Esc there ends the program).
void RetryInErrorBox(uint16_t (*attempt)());

}  // namespace zirbelot
