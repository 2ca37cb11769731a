// Recording every value the platform hands to the game.
#include "platform/recording/recording_backend.h"

namespace pc::rec {

// Passes the game's calls to the inner backend and writes the answers down in the order the game
// got them. The constructor writes the start of the record, the overrides add events as the game
// runs, and Finish closes it. Events go through Event, which first writes out the run of "no key"
// answers counted in noKeys_. Waits run inside Guarded, so that a signal or a closed window is
// recorded before the exception goes on.
RecordingBackend::RecordingBackend(Backend& inner, std::FILE* out,
                                   const std::vector<std::string>& params,
                                   const std::vector<std::string>& files, const std::string& language,
                                   bool live)
    : ForwardingBackend(inner), writer_(out), files_(files), live_(live) {
  Event(Tag::Params);
  writer_.Varint(params.size());
  for (const auto& p : params) writer_.Text(p);
  for (const auto& f : files_) {
    Event(Tag::File);
    writer_.File(Snapshot(f));
  }
  Event(Tag::Language);
  writer_.Text(language);
  writer_.Flush();
  if (!writer_.Good()) throw RecordLost("the record cannot be written");
}

void RecordingBackend::Event(Tag tag) {
  // Keeps the answers in order: three times "no key" and then a waiting key become NoKeys 3,
  // KeyReady.
  if (tag != Tag::NoKeys) FlushNoKeys();
  writer_.Byte(static_cast<uint8_t>(tag));
}

void RecordingBackend::FlushNoKeys() {
  if (noKeys_ == 0) return;
  uint64_t n = noKeys_;
  noKeys_ = 0;
  Event(Tag::NoKeys);
  writer_.Varint(n);
}

template <typename F>
auto RecordingBackend::Guarded(F&& wait) {
  try {
    return wait();
  } catch (const Interrupted& signal) {
    Event(Tag::Signal);
    writer_.Byte(static_cast<uint8_t>(signal.signal));
    writer_.Flush();
    throw;
  } catch (const WindowClosed&) {
    Event(Tag::Closed);
    writer_.Flush();
    throw;
  }
}

void RecordingBackend::Finish(int exitCode) {
  RecordedEnd end{exitCode, lastGameScreen_.Screen(), {}};
  // Takes the same names in the same order as the constructor did, so the files at the end can be
  // matched with those at the start.
  for (const auto& f : files_) end.files.push_back(Snapshot(f));
  Event(Tag::End);
  writer_.End(end);
  writer_.Flush();
}

int RecordingBackend::SetMode(uint16_t mode) {
  int rows = inner_.SetMode(mode);
  Event(Tag::Mode);
  writer_.Byte(static_cast<uint8_t>(mode));
  writer_.Byte(static_cast<uint8_t>(mode >> 8));
  writer_.Byte(static_cast<uint8_t>(rows));
  writer_.Flush();
  return rows;
}

void RecordingBackend::Present(const TextScreen& screen) {
  // Screens shown in kModeHost are left out, so the closing event keeps the last one from a game
  // mode.
  if (inner_.CurrentMode() != kModeHost) lastGameScreen_.Keep(screen);
  if (live_) {
    // A game that presents the same screen again without a delay keeps its run open; otherwise
    // each such present would add a NoKeys event of its own.
    if (delayed_ || !(screen == streamed_)) {
      FlushNoKeys();
      streamed_ = screen;
      delayed_ = false;
    }
    writer_.Flush();
  }
  // Comes after the flush, so the stream already holds the answers that led to this screen when
  // the host sees it.
  Guarded([&] { inner_.Present(screen); });
}

bool RecordingBackend::KeyWaiting() {
  bool waiting = Guarded([&] { return inner_.KeyWaiting(); });
  if (waiting) {
    Event(Tag::KeyReady);
  } else if (++noKeys_ == kMostNoKeys) {
    FlushNoKeys();
  }
  return waiting;
}

uint8_t RecordingBackend::ReadKeyByte() {
  uint8_t key = Guarded([&] { return inner_.ReadKeyByte(); });
  Event(Tag::Key);
  writer_.Byte(key);
  writer_.Flush();
  return key;
}

void RecordingBackend::Delay(uint16_t ms) {
  Guarded([&] { inner_.Delay(ms); });
  delayed_ = true;
  // About once a second of waiting, the open run of "no key" answers goes to
  // disk, so a record cut short by a crash still holds nearly all of the game.
  if (delays_.Add(ms)) {
    FlushNoKeys();
    writer_.Flush();
  }
}

TimeOfDay RecordingBackend::Now() {
  TimeOfDay t = inner_.Now();
  Event(Tag::Time);
  writer_.Byte(t.hour);
  writer_.Byte(t.minute);
  writer_.Byte(t.second);
  writer_.Byte(t.hundredth);
  return t;
}

uint32_t RecordingBackend::Seed() {
  uint32_t seed = inner_.Seed();
  Event(Tag::Seed);
  writer_.U32(seed);
  writer_.Flush();
  return seed;
}

}  // namespace pc::rec
