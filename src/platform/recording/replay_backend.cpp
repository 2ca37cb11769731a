// Playing a record back, event by event.
#include "platform/recording/replay_backend.h"

#include <string>

namespace pc::rec {

ReplayBackend::ReplayBackend(Backend& out, std::vector<uint8_t> record)
    : out_(out), reader_(std::move(record)) {
  reader_.Header();
  if (reader_.PeekTag() != Tag::Params) throw OutOfStep("the record does not start with the parameters");
  reader_.Byte();
  for (uint64_t n = reader_.Varint(); n > 0; --n) params_.push_back(reader_.Text());
  while (reader_.PeekTag() == Tag::File) {
    reader_.Byte();
    startFiles_.push_back(reader_.File());
  }
  ScanEnd();
}

// The closing event sits at the very end; find it without disturbing the reader.
void ReplayBackend::ScanEnd() {
  RecordReader scan = reader_;
  try {
    while (!scan.AtEnd()) {
      auto tag = static_cast<Tag>(scan.Byte());
      if (scan.SkipPayload(tag)) continue;
      switch (tag) {
        case Tag::End: {
          RecordedEnd end;
          end.exitCode = static_cast<int32_t>(scan.U32());
          int rows = scan.Byte();
          end.screen.Reset(rows);
          for (int y = 1; y <= end.screen.Rows(); ++y)
            for (int x = 1; x <= TextScreen::kColumns; ++x) {
              uint8_t ch = scan.Byte();
              end.screen.Poke(x, y, Cell{ch, scan.Byte()});
            }
          for (uint64_t n = scan.Varint(); n > 0; --n) end.files.push_back(scan.File());
          end_ = std::move(end);
          return;
        }
        default: return;
      }
    }
  } catch (const std::runtime_error&) {
    // A record cut short has no closing event; the replay stops where it ends.
  }
}

OutOfStep ReplayBackend::Lost(const std::string& what) const {
  return OutOfStep("the replay is out of step at byte " + std::to_string(reader_.Position()) + ": " + what);
}

void ReplayBackend::SignalHere() {
  if (noKeys_ == 0 && reader_.PeekTag() == Tag::Signal) {
    reader_.Byte();
    throw Interrupted{reader_.Byte()};
  }
}

void ReplayBackend::Expect(Tag tag, const char* what) {
  SignalHere();
  auto next = reader_.PeekTag();
  if (next != tag) {
    throw Lost(std::string("the game asks for ") + what + (next ? "" : ", but the record ends there"));
  }
  reader_.Byte();
}

int ReplayBackend::SetMode(uint16_t mode) {
  Expect(Tag::Mode, "a text mode");
  uint16_t recorded = reader_.Byte();
  recorded = static_cast<uint16_t>(recorded | reader_.Byte() << 8);
  int rows = reader_.Byte();
  if (recorded != mode) throw Lost("the game sets another text mode than the record");
  int shown = out_.SetMode(mode);
  if (mode != kModeHost && shown < rows)
    throw OutOfStep("the record needs " + std::to_string(rows) + " rows but the screen has " +
                    std::to_string(shown));
  mode_ = mode;
  return rows;
}

void ReplayBackend::Present(const TextScreen& screen) {
  if (mode_ != kModeHost) lastGameScreen_ = screen;
  out_.Present(screen);
  SignalHere();
}

bool ReplayBackend::KeyWaiting() {
  if (noKeys_ > 0) {
    --noKeys_;
    return false;
  }
  SignalHere();
  auto next = reader_.PeekTag();
  if (next == Tag::NoKeys) {
    reader_.Byte();
    noKeys_ = reader_.Varint();
    if (noKeys_ == 0) throw Lost("an empty run of answers in the record");
    --noKeys_;
    return false;
  }
  Expect(Tag::KeyReady, "whether a key is waiting");
  return true;
}

uint8_t ReplayBackend::ReadKeyByte() {
  if (noKeys_ > 0) throw Lost("the game reads a key where the record says none is waiting");
  Expect(Tag::Key, "a key");
  return reader_.Byte();
}

void ReplayBackend::Delay(uint16_t ms) {
  out_.Delay(ms);
  SignalHere();
}

TimeOfDay ReplayBackend::Now() {
  Expect(Tag::Time, "the time of day");
  TimeOfDay t;
  t.hour = reader_.Byte();
  t.minute = reader_.Byte();
  t.second = reader_.Byte();
  t.hundredth = reader_.Byte();
  return t;
}

uint32_t ReplayBackend::Seed() {
  Expect(Tag::Seed, "the random seed");
  return reader_.U32();
}

}  // namespace pc::rec
