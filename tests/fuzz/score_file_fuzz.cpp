// Fuzz target: the data-file reader takes any bytes without a fault, and what
// it reads writes back as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "data_file/score_record.h"

using namespace zirbelot;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  ScoreBytes bytes{};
  for (std::size_t i = 0; i < size && i < bytes.size(); ++i) bytes[i] = data[i];
  ScoreRecord record = DecodeScoreRecord(bytes);
  ScoreBytes again = EncodeScoreRecord(record);
  if (!(DecodeScoreRecord(again).honourNames == record.honourNames)) std::abort();
  if (!(DecodeScoreRecord(again).honourPoints == record.honourPoints)) std::abort();
  for (int l = 1; l <= 9; ++l)
    for (int p = 1; p <= 10; ++p)
      if (record.honourNames[l][p].length > 15) std::abort();
  return 0;
}
