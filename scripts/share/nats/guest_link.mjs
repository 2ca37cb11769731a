// The link a guest joins a game on a NATS server by, as scripts/host-game
// prints it for scripts/join-game --link:
//   nats://HOST:PORT[,HOST:PORT...]/?game=NAME&role=play|watch&token=TOKEN

import { GAME_NAME } from "./stream_messages.mjs";

// What a guest is told when something is not as it should be; it never
// holds the link, whose token is a secret.
export class Refusal extends Error {}

const SERVER = /^[A-Za-z0-9.-]+:\d{1,5}$|^\[[0-9A-Fa-f:.]+\]:\d{1,5}$/;
const TOKEN = /^[A-Za-z0-9_-]{22,}$/;

// The servers (nats:// URLs), game, role and token of LINK, or a Refusal.
export function readLink(link) {
  const match = /^nats:\/\/([^/?#\s]+)\/?\?([^#\s]*)$/.exec(link.trim());
  const servers = match ? match[1].split(",") : [];
  const query = new URLSearchParams(match ? match[2] : "");
  const [game, role, token] = ["game", "role", "token"].map((key) => query.get(key) || "");
  if (!match || !servers.every((server) => SERVER.test(server)) || !GAME_NAME.test(game) ||
      !["play", "watch"].includes(role) || !TOKEN.test(token)) {
    throw new Refusal("that is not a link of a shared game (nats://HOST:PORT/?game=NAME&role=play&token=...)");
  }
  return { servers: servers.map((server) => `nats://${server}`), game, role, token };
}
