// The shared game's messages on a NATS server as the guests' side uses them:
// the links guests join by, keys cut into the host's messages, and a
// follower that catches up with the evening before it is told it is there:
// whatever order the live pieces and the history's answers come in, it gets
// every byte of the record once and in order, the evening so far in one run
// before anything live, and the end once. Run with node --test.

import assert from "node:assert/strict";
import test from "node:test";
import { readLink } from "../../scripts/share/nats/guest_link.mjs";
import {
  ENDED, HISTORY_PIECE, KEYS_MESSAGE, followFrames, followStream, keyMessages, piece, readHistoryRequest, subjects,
  wholeKeys,
} from "../../scripts/share/nats/stream_messages.mjs";

const TOKEN = "x2K8_-abcdefghijklmnopqrstuvwxyzABCDEFGHIJK";

test("links name servers, game, role and token", () => {
  const cases = [
    [`nats://127.0.0.1:4222/?game=duo&role=play&token=${TOKEN}`,
      { servers: ["nats://127.0.0.1:4222"], game: "duo", role: "play", token: TOKEN }],
    [` nats://a.example:1,b.example:2/?game=z-1&role=watch&token=${TOKEN}\n`,
      { servers: ["nats://a.example:1", "nats://b.example:2"], game: "z-1", role: "watch", token: TOKEN }],
    [`nats://[::1]:4222?token=${TOKEN}&role=play&game=_x`,
      { servers: ["nats://[::1]:4222"], game: "_x", role: "play", token: TOKEN }],
  ];
  for (const [link, parts] of cases) assert.deepEqual(readLink(link), parts, link);
});

test("what is not a link is refused without showing it", () => {
  const cases = [
    "", `http://127.0.0.1:4222/?game=duo&role=play&token=${TOKEN}`,
    `nats://127.0.0.1/?game=duo&role=play&token=${TOKEN}`,
    `nats://127.0.0.1:4222,/?game=duo&role=play&token=${TOKEN}`,
    `nats://user:pass@127.0.0.1:4222/?game=duo&role=play&token=${TOKEN}`,
    `nats://127.0.0.1:4222/?game=-duo&role=play&token=${TOKEN}`,
    `nats://127.0.0.1:4222/?game=duo&role=host&token=${TOKEN}`,
    "nats://127.0.0.1:4222/?game=duo&role=play&token=short",
    `nats://127.0.0.1:4222/?game=duo&role=play&token=${TOKEN}+`,
    `nats://127.0.0.1:4222/?game=duo&role=play&token=${TOKEN} and more`,
  ];
  for (const link of cases) {
    assert.throws(() => readLink(link), (error) => !error.message.includes(TOKEN) && /not a link/.test(error.message),
      link);
  }
});

test("keys are cut into whole keys of at most one message each", () => {
  const typed = (text) => new Uint8Array([...text].map((c) => c.charCodeAt(0)));
  const f5 = [0, 0x3f];
  const cases = [
    ["one key", typed("a"), 1],
    ["exactly a message", typed("b".repeat(KEYS_MESSAGE)), 1],
    ["a paste of three messages", typed("c".repeat(2 * KEYS_MESSAGE + 1)), 3],
    ["a function key across the cut", new Uint8Array([...typed("d".repeat(KEYS_MESSAGE - 1)), ...f5, 0x41]), 2],
    ["function keys only", new Uint8Array(Array(KEYS_MESSAGE).fill(f5).flat()), 2],
  ];
  for (const [what, keys, count] of cases) {
    const messages = keyMessages(keys);
    assert.equal(messages.length, count, what);
    assert.deepEqual(Buffer.concat(messages), Buffer.from(keys), what);
    for (const message of messages) {
      assert.ok(message.length > 0 && message.length <= KEYS_MESSAGE, what);
      assert.ok(wholeKeys(message), what);
    }
  }
});

const GAME = "duo";

// A connection to a server with the host's bridge behind it: the record
// so far (`made` bytes of RECORD, `ended` when it is all), history answers
// as the bridge gives them, and live pieces the test publishes.
class Connection {
  constructor(record, made, { ended = false, missing = 0 } = {}) {
    this.record = record;
    this.made = made;
    this.ended = ended;
    this.missing = missing;  // history requests that find no host at first
    this.live = null;
  }

  subscribe(subject, { callback }) {
    assert.equal(subject, subjects(GAME).stream);
    this.live = callback;
    return { unsubscribe: () => { this.live = null; } };
  }

  request(subject, data) {
    assert.equal(subject, subjects(GAME).history);
    if (this.missing > 0) {
      this.missing--;
      return Promise.reject(new Error("no responders"));
    }
    const from = Math.min(readHistoryRequest(data), this.made);
    const to = Math.min(from + HISTORY_PIECE, this.made);
    const last = this.ended && to === this.made;
    return Promise.resolve({ data: piece(from, this.record.subarray(from, to), last ? ENDED : 0) });
  }

  // The host's game adds bytes up to TO; the bridge publishes them as one piece.
  grow(to, { end = false } = {}) {
    const from = this.made;
    this.made = to;
    this.ended = end;
    this.arrive(piece(from, this.record.subarray(from, to), end ? ENDED : 0));
  }

  // A live piece as it comes again (the bridge started anew sends it twice).
  again(from, to) {
    this.arrive(piece(from, this.record.subarray(from, to)));
  }

  // Any piece P, as the stream's subscriber gets it.
  arrive(p) {
    if (this.live) this.live(null, { data: p });
  }
}

test("a follower hears of the present only once it has the whole evening, in order", async () => {
  const record = new Uint8Array(2 * HISTORY_PIECE + 1000).map((_, i) => i % 251);
  for (const [what, live] of [["no live piece", null], ["a live piece first", 2 * HISTORY_PIECE + 1000]]) {
    const nc = new Connection(record, record.length);
    const got = [];
    let present = null;
    const done = new Promise((resolve) => {
      followStream(nc, GAME, (bytes) => got.push(Buffer.from(bytes)), () => assert.fail("ended"), () => {
        present = Buffer.concat(got).length;
        resolve();
      });
    });
    if (live !== null) nc.arrive(piece(live, new Uint8Array([7, 8, 9])));
    await done;
    const expected = live === null ? Buffer.from(record) : Buffer.concat([Buffer.from(record), Buffer.from([7, 8, 9])]);
    assert.equal(present, expected.length, what);
    assert.deepEqual(Buffer.concat(got), expected, what);
  }
});

test("an evening that has ended is passed on whole before its end", async () => {
  const record = new Uint8Array(HISTORY_PIECE + 5).fill(3);
  const got = [];
  const steps = [];
  await new Promise((resolve) => {
    followStream(new Connection(record, record.length, { ended: true }), GAME, (bytes) => got.push(Buffer.from(bytes)), () => {
      steps.push(["ended", Buffer.concat(got).length]);
    }, () => {
      steps.push(["present", Buffer.concat(got).length]);
      resolve();
    });
  });
  assert.deepEqual(steps, [["ended", record.length], ["present", record.length]]);
});

// Follows on CONNECTION until DONE(frames) holds; the frames and what was said.
async function follow(connection, steps, done) {
  const frames = [];
  const said = [];
  followFrames(connection, GAME, (bytes) => frames.push(Uint8Array.from(bytes)), () => said.push("ended"),
    () => said.push("evening"));
  for (const step of steps) {
    await new Promise((resolve) => setImmediate(resolve));
    step(connection);
  }
  for (let i = 0; i < 400 && !done(frames, said); i++) await new Promise((resolve) => setTimeout(resolve, 10));
  return { frames, said };
}

function joined(frames) {
  const whole = new Uint8Array(frames.reduce((sum, f) => sum + f.length, 0));
  frames.reduce((at, f) => (whole.set(f, at), at + f.length), 0);
  return whole;
}

function recordOf(size) {
  const record = new Uint8Array(size);
  for (let i = 0; i < size; i++) record[i] = (i * 7 + (i >> 11)) & 0xff;
  return record;
}

const SIZE = 3 * HISTORY_PIECE + 1234;

const cases = [
  {
    name: "a long evening comes in several answers while the game goes on",
    made: 2 * HISTORY_PIECE + 99,
    steps: [(c) => c.grow(2 * HISTORY_PIECE + 500), (c) => c.grow(SIZE - 10)],
    record: SIZE - 10,
  },
  {
    name: "pieces that come again, or overlap, pass once",
    made: HISTORY_PIECE + 5,
    steps: [(c) => c.again(0, 100), (c) => c.grow(HISTORY_PIECE + 900), (c) => c.again(HISTORY_PIECE, HISTORY_PIECE + 900),
      (c) => c.grow(SIZE)],
    record: SIZE,
  },
  {
    name: "no host answers at first (its bridge starts anew): the evening comes later",
    made: 5000,
    options: { missing: 1 },
    steps: [(c) => c.grow(6000)],
    record: 6000,
  },
  {
    name: "the record ends: the end comes once, after its last byte",
    made: HISTORY_PIECE + 77,
    steps: [(c) => c.grow(HISTORY_PIECE + 200, { end: true })],
    record: HISTORY_PIECE + 200,
    end: true,
  },
  {
    name: "an evening that has ended already",
    made: 4321,
    options: { ended: true },
    steps: [],
    record: 4321,
    end: true,
  },
];

for (const c of cases) {
  test(c.name, async () => {
    const record = recordOf(SIZE);
    const connection = new Connection(record, c.made, c.options);
    const { frames, said } = await follow(connection, c.steps,
      (f, s) => joined(f).length >= c.record && (!c.end || s.includes("ended")));
    assert.deepEqual(joined(frames), record.subarray(0, c.record));
    // The first frame is the whole evening as the history had it when the
    // follower caught up: at least what was made before it joined.
    assert.ok(frames[0].length >= c.made, `the first frame holds ${frames[0].length} of ${c.made} bytes`);
    assert.equal(said[0], "evening");
    assert.equal(said.filter((s) => s === "evening").length, 1);
    assert.equal(said.filter((s) => s === "ended").length, c.end ? 1 : 0);
  });
}
