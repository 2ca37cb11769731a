// The follower's side of the shared game's messages on a NATS server, on a
// connection of its own that answers as the server and the host's bridge
// would: whatever order the live pieces and the history's answers come in, a
// follower gets every byte of the record once and in order, the evening so
// far in one run before anything live, and the end once.
import assert from "node:assert/strict";
import test from "node:test";

import {
  HISTORY_PIECE, ENDED, followFrames, piece, readHistoryRequest, subjects,
} from "../../scripts/share/nats/stream_messages.mjs";

const GAME = "g";

function recordOf(size) {
  const record = new Uint8Array(size);
  for (let i = 0; i < size; i++) record[i] = (i * 7 + (i >> 11)) & 0xff;
  return record;
}

// A connection to a server with the host's bridge behind it: the record
// so far (`made` bytes of RECORD, `ended` when it is all), history answers
// as the bridge gives them, and live pieces the test publishes.
class Connection {
  constructor(record, made, { missing = 0 } = {}) {
    this.record = record;
    this.made = made;
    this.ended = false;
    this.missing = missing;  // history requests that find no host at first
    this.live = null;
    this.asked = 0;
  }

  subscribe(subject, { callback }) {
    assert.equal(subject, subjects(GAME).stream);
    this.live = callback;
    return { unsubscribe: () => { this.live = null; } };
  }

  request(subject, data) {
    assert.equal(subject, subjects(GAME).history);
    this.asked++;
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
    if (this.live) this.live(null, { data: piece(from, this.record.subarray(from, to), end ? ENDED : 0) });
  }

  // A live piece as it comes again (the bridge started anew sends it twice).
  again(from, to) {
    if (this.live) this.live(null, { data: piece(from, this.record.subarray(from, to)) });
  }
}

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
    ended: true,
    steps: [],
    record: 4321,
    end: true,
  },
];

for (const c of cases) {
  test(c.name, async () => {
    const record = recordOf(SIZE);
    const connection = new Connection(record, c.made, c.options);
    connection.ended = Boolean(c.ended);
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
