// A game's record as a live stream: flushed at every present, followed by a
// replay that catches up without sound or pictures and then goes in step.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/random.h"
#include "platform/recording/follow_stream.h"
#include "platform/recording/live_source.h"
#include "platform/recording/recording_backend.h"
#include "platform/recording/replay_backend.h"
#include "platform/scripted/scripted_backend.h"
#include "platform/speaker.h"
#include "support/record_pieces.h"

namespace {

// A little game that draws, sounds and waits; what it does depends only on
// what the platform says.
std::vector<int> PlayWithSound() {
  std::vector<int> values;
  pc::Randomize();
  pc::SetTextMode(pc::kModeSmallFont);
  for (int i = 0; i < 40; ++i) {
    while (pc::KeyPressed()) values.push_back(pc::ReadKey());
    int r = static_cast<int>(pc::Random(1000));
    values.push_back(r);
    pc::Write(std::to_string(r).c_str());
    pc::Sound(static_cast<uint16_t>(200 + i));
    pc::Delay(30);
    pc::NoSound();
    // A few looks for a key without time passing stay one run in the stream.
    for (int look = 0; look < 3; ++look) pc::KeyPressed();
    pc::Delay(20);
  }
  return values;
}

struct Streamed {
  std::vector<int> values;
  RecordPieces out;
};

Streamed StreamGame(pc::ScriptedBackend& live) {
  Streamed s;
  {
    pc::rec::RecordingBackend recorder(live, s.out.Open(), {}, {}, "de", true);
    pc::Install(recorder, {});
    s.values = PlayWithSound();
  }
  return s;
}

// Hands the pieces over: `history` of them as the evening so far, then one
// more each time the replay waits for more; keys come back into `keys`.
class Pieced : public pc::rec::LiveSource {
 public:
  Pieced(const std::vector<std::vector<uint8_t>>& pieces, std::size_t history)
      : pieces_(pieces), history_(history) {}

  bool Take(std::vector<uint8_t>& record) override {
    std::size_t upTo = given_ == 0 ? history_ : given_ + (waited_ ? 1 : 0);
    waited_ = false;
    for (; given_ < upTo && given_ < pieces_.size(); ++given_) {
      record.insert(record.end(), pieces_[given_].begin(), pieces_[given_].end());
      ends_.push_back(record.size());
    }
    return given_ < pieces_.size();
  }
  void Wait() override { waited_ = true; }
  bool Behind(std::size_t position) override { return !ends_.empty() && position < ends_[history_ - 1]; }
  void Key(std::string_view key) override { keys.append(key); }

  std::string keys;

 private:
  const std::vector<std::vector<uint8_t>>& pieces_;
  std::size_t history_;
  std::size_t given_ = 0;
  bool waited_ = false;
  std::vector<std::size_t> ends_;
};

TEST(LiveStream, IsFlushedAtEveryPresentAfterTimePassedAndFollowedToTheSameGame) {
  pc::ScriptedBackend live(50, 4242);
  live.KeysAt(300, "ab");
  Streamed s = StreamGame(live);
  // One piece for the start and one for each present after a delay; the
  // looks without a delay between them add none.
  EXPECT_GE(s.out.pieces.size(), 80u);
  EXPECT_LE(s.out.pieces.size(), 90u);

  for (std::size_t history : {std::size_t{1}, s.out.pieces.size() / 2}) {
    pc::ScriptedBackend guest(50, 1);
    guest.Keys("z");
    Pieced source(s.out.pieces, history);
    pc::rec::ReplayBackend follow(guest, source);
    pc::Install(follow, follow.Params());
    EXPECT_EQ(PlayWithSound(), s.values);
    // The guest's key went to the host, not into the guest's game.
    EXPECT_EQ(source.keys, "z");
    // While it caught up, the guest heard nothing and waited no delay.
    uint16_t first = 0;
    for (const auto& t : guest.Tones())
      if (first == 0) first = t.hz;
    if (history > 1) {
      EXPECT_GT(first, 200u + 10) << "the evening so far is caught up in silence";
    } else {
      EXPECT_EQ(first, 200u);
    }
  }
}

TEST(LiveStream, AFollowerGetsTheGameOfTheHostScreenForScreen) {
  pc::ScriptedBackend live(50, 99);
  live.KeysAt(700, std::string("\0\x4D", 2));
  Streamed s = StreamGame(live);
  pc::ScriptedBackend guest(50, 1);
  Pieced source(s.out.pieces, 3);
  pc::rec::ReplayBackend follow(guest, source);
  pc::Install(follow, follow.Params());
  std::vector<int> values;
  try {
    values = PlayWithSound();
  } catch (const pc::rec::RecordEnds&) {
  }
  EXPECT_EQ(follow.LastGameScreen(), pc::Screen());
  EXPECT_EQ(guest.Tones().back().hz, 0);
}

// The stream stops growing where the host's game only waits: its delays ask
// the platform nothing. A follower keeps pace there with delays of its own and
// waits for the stream only where the game asks for something.
TEST(LiveStream, AFollowerDoesNotWaitForTheHostAfterItsOwnDelays) {
  auto game = [] {
    pc::Randomize();
    pc::SetTextMode(pc::kModeSmallFont);
    pc::KeyPressed();
    for (int i = 0; i < 20; ++i) {
      pc::Write("x");
      pc::Delay(10);
    }
    pc::KeyPressed();
  };
  pc::ScriptedBackend live(50, 7);
  RecordPieces out;
  {
    pc::rec::RecordingBackend recorder(live, out.Open(), {}, {}, "de", true);
    pc::Install(recorder, {});
    game();
  }
  // The stream so far holds no answer to the last look: the host's game has
  // not presented since.
  std::vector<uint8_t> sofar;
  for (const auto& piece : out.pieces) sofar.insert(sofar.end(), piece.begin(), piece.end());

  struct Stalled : pc::rec::LiveSource {
    std::vector<uint8_t> bytes;
    pc::ScriptedBackend* guest = nullptr;
    uint64_t waitedAt = 0;
    bool given = false;
    bool Take(std::vector<uint8_t>& record) override {
      if (!given) record.insert(record.end(), bytes.begin(), bytes.end());
      given = true;
      return true;
    }
    void Wait() override {
      waitedAt = guest->NowMs();
      throw std::runtime_error("waits for the host");
    }
    bool Behind(std::size_t) override { return false; }
    void Key(std::string_view) override {}
  } source;
  source.bytes = sofar;
  pc::ScriptedBackend guest(50, 1);
  source.guest = &guest;
  uint64_t start = guest.NowMs();
  pc::rec::ReplayBackend follow(guest, source);
  pc::Install(follow, follow.Params());
  EXPECT_THROW(game(), std::runtime_error);
  EXPECT_EQ(source.waitedAt - start, 200u) << "the follower waited for the host inside its delays";
}

// The frames join-game hands over: the first is the evening so far.
TEST(FollowStream, SplitsFramesAndKnowsTheEveningSoFar) {
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  pc::rec::FollowStream stream(pair[0]);
  auto frame = [&](const std::string& bytes) {
    std::string f(4, '\0');
    for (int i = 0; i < 4; ++i) f[i] = static_cast<char>(bytes.size() >> (8 * i));
    f += bytes;
    // Written a byte at a time, so that every split is tried.
    for (char c : f) ASSERT_EQ(write(pair[1], &c, 1), 1);
  };
  std::vector<uint8_t> got;
  EXPECT_TRUE(stream.Behind(0)) << "nothing came yet";
  frame("HISTORY");
  frame("a");
  EXPECT_TRUE(stream.Take(got));
  EXPECT_EQ(std::string(got.begin(), got.end()), "HISTORYa");
  EXPECT_TRUE(stream.Behind(6));
  EXPECT_FALSE(stream.Behind(7)) << "one present behind is in step";
  frame("b");
  frame("");
  frame("c");
  EXPECT_TRUE(stream.Behind(8)) << "two presents behind catches up";
  EXPECT_FALSE(stream.Behind(9));
  stream.Key(std::string("\0\x48", 2));
  char key[2];
  ASSERT_EQ(read(pair[1], key, 2), 2);
  EXPECT_EQ(std::string(key, 2), std::string("\0\x48", 2));
  close(pair[1]);
  EXPECT_FALSE(stream.Take(got));
  EXPECT_EQ(std::string(got.begin(), got.end()), "HISTORYabc");
  close(pair[0]);
}

}  // namespace
