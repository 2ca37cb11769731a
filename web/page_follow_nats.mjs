// A followed game's stream from a NATS server (the link's
// ?nats=WSURLS&game=NAME&role=play|watch), an ES module that page_follow.js
// imports only then, with the server's client (nats.js) and the shared
// game's messages: it connects to the server's websocket listener as the
// user of its role with the link's token (the path's first part) as the
// password, and follows the game's record with followFrames (the evening so
// far first, in one, then each piece as it comes); a player's keys
// are published on the game's keys subject, a watcher publishes nothing (the
// server would refuse it). The client connects again by itself whenever the
// server goes away, the history requests go on while the host's bridge is
// away, and the page says when the server cannot be reached and when the
// game has ended.
import { Events, connect } from './nats.js';
import { GAME_NAME, followFrames, subjects, userName } from './stream_messages.mjs';

const UNREACHED_MS = 3000;  // how long a first connection may take before the page says so
const RECONNECT_MS = 1000;

// Shows or takes away the words that the server cannot be reached.
function unreachable(follow) {
  let shown = false;
  return (yes) => {
    if (follow.ended() || yes === shown) return;
    shown = yes;
    follow.say(yes ? zirbelotText('serverLost') : '');
  };
}

async function watchStatus(nc, lost) {
  for await (const status of nc.status()) {
    if (status.type === Events.Disconnect) lost(true);
    if (status.type === Events.Reconnect) lost(false);
  }
}

// Follows the game that QUERY names for FOLLOW (page_follow.js's Module.follow).
export async function followNats(follow, query) {
  const servers = (query.get('nats') || '').split(',').filter((url) => /^wss?:\/\//.test(url));
  const game = query.get('game') || '';
  const role = query.get('role') === 'play' ? 'play' : 'watch';
  const token = decodeURIComponent(location.pathname.split('/')[1] || '');
  const lost = unreachable(follow);
  if (!GAME_NAME.test(game) || servers.length === 0) {
    follow.end(zirbelotText('serverLost'));
    return;
  }
  const unreached = setTimeout(() => lost(true), UNREACHED_MS);
  const nc = await connect({
    servers, user: userName(game, role), pass: token, name: 'zirbelot page',
    waitOnFirstConnect: true, maxReconnectAttempts: -1, reconnectTimeWait: RECONNECT_MS,
  });
  clearTimeout(unreached);
  lost(false);
  const stop = followFrames(nc, game, follow.deliver, () => {
    follow.end(zirbelotText('streamEnded'));
    stop();
    nc.close();
  });
  if (role === 'play') {
    const keys = subjects(game).keys;
    follow.send = (bytes) => {
      if (!nc.isClosed()) nc.publish(keys, bytes);
    };
  }
  nc.closed().then(() => follow.end(zirbelotText('streamEnded')));
  watchStatus(nc, lost);
}
