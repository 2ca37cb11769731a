// Game pads in the window and in the terminal, through SDL's virtual
// joysticks: pads connected before the game sit in order and show on the
// settings screen's bottom row; they name and steer the human worms, also
// after F6 gave a worm new keys; a pad that comes during the setup shows at
// once; one that goes or comes during a round changes only its own worm's
// input. The record holds what they gave as keys, and replays as played.
#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "frame/game_records.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/recording/record_format.h"
#include "platform/steering.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/window/window_backend.h"
#include "support/game_test.h"

namespace zirbelot {
namespace {

struct Mute : pc::SpeakerDevice {
  void Tone(uint16_t) override {}
};

// A pad of SDL's virtual joysticks, a game controller with every button and
// axis. Buttons pressed stay down until Release.
class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    d.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    d.name = "virtual pad";
    const int index = SDL_JoystickAttachVirtualEx(&d);
    joystick_ = index < 0 ? nullptr : SDL_JoystickOpen(index);
    if (joystick_ != nullptr) id_ = SDL_JoystickInstanceID(joystick_);
  }
  ~VirtualPad() { Detach(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool Attached() const { return joystick_ != nullptr; }
  bool Down() const { return !down_.empty(); }
  void Press(SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(joystick_, button, 1);
    down_.push_back(button);
  }
  void Stick(int x, int y) {
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x));
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
  }
  // Whether anything was down.
  bool Release() {
    for (SDL_GameControllerButton b : down_) SDL_JoystickSetVirtualButton(joystick_, b, 0);
    return !std::exchange(down_, {}).empty();
  }
  void Detach() {
    if (joystick_ == nullptr) return;
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
  }

 private:
  SDL_Joystick* joystick_ = nullptr;
  SDL_JoystickID id_ = -1;
  std::vector<SDL_GameControllerButton> down_;
};

// Keys typed at the keyboard of the backend under test.
enum class Typed { F5, F6, Letters };

// One evening with pads: what the players do at each wait of the game, and
// what they see. Stages run in turn; each acts when the game is where it
// expects it. A button pressed at one wait is let go at the next.
class PadEvening {
 public:
  using Typist = std::function<void(Typed, const std::string&)>;
  using Shown = std::function<const pc::TextScreen*()>;

  PadEvening(Typist type, Shown shown) : type_(std::move(type)), shown_(std::move(shown)) {}

  // Connects the two pads that are there before the game shows anything.
  void Connect() {
    pads_[0] = std::make_unique<VirtualPad>();
    pads_[1] = std::make_unique<VirtualPad>();
  }

  // At each look for a key, and at each read that waits for a key
  // (`reading`).
  void AtWait(bool reading) {
    reading_ = reading;
    ++waits_;
    // Buttons let go of now; SDL sees it before they are pressed again.
    for (auto& pad : pads_)
      if (pad && pad->Release()) SDL_PumpEvents();
    // A stage done without doing anything hands this wait on to the next
    // one: the game may not wait again before it acts.
    acted_ = false;
    while (stage_ < stages().size() && stages()[stage_]()) {
      ++stage_;
      if (AnyDown() || acted_) break;
    }
  }

  bool Done() const { return stage_ + 1 == stages().size() && ended_; }
  std::size_t Stage() const { return stage_; }
  const std::vector<std::string>& Failures() const { return failures_; }

 private:
  using Stagefn = std::function<bool()>;

  std::string BottomShown() const {
    const pc::TextScreen* shown = shown_();
    return shown == nullptr ? "" : shown->RowText(ScreenRows);
  }
  bool ModelShows(const std::string& text) const {
    for (int y = 1; y <= pc::Screen().Rows(); ++y)
      if (pc::Screen().RowText(y).find(text) != std::string::npos) return true;
    return false;
  }
  void Expect(bool ok, const std::string& what) {
    if (!ok) failures_.push_back(what);
  }
  bool AnyDown() const {
    for (const auto& pad : pads_)
      if (pad && pad->Down()) return true;
    return false;
  }
  void Attach(int n) {
    pads_[static_cast<std::size_t>(n - 1)] = std::make_unique<VirtualPad>();
    acted_ = true;
  }
  void TypeKeys(Typed typed, const std::string& letters) {
    type_(typed, letters);
    acted_ = true;
  }
  VirtualPad& Pad(int n) { return *pads_[static_cast<std::size_t>(n - 1)]; }

  const std::vector<Stagefn>& stages() const { return stages_; }

  // Presses while `there` (the screen it is for is shown): once, and again
  // whenever the game still reads a key there; done once the screen went
  // after a press.
  bool PressWhile(bool there, int pad, SDL_GameControllerButton button) {
    if (there) {
      if (!pressed_ || reading_) Pad(pad).Press(button);
      pressed_ = true;
      return false;
    }
    return std::exchange(pressed_, false);
  }
  std::string LevelMarked() const { return pc::Screen().RowText(ScreenRows - 10).substr(62, 11); }

  // A turn given at wait n must have been taken a few ticks later.
  bool Turned(int worm, uint8_t direction) {
    if (Worms[worm].direction == direction) return true;
    Expect(RoundFlags[0] == 0 && !AnyCrashed(), "worm " + std::to_string(worm) + " never took its turn " + std::to_string(direction) + " at stage " + std::to_string(stage_) + ", heading " + std::to_string(Worms[worm].direction));
    return RoundFlags[0] != 0 || AnyCrashed();
  }
  static bool AnyCrashed() { return RoundFlags[1] || RoundFlags[2] || RoundFlags[3]; }

  Typist type_;
  Shown shown_;
  std::unique_ptr<VirtualPad> pads_[4];
  std::vector<std::string> failures_;
  std::size_t stage_ = 0;
  int waits_ = 0;
  std::string marked_;  // the level marked at the last press
  bool acted_ = false;    // a pad came or went, or keys were typed, at this wait
  bool reading_ = false;  // the game waits for a key now, none is there
  bool pressed_ = false;  // PressWhile pressed on its screen
  bool ended_ = false;    // B was pressed on the settings screen at the end

  static constexpr const char* kLevel1 = "Der Grund- ";

  const std::vector<Stagefn> stages_ = {
      // The settings screen: the two pads in the order they came.
      [this] {
        if (!pc::CurrentPadLine()) return false;
        Expect(BottomShown().find("Pad 1 ► Wurm 1   Pad 2 ► Wurm 2") == 4, "pads' line: " + BottomShown());
        Expect(!ModelShows("Pad 1"), "the pads' line went into the game's screen");
        Pad(1).Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);  // worm 1's name: a blank
        return true;
      },
      [this] {
        Pad(1).Press(SDL_CONTROLLER_BUTTON_A);
        return true;
      },
      // Worm 2 gets W A D S with F6 at the keyboard; its pad follows.
      [this] {
        TypeKeys(Typed::F6, "");
        TypeKeys(Typed::Letters, "wads");
        return true;
      },
      [this] {
        const std::array<std::string, 4> wads = {"W", "A", "D", "S"};
        if (pc::CurrentSteering()[1].keys != wads) return false;
        Pad(2).Press(SDL_CONTROLLER_BUTTON_DPAD_UP);  // types W
        return true;
      },
      [this] {
        Pad(2).Press(SDL_CONTROLLER_BUTTON_A);
        return true;
      },
      // Worm 3 to the computer; a third pad comes and shows that no human
      // worm is left for it, while the game waits for a key.
      [this] {
        Expect(Worms[2].name == "W", "worm 2's name is not the W its pad typed");
        TypeKeys(Typed::F5, "");
        Attach(3);
        TypeKeys(Typed::Letters, "x");
        return true;
      },
      [this] {
        if (Worms[3].kind != KindComputer) return false;
        const std::string line = BottomShown();
        if (line.find("Pad 3") == std::string::npos) return false;
        Expect(line.find("Pad 3 ► kein Wurm") != std::string::npos, "pads' line: " + line);
        pads_[2].reset();
        Pad(1).Press(SDL_CONTROLLER_BUTTON_A);
        return true;
      },
      // The level selection: left to level 1, A starts it.
      // Each press waits until the one before shows, so that none is left
      // in the buffer to run past level 1.
      [this] {
        if (pc::CurrentPadLine()) return false;
        const std::string marked = LevelMarked();
        if (marked == kLevel1) {
          Pad(1).Press(SDL_CONTROLLER_BUTTON_A);
          return true;
        }
        if (marked != marked_) Pad(1).Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        marked_ = marked;
        return false;
      },
      // The round: pad 1's stick turns worm 1 left, pad 2's D-pad worm 2
      // right (its new key D).
      [this] {
        if (pc::CurrentPauseKey() == 0) return false;
        Pad(1).Stick(-30000, 0);
        Pad(2).Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        return true;
      },
      [this] { return Turned(1, DirLeft) && Turned(2, DirRight); },
      // Pad 1 goes: pad 2 still steers worm 2.
      [this] {
        Pad(1).Stick(0, 0);
        pads_[0]->Detach();
        Pad(2).Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
        return true;
      },
      [this] {
        if (!Turned(2, DirUp)) return false;
        Expect(Worms[1].direction == DirLeft, "worm 1 turned without a pad");
        Attach(4);  // takes the free seat 1
        return true;
      },
      [this] {
        Pad(4).Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        return true;
      },
      [this] { return Turned(1, DirDown); },
      // The end of the round, the results, back to the settings, the end.
      // A screen that flushes the keys as it comes may lose a press: each
      // is pressed again while its screen still waits for a key.
      [this] {
        return PressWhile(ModelShows("F4 / Beliebige Taste") && !ModelShows("SIEGER & VERLIERER"), 2,
                          SDL_CONTROLLER_BUTTON_A);
      },
      [this] { return PressWhile(ModelShows("SIEGER & VERLIERER"), 2, SDL_CONTROLLER_BUTTON_A); },
      [this] { return PressWhile(LevelMarked() == kLevel1 && !pc::CurrentPadLine(), 2, SDL_CONTROLLER_BUTTON_B); },
      [this] {
        if (!pc::CurrentPadLine()) return false;
        if (!ended_)
          Expect(BottomShown().find("Pad 1 ► Wurm 1   Pad 2 ► Wurm 2") == 4, "pads' line after: " + BottomShown());
        ended_ = true;
        Pad(4).Press(SDL_CONTROLLER_BUTTON_B);
        return false;
      },
  };
};

// The backend under test, with the players acting at each of its waits.
class PlayedBy : public pc::Backend {
 public:
  PlayedBy(pc::Backend& inner, PadEvening& evening) : inner_(inner), evening_(evening) {}
  int SetMode(uint16_t mode) override { return inner_.SetMode(mode); }
  uint16_t CurrentMode() const override { return inner_.CurrentMode(); }
  void Present(const pc::TextScreen& screen) override { inner_.Present(screen); }
  void HostText(std::string_view text) override { inner_.HostText(text); }
  void HostLineBreak() override { inner_.HostLineBreak(); }
  void Bell() override {}
  bool KeyWaiting() override {
    evening_.AtWait(false);
    return found_ = inner_.KeyWaiting();
  }
  // A read right after a look that found a key takes that key; any other
  // read waits for one.
  uint8_t ReadKeyByte() override {
    evening_.AtWait(!std::exchange(found_, false));
    return inner_.ReadKeyByte();
  }
  void Tone(uint16_t hz) override { inner_.Tone(hz); }
  void Delay(uint16_t ms) override { inner_.Delay(ms); }
  pc::TimeOfDay Now() override { return inner_.Now(); }
  uint32_t Seed() override { return 7; }

 private:
  pc::Backend& inner_;
  PadEvening& evening_;
  bool found_ = false;
};

// Ends a game that got stuck (a pad's press that never came) as SIGTERM
// ends it, in order, after a minute; a game that ends before is left alone.
class Watchdog {
 public:
  Watchdog()
      : thread_([this] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (!done_.wait_for(lock, std::chrono::seconds(60), [this] { return over_; })) kill(getpid(), SIGTERM);
        }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      over_ = true;
    }
    done_.notify_one();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool over_ = false;
  std::thread thread_;
};

// Plays the evening on `backend` into a record, then replays the record
// without pads; returns what went wrong.
std::vector<std::string> PlayAndReplay(pc::Backend& backend, PadEvening& evening) {
  std::vector<std::string> failures;
  std::FILE* record = std::tmpfile();
  std::FILE* copy = fdopen(dup(fileno(record)), "rb");
  evening.Connect();
  PlayedBy played(backend, evening);
  GameOutcome outcome;
  {
    const Watchdog watchdog;
    outcome = RunRecorded(played, {}, record);
  }
  failures = evening.Failures();
  if (outcome.code != 0 || outcome.signal != 0)
    failures.push_back("exit code " + std::to_string(outcome.code) + ", signal " + std::to_string(outcome.signal));
  if (!evening.Done()) {
    std::string screen;
    for (int y = 1; y <= pc::Screen().Rows(); ++y) screen += pc::Screen().RowText(y) + "\n";
    failures.push_back("stopped before stage " + std::to_string(evening.Stage()) + " on\n" + screen);
  }
  std::rewind(copy);
  std::vector<uint8_t> bytes;
  for (int c; (c = std::fgetc(copy)) != EOF;) bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(copy);
  Game = GameState{};
  pc::ScriptedBackend out(50, 0);
  out.SetIdleLimitMs(UINT64_MAX);
  const ReplayOutcome replay = RunReplay(out, std::move(bytes));
  if (!replay.matches) failures.push_back("the record does not replay as played");
  return failures;
}

void Report(const std::vector<std::string>& failures) {
  for (const std::string& f : failures) ADD_FAILURE() << f;
}

class PadsPlay : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    unsetenv("ZIRBELOT_GAMEPADS");
  }
};

TEST_F(PadsPlay, InTheWindow) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  {
    pc::WindowBackend window(std::make_unique<Mute>(), pc::TextScreen::kMaxRows);
    PadEvening evening(
        [](Typed typed, const std::string& letters) {
          SDL_Event e{};
          if (typed == Typed::Letters) {
            for (char c : letters) {
              e.type = SDL_TEXTINPUT;
              e.text.text[0] = c;
              e.text.text[1] = '\0';
              SDL_PushEvent(&e);
            }
            return;
          }
          e.type = SDL_KEYDOWN;
          e.key.keysym.sym = typed == Typed::F5 ? SDLK_F5 : SDLK_F6;
          SDL_PushEvent(&e);
        },
        [&window] { return window.ShownScreen(); });
    Report(PlayAndReplay(window, evening));
  }
  unsetenv("SDL_VIDEODRIVER");
}

// The terminal backend needs a terminal: the evening runs in a child
// process whose controlling terminal is a new pseudo-terminal of 80 x 50,
// which types the keyboard's keys into it and reads all it shows; the child
// reports its failures through a pipe.
TEST_F(PadsPlay, InTheTerminal) {
  int master = -1, slave = -1;
  winsize size{50, 80, 0, 0};
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(report[0]);
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, 0);
    dup2(slave, 1);
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    std::thread([master] {
      char sink[4096];
      while (read(master, sink, sizeof sink) > 0) {
      }
    }).detach();
    std::string said;
    {
      pc::TerminalBackend terminal(std::make_unique<Mute>(), {"", "", ""});
      PadEvening evening(
          [master](Typed typed, const std::string& letters) {
            const std::string bytes = typed == Typed::F5 ? "\x1b[15~" : typed == Typed::F6 ? "\x1b[17~" : letters;
            (void)!write(master, bytes.data(), bytes.size());
          },
          [&terminal] { return terminal.ShownScreen(); });
      for (const std::string& f : PlayAndReplay(terminal, evening)) said += f + "\n";
    }
    (void)!write(report[1], said.data(), said.size());
    _exit(0);
  }
  close(report[1]);
  close(slave);
  std::string said;
  char buffer[4096];
  for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  close(master);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child ended with status " << status;
  EXPECT_EQ(said, "");
}

}  // namespace
}  // namespace zirbelot
