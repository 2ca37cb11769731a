// A text of at most N characters (CP437 bytes) that knows its length, laid out
// as the data file stores it: a length byte, then N character bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zirbelot {

template <std::size_t N>
struct ShortString {
  static_assert(N <= 255);
  static constexpr std::size_t kMax = N;

  uint8_t length = 0;
  std::array<char, N> chars{};

  ShortString() = default;
  ShortString(std::string_view text) { Assign(text); }  // NOLINT: texts convert freely

  // Keeps at most N characters; the bytes past the length are zeroed.
  void Assign(std::string_view text) {
    length = static_cast<uint8_t>(text.size() < N ? text.size() : N);
    chars.fill(0);
    for (std::size_t i = 0; i < length; ++i) chars[i] = text[i];
  }
  std::string_view View() const { return {chars.data(), length}; }
  operator std::string_view() const { return View(); }  // NOLINT
  bool Empty() const { return length == 0; }
  // Compares the texts only; bytes past the length do not count.
  bool operator==(const ShortString& other) const { return View() == other.View(); }
  bool operator==(std::string_view other) const { return View() == other; }
};

}  // namespace zirbelot
