// The line on stderr that names the data file and why it failed, for the ends
// of the program where no box can say it any more.
#pragma once

#include <string>

#include "state/texts.h"

namespace zirbelot {

// `form` (NotSavedNote or FileFaultNote) with the data file's full path and
// the reason of its last failure, in the game's language, as UTF-8.
std::string FileFaultNote(TextId form);

}  // namespace zirbelot
