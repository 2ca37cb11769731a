// Followers of a shared game on a NATS server or cluster, for the benchmarks.
//
//   node nats_followers.mjs --servers URL[,URL...] --count K [--first N]
//                           --game NAME --credentials FILE
// K watchers (the game's watch user), watcher i on server (N + i) mod the
// servers' count, each following the record with followStream as a guest's
// copy does and noting when its record grew and by how much. Prints "ready
// CONNECTED FAILED" once every connection was tried and "ended" once every
// connected watcher passed the record's end. On the line "stop PROBE FROM OUT"
// on stdin it writes to OUT, as 32-bit floats, each watcher's delay in ms for
// every piece the probe file PROBE noted at or after FROM (monotonic ns), or,
// with "stamped" in place of PROBE, for every piece of a stand-in game's
// record (bench/stand_in.py) from its stamp; prints one line of JSON about
// the watchers and exits.
//
//   node nats_followers.mjs --probe --servers URL --game NAME --credentials FILE
// The probe on the host's node: notes when each piece arrives there. Prints
// "ready"; on "stop OUT" it asks the host's bridge for the whole record and
// writes to OUT the pieces' ends and times and the record's length and hash.

import crypto from "node:crypto";
import fs from "node:fs";
import { createRequire } from "node:module";
import process from "node:process";
import readline from "node:readline";
import { parseArgs } from "node:util";
import {
  HISTORY_PIECE, followStream, historyRequest, readPiece, subjects, userName,
} from "../scripts/share/nats/stream_messages.mjs";

const { connect } = createRequire(new URL("../scripts/share/nats/", import.meta.url))("nats");

const now = () => Number(process.hrtime.bigint());
// The record of bench/stand_in.py: a header, then pieces of two bytes and a stamp.
const STAND_IN_HEADER = 8;
const STAND_IN_UNIT = 10;

function options() {
  const { values } = parseArgs({
    options: {
      servers: { type: "string" }, count: { type: "string", default: "1" }, first: { type: "string", default: "0" },
      game: { type: "string" }, credentials: { type: "string" }, probe: { type: "boolean", default: false },
    },
  });
  const token = JSON.parse(fs.readFileSync(values.credentials, "utf8")).watch;
  return { ...values, servers: values.servers.split(","), count: Number(values.count), first: Number(values.first), token };
}

function watchConnection(o, server, name) {
  return connect({
    servers: server, user: userName(o.game, "watch"), pass: o.token, name, ignoreClusterUpdates: true,
    maxReconnectAttempts: -1, reconnectTimeWait: 250, timeout: 10000,
  });
}

// One watcher: its record's length after each growth and when, a hash of
// its bytes, and the times its connection was lost.
class Watcher {
  constructor() {
    this.lengths = [];
    this.times = [];
    this.length = 0;
    this.hash = crypto.createHash("sha256");
    this.chunks = [];
    this.ended = false;
    this.disconnects = 0;
  }

  async start(o, server, name, onEnded) {
    this.nc = await watchConnection(o, server, name);
    (async () => {
      for await (const s of this.nc.status()) if (s.type === "disconnect") this.disconnects++;
    })();
    followStream(this.nc, o.game, (data) => {
      this.length += data.length;
      this.hash.update(data);
      this.chunks.push(Buffer.from(data));
      this.lengths.push(this.length);
      this.times.push(now());
    }, () => {
      this.ended = true;
      onEnded();
    });
  }

  // The stand-in's pieces in this watcher's record: their ends and stamps.
  stamps() {
    const record = Buffer.concat(this.chunks);
    const ends = [];
    const times = [];
    for (let at = STAND_IN_HEADER; at + STAND_IN_UNIT <= record.length; at += STAND_IN_UNIT) {
      ends.push(at + STAND_IN_UNIT);
      times.push(Number(record.readBigUInt64LE(at + 2)));
    }
    return { ends, times };
  }

  // The delay of each piece (its end, its time at the probe or its stamp)
  // until this watcher's record reached its end; the pieces it never got
  // are counted.
  delays({ ends, times }, into) {
    let k = 0;
    let missed = 0;
    for (let i = 0; i < ends.length; i++) {
      while (k < this.lengths.length && this.lengths[k] < ends[i]) k++;
      if (k === this.lengths.length) missed++;
      else into.push((this.times[k] - times[i]) / 1e6);
    }
    return missed;
  }
}

// The commands on stdin; when it closes (the bench is gone), the followers go too.
function lines(handle) {
  readline.createInterface({ input: process.stdin })
    .on("line", (line) => handle(line.split(" ")))
    .on("close", () => process.exit(1));
}

// The ends and times of the pieces the probe noted at or after FROM.
function probePieces(file, from) {
  const live = JSON.parse(fs.readFileSync(file, "utf8")).pieces.filter(([, t]) => t >= from);
  return { ends: live.map(([end]) => end), times: live.map(([, t]) => t) };
}

async function watchers(o) {
  const all = [];
  let failed = 0;
  let ended = 0;
  await Promise.all(Array.from({ length: o.count }, async (_, i) => {
    const w = new Watcher();
    try {
      await w.start(o, o.servers[(o.first + i) % o.servers.length], `bench watcher ${o.first + i}`,
        () => ++ended === all.length && console.log("ended"));
      all.push(w);
    } catch {
      failed++;
    }
  }));
  console.log(`ready ${all.length} ${failed}`);
  lines(async ([command, source, from, out]) => {
    if (command !== "stop") return;
    const probed = source === "stamped" ? null : probePieces(source, Number(from));
    const delays = [];
    const report = all.map((w) => ({
      bytes: w.length, sha256: w.hash.digest("hex"), ended: w.ended, disconnects: w.disconnects,
      missed: w.delays(probed || w.stamps(), delays),
    }));
    fs.writeFileSync(out, Buffer.from(new Float32Array(delays).buffer));
    console.log(JSON.stringify({ failed, watchers: report }));
    await Promise.all(all.map((w) => w.nc.close()));
    process.exit(0);
  });
}

// The whole record as the host's bridge holds it, asked piece by piece.
async function hostRecord(nc, game) {
  const hash = crypto.createHash("sha256");
  let length = 0;
  for (;;) {
    const p = readPiece((await nc.request(subjects(game).history, historyRequest(length), { timeout: 5000 })).data);
    hash.update(p.data);
    length += p.data.length;
    if (p.ended || p.data.length < HISTORY_PIECE) return { record_bytes: length, sha256: hash.digest("hex") };
  }
}

async function probe(o) {
  const nc = await watchConnection(o, o.servers[0], "bench probe");
  const pieces = [];
  nc.subscribe(subjects(o.game).stream, {
    callback: (error, message) => {
      const p = !error && readPiece(message.data);
      if (p && p.data.length > 0) pieces.push([p.offset + p.data.length, now()]);
    },
  });
  await nc.flush();
  console.log("ready");
  lines(async ([command, out]) => {
    if (command !== "stop") return;
    fs.writeFileSync(out, JSON.stringify({ pieces, ...(await hostRecord(nc, o.game)) }));
    console.log("done");
    await nc.close();
    process.exit(0);
  });
}

const o = options();
(o.probe ? probe : watchers)(o).catch((error) => {
  console.error(`nats_followers: ${error.message}`);
  process.exit(1);
});
