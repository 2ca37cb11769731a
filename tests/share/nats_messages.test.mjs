// The shared game's messages on a NATS server as the guests' side uses them:
// the links guests join by, keys cut into the host's messages, and a
// follower that catches up with the evening before it is told it is there.
// Run with node --test.

import assert from "node:assert/strict";
import test from "node:test";
import { readLink } from "../../scripts/share/nats/guest_link.mjs";
import {
  ENDED, HISTORY_PIECE, KEYS_MESSAGE, followStream, keyMessages, piece, readHistoryRequest, wholeKeys,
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

// A connection whose host answers history requests from RECORD; live
// pieces are handed to the subscriber by live().
function connection(record, ended) {
  const nc = {
    subscribe(subject, { callback }) {
      nc.live = (p) => callback(null, { data: p });
      return { unsubscribe() {} };
    },
    request(subject, data) {
      const from = readHistoryRequest(data);
      const end = Math.min(from + HISTORY_PIECE, record.length);
      return Promise.resolve({ data: piece(from, record.subarray(from, end), ended && end === record.length ? ENDED : 0) });
    },
  };
  return nc;
}

test("a follower hears of the present only once it has the whole evening, in order", async () => {
  const record = new Uint8Array(2 * HISTORY_PIECE + 1000).map((_, i) => i % 251);
  for (const [what, live] of [["no live piece", null], ["a live piece first", 2 * HISTORY_PIECE + 1000]]) {
    const nc = connection(record, false);
    const got = [];
    let present = null;
    const done = new Promise((resolve) => {
      followStream(nc, "duo", (bytes) => got.push(Buffer.from(bytes)), () => assert.fail("ended"), () => {
        present = Buffer.concat(got).length;
        resolve();
      });
    });
    if (live !== null) nc.live(piece(live, new Uint8Array([7, 8, 9])));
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
    followStream(connection(record, true), "duo", (bytes) => got.push(Buffer.from(bytes)), () => {
      steps.push(["ended", Buffer.concat(got).length]);
    }, () => {
      steps.push(["present", Buffer.concat(got).length]);
      resolve();
    });
  });
  assert.deepEqual(steps, [["ended", record.length], ["present", record.length]]);
});
