// A text kept in the program file with every byte changed, so that searching
// the file for the text's words does not find it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zirbelot {

inline constexpr uint8_t kEncodingKey = 0x5A;

template <std::size_t N>
struct EncodedText {
  std::array<char, N> bytes{};
  constexpr std::string_view View() const { return {bytes.data(), N}; }
};

template <std::size_t N>
consteval EncodedText<N> Encode(std::string_view text) {
  EncodedText<N> out;
  for (std::size_t i = 0; i < N; ++i)
    out.bytes[i] = static_cast<char>(static_cast<uint8_t>(text[i]) ^ kEncodingKey);
  return out;
}

inline std::string Decode(std::string_view encoded) {
  std::string text;
  for (char c : encoded) text += static_cast<char>(static_cast<uint8_t>(c) ^ kEncodingKey);
  return text;
}

}  // namespace zirbelot
