// Turns the bytes a terminal sends into the key bytes of the old keyboard:
// ordinary keys as their CP437 code, extended keys as 0 and a scan code.
// Pure: no terminal, no clock; the caller says when a tail has waited long
// enough to count as complete.
#pragma once

#include "platform/machine/internals_only.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pc::term {

// Where the terminal says its cursor is (ESC [ row ; column R), 1-based.
struct CursorReport {
  int row = 0;
  int column = 0;
  bool operator==(const CursorReport&) const = default;
};

struct DecodedKeys {
  std::string keys;       // key bytes, an extended key as 0 followed by its scan code
  std::size_t used = 0;   // input bytes consumed; the rest is an unfinished sequence
  std::optional<CursorReport> report;  // the last cursor position report among them
};

// Decodes `input` as far as it forms whole keys. An unfinished escape
// sequence, terminal string or UTF-8 character at the end is left unused,
// unless `final` is set (nothing more arrived in time): then a lone Esc counts
// as the Esc key, and an unfinished sequence or string (Esc [, Esc O, an OSC
// without its end) and an unfinished UTF-8 character are dropped. The strings
// terminals send (OSC, DCS, SOS, PM, APC, up to BEL or Esc \), unknown
// sequences and characters without a CP437 code are dropped as well; a cursor
// position report is no key either, and is handed back beside the keys.
DecodedKeys DecodeKeys(std::string_view input, bool final);

}  // namespace pc::term
