// The host's bridge of a shared game on a NATS server or cluster (started by
// scripts/host-game --relay nats://...): it takes the host's game on the
// game's one channel, a Unix socket in a directory only the host may enter,
// as the embedded relay does; publishes each piece of the record as it comes;
// answers the followers' history requests with the evening so far; and hands
// the players' keys to the game. The NATS server decides who may do what
// (the game's account: only players may publish keys); the bridge only
// checks that a keys message is keys.
//
//   node host.mjs --channel PATH --servers URL[,URL...] --game NAME
//                 --credentials FILE [--host-pid PID]
//
// FILE holds the host's token ({"host": TOKEN}); it is read, never shown.

import fs from "node:fs";
import net from "node:net";
import process from "node:process";
import { parseArgs } from "node:util";
import { connect } from "nats";
import {
  ENDED, GAME_NAME, HISTORY_PIECE, KEYS_MESSAGE, piece, readHistoryRequest, subjects, userName, wholeKeys,
} from "./stream_messages.mjs";

const KEYS_BACKLOG = 4096;  // key bytes the game has not read yet; more are dropped

// The record so far, in one buffer that grows by doubling.
class Record {
  constructor() {
    this.bytes = Buffer.alloc(64 * 1024);
    this.length = 0;
    this.ended = false;
  }

  add(data) {
    if (this.length + data.length > this.bytes.length) {
      const bigger = Buffer.alloc(Math.max(this.bytes.length * 2, this.length + data.length));
      this.bytes.copy(bigger, 0, 0, this.length);
      this.bytes = bigger;
    }
    data.copy(this.bytes, this.length);
    const offset = this.length;
    this.length += data.length;
    return offset;
  }

  // The answer to a history request from FROM: at most HISTORY_PIECE bytes.
  answer(from) {
    const start = Math.min(from, this.length);
    const end = Math.min(start + HISTORY_PIECE, this.length);
    return piece(start, this.bytes.subarray(start, end), this.ended && end === this.length ? ENDED : 0);
  }
}

function options() {
  const { values } = parseArgs({
    options: {
      channel: { type: "string" },
      servers: { type: "string" },
      game: { type: "string" },
      credentials: { type: "string" },
      "host-pid": { type: "string" },
    },
  });
  for (const name of ["channel", "servers", "game", "credentials"]) {
    if (!values[name]) throw new Error(`--${name} is missing`);
  }
  if (!GAME_NAME.test(values.game)) throw new Error(`not a game name: ${values.game}`);
  const token = JSON.parse(fs.readFileSync(values.credentials, "utf8")).host;
  if (typeof token !== "string") throw new Error(`${values.credentials} holds no host token`);
  return { ...values, servers: values.servers.split(","), token };
}

function alive(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch (error) {
    return error.code === "EPERM";
  }
}

async function main() {
  const o = options();
  const names = subjects(o.game);
  const nc = await connect({
    servers: o.servers, user: userName(o.game, "host"), pass: o.token, name: `zirbelot ${o.game} host`,
    waitOnFirstConnect: true, maxReconnectAttempts: -1, reconnectTimeWait: 500,
  });
  let record = new Record();
  let game = null;

  nc.subscribe(names.history, {
    callback: (error, message) => {
      if (!error && message.reply) message.respond(record.answer(readHistoryRequest(message.data)));
    },
  });
  nc.subscribe(names.keys, {
    callback: (error, message) => {
      const keys = message && message.data;
      if (error || !game || keys.length > KEYS_MESSAGE || !wholeKeys(keys)) return;
      if (game.writableLength < KEYS_BACKLOG) game.write(keys);
    },
  });

  // The game sends its record from the start on every connection (after its
  // bridge was started anew, too): the followers skip what they have.
  const server = net.createServer((socket) => {
    if (game) game.destroy();
    game = socket;
    record = new Record();
    const mine = record;
    socket.on("data", (data) => nc.publish(names.stream, piece(mine.add(data), data)));
    socket.on("close", () => {
      if (game !== socket) return;
      game = null;
      mine.ended = true;
      nc.publish(names.stream, piece(mine.length, new Uint8Array(0), ENDED));
    });
    socket.on("error", () => {});
  });

  try {
    fs.unlinkSync(o.channel);
  } catch (error) {
    if (error.code !== "ENOENT") throw error;
  }
  // Only the host may enter the channel's directory; the socket is theirs alone too.
  process.umask(0o077);
  await new Promise((resolve, reject) => server.listen(o.channel, resolve).on("error", reject));

  let stopping = false;
  const stop = async () => {
    if (stopping) return;
    stopping = true;
    server.close();
    try {
      fs.unlinkSync(o.channel);
    } catch {}
    // What the game sent reaches the server before the bridge goes.
    await nc.drain().catch(() => {});
    process.exit(0);
  };
  process.on("SIGTERM", stop);
  process.on("SIGHUP", stop);
  if (o["host-pid"]) {
    const pid = Number(o["host-pid"]);
    setInterval(() => alive(pid) || stop(), 1000);
  }
}

function reason(error) {
  if (error.code === "AUTHORIZATION_VIOLATION") {
    return "the server does not take the game's host token; its configuration needs the account that " +
      "scripts/host-game --nats-account prints for this game (and a reload)";
  }
  return error.message;
}

main().catch((error) => {
  console.error(`host-game: the NATS bridge could not start: ${reason(error)}`);
  process.exit(1);
});
