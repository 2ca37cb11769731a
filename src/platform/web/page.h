// What the web backend asks of the page: the functions of web/page_library.js,
// linked into the browser build only. Natively nothing calls them.
#pragma once

#include <cstdint>

extern "C" {

// Milliseconds on the page's monotonic clock, and since local midnight.
double page_now_ms();
double page_time_of_day_ms();
// Gives the browser the thread for ms milliseconds, or until a key event when
// for_key is set (the program resumes where it stopped).
void page_wait(double ms, int for_key);
// Puts the rectangle (x, y, w, h) of an RGBA picture of width x height
// pixels on the canvas; a new size resizes the canvas first.
void page_show(const uint8_t* rgba, int width, int height, int x, int y, int w, int h);
// The characters on the canvas changed: the page asks for them
// (web_screen_text) when it next shows them to screen readers.
void page_screen_changed();
// The game's screen goes: the canvas shows black and host text may follow.
void page_leave_screen();
// Text the program writes with no game screen up (help, farewell), as UTF-8.
void page_host_text(const char* utf8, int size);
// The speaker changed: the page's audio wakes if it sleeps.
void page_sound();
// Waits until this tab alone may change the page's storage, with the files
// the other tabs stored meanwhile read into it; gives it back (what this tab
// changed stored, the other tabs told).
void page_take_storage();
void page_give_storage();
// The program ended with this exit code.
void page_ended(int code);
}
