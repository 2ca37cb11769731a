// The page's game stream, fed by web/page_follow.js.
#include "page_stream.h"

#include <emscripten.h>

#include "platform/web/page.h"

extern "C" {
// Sends a guest's key (bytes) to the host's game: web/page_follow_library.js.
void page_stream_key(const char* bytes, int size);
}

namespace {

constexpr double kWaitMs = 4;

}  // namespace

PageStream& PageStream::The() {
  // Built on the first call, from whichever side it comes, so a message can arrive before the game
  // asks for the stream.
  static PageStream stream;
  return stream;
}

void PageStream::Frame(const uint8_t* data, std::size_t size) {
  // Each message arrives whole, so it begins and is complete in one step.
  frames_.Begin(size);
  frames_.Came(size);
  ready_.insert(ready_.end(), data, data + size);
}

bool PageStream::Take(std::vector<uint8_t>& record) {
  // Appends to what the caller holds. After the end, the call that returns false still hands over
  // the last bytes.
  record.insert(record.end(), ready_.begin(), ready_.end());
  ready_.clear();
  return !ended_;
}

void PageStream::Wait() {
  if (!ended_) page_wait(kWaitMs, 0);
}

void PageStream::Key(std::string_view key) { page_stream_key(key.data(), static_cast<int>(key.size())); }

extern "C" {

EMSCRIPTEN_KEEPALIVE void web_stream(const uint8_t* data, int size) {
  // A negative size would become a huge one in the cast.
  if (size >= 0) PageStream::The().Frame(data, static_cast<std::size_t>(size));
}

EMSCRIPTEN_KEEPALIVE void web_stream_end() { PageStream::The().End(); }
}
