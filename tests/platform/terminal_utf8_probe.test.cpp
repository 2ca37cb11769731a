// The question whether the terminal takes UTF-8, and its answer among the
// keys: the report of the probe's row says UTF-8 or not; a report of row 1
// (what xterm sends for F3 with Alt, ESC [ 1 ; 3 R) is no answer.
#include "platform/terminal/utf8_probe.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/terminal/key_decoder.h"

namespace {

using pc::term::CursorReport;
using pc::term::DecodeKeys;

TEST(Utf8Probe, AsksOnTheSecondRow) {
  EXPECT_EQ(pc::term::Utf8Probe("\x1b[%i%p1%d;%p2%dH"), "\x1b[2;1H\xc3\xa9\x1b[6n");
}

TEST(Utf8Probe, TheReportComesBesideTheKeysAndTellsTheAnswer) {
  struct Case {
    const char* bytes;
    const char* keys;
    std::optional<CursorReport> report;
    std::optional<bool> utf8;
  } cases[] = {
      {"a\x1b[2;3Rb", "ab", CursorReport{2, 3}, false},  // two cells: one byte each
      {"\x1b[2;2R", "", CursorReport{2, 2}, true},
      {"\x1b[2;9R", "", CursorReport{2, 9}, true},  // anything else: UTF-8, as before
      {"\x1b[1;3R", "", CursorReport{1, 3}, std::nullopt},  // Alt-F3, not the answer
      {"\x1b[2;R", "", std::nullopt, std::nullopt},
      {"\x1b[2;3;4R", "", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    std::string_view bytes = c.bytes;
    pc::term::DecodedKeys d = DecodeKeys(bytes, true);
    EXPECT_EQ(d.used, bytes.size()) << bytes;
    EXPECT_EQ(d.keys, c.keys) << bytes;
    EXPECT_EQ(d.report, c.report) << bytes;
    if (d.report) {
      EXPECT_EQ(pc::term::Utf8Answer(*d.report), c.utf8) << bytes;
    }
  }
}

}  // namespace
