// The host's record so far, as a watcher on the NATS server receives it,
// written to a file once nothing new came for half a second.
//   node nats_record.mjs SERVER GAME FILE   (the watch token on stdin)

import fs from "node:fs";
import { createRequire } from "node:module";

const natsDir = new URL("../../scripts/share/nats/", import.meta.url);
const { connect } = createRequire(new URL("package.json", natsDir))("nats");
const { followStream, userName } = await import(new URL("stream_messages.mjs", natsDir));

const [server, game, file] = process.argv.slice(2);
const token = fs.readFileSync(0, "utf8").trim();
const nc = await connect({ servers: server, user: userName(game, "watch"), pass: token });
const pieces = [];
let quiet = null;
const stop = followStream(nc, game, (bytes) => {
  pieces.push(Buffer.from(bytes));
  clearTimeout(quiet);
  quiet = setTimeout(done, 500);
}, () => {});

async function done() {
  stop();
  await nc.close();
  fs.writeFileSync(file, Buffer.concat(pieces));
}
