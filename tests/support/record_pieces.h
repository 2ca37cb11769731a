// A record as the relay gets it: one piece per flush of the stdio stream
// that Open() returns (buffered as the game's record file is).
#pragma once

#include <stdio.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

struct RecordPieces {
  std::vector<std::vector<uint8_t>> pieces;
  static ssize_t Written(void* cookie, const char* data, std::size_t size) {
    static_cast<RecordPieces*>(cookie)->pieces.emplace_back(data, data + size);
    return static_cast<ssize_t>(size);
  }
  std::FILE* Open() {
    cookie_io_functions_t io{};
    io.write = &RecordPieces::Written;
    std::FILE* f = fopencookie(this, "w", io);
    setvbuf(f, nullptr, _IOFBF, 1 << 16);
    return f;
  }
};
