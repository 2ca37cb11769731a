// A guest's bridge to a shared game on a NATS server (started by
// scripts/join-game): it follows the game's record there and hands it to the
// guest's own copy of the game on the descriptor FD, in the frames the game
// takes (a 4-byte little-endian length, then that many bytes of the record):
// first the evening so far, then each piece as it comes. A player's keys,
// which the game writes back on FD, are published for the host's game; a
// watcher's are read and go nowhere (the server would refuse them too).
//
//   node follow.mjs --fd FD    < {"link": LINK, "watch": true|false}
//
// LINK is what host-game printed (guest_link.mjs); it comes on standard
// input, never in argv.
// "ready" on standard output says the evening so far is on its way to the
// game; what goes wrong before that is one line on standard error.

import net from "node:net";
import process from "node:process";
import { parseArgs } from "node:util";
import { connect } from "nats";
import { Refusal, readLink } from "./guest_link.mjs";
import { followFrames, keyMessages, subjects, userName } from "./stream_messages.mjs";

const ANSWER_SECONDS = 10;  // how long the host's bridge is waited for at the start

function frame(bytes) {
  const header = Buffer.alloc(4);
  header.writeUInt32LE(bytes.length);
  return Buffer.concat([header, bytes]);
}

async function input() {
  const chunks = [];
  for await (const chunk of process.stdin) chunks.push(chunk);
  return JSON.parse(Buffer.concat(chunks).toString("utf8"));
}

function reason(error) {
  if (error.code === "AUTHORIZATION_VIOLATION") {
    return "the NATS server does not take this link's token (the game's account is not on it, or the link is old)";
  }
  return `the NATS server cannot be reached (${error.message})`;
}

async function main() {
  const { values } = parseArgs({ options: { fd: { type: "string" } } });
  const given = await input();
  const link = readLink(String(given.link || ""));
  const watching = given.watch === true || link.role === "watch";
  const game = new net.Socket({ fd: Number(values.fd), readable: true, writable: true });
  const nc = await connect({
    servers: link.servers, user: userName(link.game, link.role), pass: link.token,
    name: `zirbelot ${link.game} ${link.role}`, maxReconnectAttempts: -1, reconnectTimeWait: 500,
  }).catch((error) => {
    throw new Refusal(reason(error));
  });

  const waiting = setTimeout(() => {
    console.error(`join-game: the game ${link.game} does not answer on the NATS server; ask the host whether it still runs`);
    process.exit(1);
  }, ANSWER_SECONDS * 1000);
  followFrames(nc, link.game, (bytes) => game.write(frame(bytes)), () => game.end(), () => {
    clearTimeout(waiting);
    process.stdout.write("ready\n");
  });

  const keys = subjects(link.game).keys;
  game.on("data", (data) => {
    if (watching) return;
    for (const message of keyMessages(data)) nc.publish(keys, message);
  });
  // The guest's game has ended: so does its bridge.
  game.on("close", () => nc.close().finally(() => process.exit(0)));
  game.on("error", () => {});
}

main().catch((error) => {
  console.error(`join-game: ${error instanceof Refusal ? error.message : `the NATS bridge failed: ${error.message}`}`);
  process.exit(1);
});
