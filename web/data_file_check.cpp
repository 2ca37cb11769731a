// The page's check of a file the player loads: the game's own check of a data
// file, before the file replaces the stored one.
#include <cstddef>
#include <cstdint>
#include <span>

#include "data_file/score_record.h"
#include "frame/maker_line.h"
#include "state/state.h"

extern "C" {

// 1 when a file of `size` bytes that begins with the `given` bytes at `first`
// (its first record, or all of a shorter file) is a data file the game takes
// as it is; 0 when the game would rebuild it.
int web_data_file_accepted(const uint8_t* first, int given, double size) {
  zirbelot::MakerLine = zirbelot::kMakerLine;
  zirbelot::BuildExpectedHeader();
  if (given < 0 || !(size >= given && size < 9e15)) return 0;
  const std::span<const uint8_t> bytes(first, static_cast<std::size_t>(given));
  return zirbelot::IsGameFileContent(static_cast<uint64_t>(size), bytes) ? 1 : 0;
}
}
