// Starts the game on the terminal, or in a window of its own with
// ZIRBELOT_DISPLAY=window, and reports how it ended: with the game's exit
// code, or, after a signal, as killed by that signal.
//
// ZIRBELOT_RECORD=file records the game into file; ZIRBELOT_REPLAY=file plays
// a record back at its own pace, or as fast as possible without a terminal
// when ZIRBELOT_REPLAY_HEADLESS=1 (ZIRBELOT_REPLAY_DUMP=file then receives
// the last screen as text). ZIRBELOT_LANG=en shows the game in English; de or
// no value keeps it German; a replay shows the language of its record. Every setting is checked before the terminal or
// the window is taken; no file setting may name the data file. ZIRBELOT_DATA=xdg,
// as the menu entry passes it, keeps the data file in $XDG_DATA_HOME/zirbelot/
// instead of the current directory.
//
// ZIRBELOT_STREAM=socket sends the game's record, as it is made, to the relay
// of a shared game listening there (scripts/host-game starts it) and takes the
// keys of the guests who play from it. ZIRBELOT_FOLLOW=descriptor follows such
// a stream from a socket that scripts/join-game hands over: the guest's own
// copy of the game replays it, catching up first, then in step.
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "data_file/score_file.h"
#include "frame/game_records.h"
#include "frame/language_setting.h"
#include "frame/parameter.h"
#include "platform/audio/open_speaker.h"
#include "platform/files/data_home.h"
#include "platform/recording/follow_stream.h"
#include "platform/recording/guest_keys_backend.h"
#include "platform/recording/stream_channel.h"
#include "platform/realtime/real_time_backend.h"
#include "platform/picture/screen_dump.h"
#include "platform/scripted/scripted_backend.h"
#include "platform/settings.h"
#include "platform/process/signals.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/text_screen.h"
#include "platform/window/window_backend.h"
#include "state/texts.h"

namespace {

// The exit code after a failure inside the program itself.
constexpr int kExitFailure = 1;

struct Outcome {
  int code;
  int signal;           // the signal that ended the game, or 0
  std::string message;  // for stderr, once the terminal is the user's again
};

struct CloseFile {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

// A file that could not be written in full: said on stderr, and a game that
// ended normally ends with the code of a bad setting.
void ReportLost(Outcome& o, const char* setting) {
  if (!o.message.empty()) o.message += "\nzirbelot: ";
  o.message += pc::NotWritable(setting, "some of it could not be written");
  if (o.code == 0) o.code = pc::kExitBadSetting;
}

void ReportLostTrace(Outcome& o, const pc::Backend& backend) {
  auto* realTime = dynamic_cast<const pc::RealTimeBackend*>(&backend);
  if (realTime != nullptr && realTime->TraceLost()) ReportLost(o, "ZIRBELOT_TRACE");
}

std::vector<uint8_t> RecordToReplay(const char* path) {
  try {
    return pc::rec::ReadWholeFile(path);
  } catch (const std::runtime_error& why) {
    pc::Refuse("ZIRBELOT_REPLAY", std::string("takes a game record that can be read (") + why.what() + ")");
  }
}

// The terminal's notice while it is too small, in the game's language.
pc::term::SizeNotice SizeNotice() {
  using zirbelot::Text, zirbelot::TextId;
  return {std::string(Text(TextId::SizeNeeds)), std::string(Text(TextId::SizeHas)),
          std::string(Text(TextId::SizeEnlarge))};
}

// The backend ZIRBELOT_DISPLAY chose, with the speaker it plays through; a
// window shows the 8 x 8 font in the VGA's mode of `smallFontRows` rows.
std::unique_ptr<pc::Backend> OpenDisplay(pc::Display display, int smallFontRows) {
  std::unique_ptr<pc::SpeakerDevice> speaker = pc::OpenSpeakerDevice();
  if (display == pc::Display::Window)
    return std::make_unique<pc::WindowBackend>(std::move(speaker), smallFontRows);
  return std::make_unique<pc::TerminalBackend>(std::move(speaker), SizeNotice());
}

Outcome Replay(const char* path, pc::Display display) {
  auto record = RecordToReplay(path);
  bool headless = pc::SwitchSetting("ZIRBELOT_REPLAY_HEADLESS");
  File dump(pc::FileSetting("ZIRBELOT_REPLAY_DUMP", "w"));
  // The record's language, not ZIRBELOT_LANG's: the notice of a small
  // terminal too.
  zirbelot::TakeRecordedLanguage(record);
  auto finish = [&](const zirbelot::ReplayOutcome& r) {
    std::string message = r.cut          ? "the record ends before the game did; the replay stopped there"
                          : !r.recordedEnd ? "the record has no end; the replay stopped with the game"
                          : r.matches    ? "the replay ended as recorded"
                                         : "the replay did not end as recorded";
    Outcome o{r.outcome.code, r.outcome.signal, message};
    if (dump) {
      std::string text = pc::ScreenDump(r.screen);
      bool written = std::fwrite(text.data(), 1, text.size(), dump.get()) == text.size();
      if (std::fclose(dump.release()) != 0 || !written) ReportLost(o, "ZIRBELOT_REPLAY_DUMP");
    }
    return o;
  };
  if (headless) {
    // Ctrl-C and SIGTERM end a headless replay in order too, so that its
    // temporary directory goes.
    pc::CatchSignals();
    pc::ScriptedBackend out(50, 0);
    out.SetIdleLimitMs(UINT64_MAX);
    out.OnWait([] {
      if (int sig = pc::TakeEndSignal()) throw pc::Interrupted{sig};
    });
    return finish(zirbelot::RunReplay(out, std::move(record)));
  }
  // The 400-line mode has room for every record; one of 43 rows is shown in
  // the 350-line mode all the same, since the look follows the rows.
  std::unique_ptr<pc::Backend> backend = OpenDisplay(display, pc::TextScreen::kMaxRows);
  Outcome o = finish(zirbelot::RunReplay(*backend, std::move(record)));
  ReportLostTrace(o, *backend);
  return o;
}

// ZIRBELOT_FOLLOW: the number of an open descriptor that is a socket.
int FollowSetting(const char* text) {
  std::string digits(text);
  bool number = !digits.empty() && digits.size() <= 9 && digits.find_first_not_of("0123456789") == std::string::npos;
  struct stat status {};
  int fd = number ? std::stoi(digits) : -1;
  if (fd < 3 || fstat(fd, &status) != 0 || !S_ISSOCK(status.st_mode))
    pc::Refuse("ZIRBELOT_FOLLOW", "takes the number of an open socket above 2 that carries a game stream");
  return fd;
}

// The relay's socket that ZIRBELOT_STREAM names, connected.
std::unique_ptr<pc::rec::StreamChannel> StreamSetting() {
  const char* path = pc::Setting("ZIRBELOT_STREAM");
  if (path == nullptr) return nullptr;
  if (pc::Setting("ZIRBELOT_RECORD")) pc::Refuse("ZIRBELOT_STREAM", "goes without ZIRBELOT_RECORD");
  try {
    return std::make_unique<pc::rec::StreamChannel>(path);
  } catch (const std::runtime_error& failure) {
    pc::Refuse("ZIRBELOT_STREAM", std::string("takes the socket of a shared game's relay: ") + failure.what());
  }
}

Outcome Follow(int fd, pc::Display display) {
  pc::rec::FollowStream stream(fd);
  std::unique_ptr<pc::Backend> backend = OpenDisplay(display, pc::TextScreen::kMaxRows);
  try {
    zirbelot::ReplayOutcome r = zirbelot::RunFollow(*backend, stream);
    Outcome o{r.outcome.code, r.outcome.signal, {}};
    if (r.cut) o.message = "the game stream stopped before the host's game ended";
    ReportLostTrace(o, *backend);
    return o;
  } catch (const pc::Interrupted& interrupted) {
    // Ctrl-C while the stream's start was still on its way.
    return {0, interrupted.signal, {}};
  }
}

Outcome Play(std::vector<std::string> params) {
  auto dataHome = pc::DataHomeSetting();
  // The data file where this game keeps it: no file setting may name it.
  pc::KeepFromFileSettings(dataHome ? (*dataHome / zirbelot::kDataFileName).string() : zirbelot::kDataFileName);
  pc::SeedSetting();  // checked now, taken when the game asks for its seed
  zirbelot::ChooseLanguage();
  pc::GamepadsSetting();  // checked now, taken when the backend opens the pads
  pc::Display display = pc::DisplaySetting();
  if (const char* fd = pc::Setting("ZIRBELOT_FOLLOW")) return Follow(FollowSetting(fd), display);
  if (const char* path = pc::Setting("ZIRBELOT_REPLAY")) return Replay(path, display);
  std::unique_ptr<pc::rec::StreamChannel> stream = StreamSetting();
  File record{stream ? stream->Open() : pc::FileSetting("ZIRBELOT_RECORD", "wb")};
  std::unique_ptr<pc::Backend> backend = OpenDisplay(display, zirbelot::SmallFontRows(params));
  // Entered after the files the settings name are open, so that their names
  // count from the directory the game was started in.
  if (dataHome) pc::EnterDataHome(*dataHome);
  zirbelot::GameOutcome g;
  std::unique_ptr<pc::Backend> guests;
  if (stream) guests = std::make_unique<pc::rec::GuestKeysBackend>(*backend, *stream);
  if (record) {
    try {
      g = zirbelot::RunRecorded(guests ? *guests : *backend, std::move(params), record.release(), stream != nullptr);
    } catch (const pc::rec::RecordLost& lost) {
      throw pc::BadSetting(pc::NotWritable("ZIRBELOT_RECORD", lost.what()));
    }
  } else {
    g = zirbelot::RunGame(*backend, std::move(params));
  }
  Outcome o{g.code, g.signal, g.note};
  if (g.recordLost) ReportLost(o, "ZIRBELOT_RECORD");
  ReportLostTrace(o, *backend);
  return o;
}

Outcome Guarded(std::vector<std::string> params) {
  try {
    return Play(std::move(params));
  } catch (const pc::BadSetting& bad) {
    return {pc::kExitBadSetting, 0, bad.what()};
  } catch (const pc::TerminalUnusable& unusable) {
    return {pc::kExitTerminalUnusable, 0, unusable.what()};
  } catch (const pc::WindowUnusable& unusable) {
    return {pc::kExitWindowUnusable, 0, unusable.what()};
  } catch (const std::exception& failure) {
    return {kExitFailure, 0, failure.what()};
  } catch (...) {
    return {kExitFailure, 0, "unexpected failure"};
  }
}

}  // namespace

int main(int argc, char** argv) {
  Outcome outcome = Guarded(std::vector<std::string>(argv + 1, argv + argc));
  if (!outcome.message.empty()) std::fprintf(stderr, "zirbelot: %s\n", outcome.message.c_str());
  if (outcome.signal != 0) {
    std::signal(outcome.signal, SIG_DFL);
    std::raise(outcome.signal);
  }
  return outcome.code;
}
