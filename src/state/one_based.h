// A fixed table indexed from Lo to Hi, as the game's tables are. Every index
// is checked: an index out of range stops the program at once instead of
// reading or writing a neighbour.
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>

namespace zirbelot {

template <typename T, int Lo, int Hi>
class Table {
  static_assert(Lo <= Hi);

 public:
  static constexpr int kLow = Lo;
  static constexpr int kHigh = Hi;

  constexpr T& operator[](int i) { return items_[Check(i)]; }
  constexpr const T& operator[](int i) const { return items_[Check(i)]; }
  constexpr void Fill(const T& value) { items_.fill(value); }
  bool operator==(const Table&) const = default;

 private:
  static constexpr std::size_t Check(int i) {
    if (i < Lo || i > Hi) {
      std::fprintf(stderr, "table index %d outside %d..%d\n", i, Lo, Hi);
      std::abort();
    }
    return static_cast<std::size_t>(i - Lo);
  }
  std::array<T, Hi - Lo + 1> items_{};
};

}  // namespace zirbelot
