// The text console as the game sees it: text modes, cursor, colours, window,
// and writing. Every byte written is a glyph; only LineBreak moves to the next
// line, and the bell is an operation of its own.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/backend.h"
#include "platform/text_screen.h"

namespace pc {

// Sets a text mode (kModeText, kModeMono, kModeSmallFont, or kModeHost to give
// the screen back); the screen is cleared and the window is the whole screen.
void SetTextMode(uint16_t mode);
uint16_t CurrentTextMode();

void GotoXY(uint8_t x, uint8_t y);
uint8_t WhereX();
uint8_t WhereY();

void TextColor(uint8_t colour);
void TextBackground(uint8_t colour);
void SetTextAttr(uint8_t attr);
uint8_t TextAttr();

void Window(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2);
void ClrScr();

void Write(uint8_t ch);
void Write(std::string_view cp437);
// A number right-aligned in a field of `width` columns, in full when longer.
void WriteNumber(int64_t n, int width = 0);
void LineBreak();
// Rings the bell (07h as the console's bell, not as a glyph).
void Bell();

// The screen model, for the backends and for tests.
const TextScreen& Screen();

}  // namespace pc
