// The messages of a shared game on a NATS server, for the host's bridge, a
// guest's bridge and the page alike: what the subjects are called, how a
// piece of the game's record says where it belongs, and how a follower puts
// the live pieces and the history's answers together into the one run of
// bytes its copy of the game replays.
//
// A piece is a 9-byte header, the offset of its first byte in the record (64
// bits, big-endian) and a flags byte, then the record's bytes. A history
// request names the offset it wants the record from (64 bits, big-endian);
// its answer is a piece of at most HISTORY_PIECE bytes from there. Keys are
// the keys' bytes as the game takes them.

export const HEADER = 9;
export const ENDED = 1;                   // flag: the record ends after this piece
export const HISTORY_PIECE = 256 * 1024;  // the most record bytes one answer holds
export const KEYS_MESSAGE = 64;           // the longest keys message the host takes
export const HISTORY_WAIT_MS = 2000;      // how long an answer is waited for before asking again
export const GAME_NAME = /^[A-Za-z0-9_][A-Za-z0-9_-]{0,31}$/;

export function subjects(game) {
  return {
    stream: `zirbelot.${game}.stream`,
    keys: `zirbelot.${game}.keys`,
    history: `zirbelot.${game}.history`,
  };
}

// The NATS user of a game's role: host, play or watch.
export function userName(game, role) {
  return `${game}-${role}`;
}

export function piece(offset, data, flags = 0) {
  const message = new Uint8Array(HEADER + data.length);
  const view = new DataView(message.buffer);
  view.setBigUint64(0, BigInt(offset));
  view.setUint8(8, flags);
  message.set(data, HEADER);
  return message;
}

// The piece in MESSAGE, or null when it is too short to be one.
export function readPiece(message) {
  if (message.length < HEADER) return null;
  const view = new DataView(message.buffer, message.byteOffset, message.length);
  return {
    offset: Number(view.getBigUint64(0)),
    ended: (view.getUint8(8) & ENDED) !== 0,
    data: message.subarray(HEADER),
  };
}

export function historyRequest(from) {
  const message = new Uint8Array(8);
  new DataView(message.buffer).setBigUint64(0, BigInt(from));
  return message;
}

// The offset a history request asks from; an empty or short request asks from 0.
export function readHistoryRequest(message) {
  if (message.length < 8) return 0;
  return Number(new DataView(message.buffer, message.byteOffset, 8).getBigUint64(0));
}

// Whether DATA is keys as the game takes them: a byte, or 0 and a scan code.
export function wholeKeys(data) {
  for (let i = 0; i < data.length; i++) {
    if (data[i] !== 0) continue;
    if (i + 1 >= data.length || data[i + 1] < 0x3b || data[i + 1] > 0x53) return false;
    i++;
  }
  return true;
}

// KEYS cut into the messages the host takes (at most KEYS_MESSAGE bytes
// each), never between a 0 and the scan code after it.
export function keyMessages(keys) {
  const messages = [];
  let start = 0;
  while (start < keys.length) {
    let end = Math.min(start + KEYS_MESSAGE, keys.length);
    let i = start;
    while (i < end) i += keys[i] === 0 ? 2 : 1;
    if (i > end && end < keys.length) end--;
    messages.push(keys.subarray(start, end));
    start = end;
  }
  return messages;
}

// Puts pieces that may come twice, overlap or come early into one run of
// bytes: bytes(data) gets each new byte once and in order, ended() once the
// record's last byte was passed on.
export class Catcher {
  constructor(bytes, ended) {
    this.bytes = bytes;
    this.ended = ended;
    this.have = 0;        // record bytes passed on
    this.early = [];      // pieces that start past `have`
    this.done = false;
  }

  // Takes one piece; true when a gap is left before the pieces kept early.
  take(p) {
    this.early.push(p);
    this.early.sort((a, b) => a.offset - b.offset);
    while (this.early.length && this.early[0].offset <= this.have) {
      const next = this.early.shift();
      const end = next.offset + next.data.length;
      if (end > this.have) {
        this.bytes(next.data.subarray(this.have - next.offset));
        this.have = end;
      }
      if (next.ended && end === this.have && !this.done) {
        this.done = true;
        this.ended();
      }
    }
    return this.early.length > 0;
  }
}

// Follows GAME's record over the connection NC (of the nats or the nats.ws
// library, whose calls are the same): the live pieces and, for what came
// before them or was missed, the history's answers, all through a Catcher.
// present() is called once, when a history answer has brought the evening so
// far with no gap left: what comes after it is the game as it is played.
// Returns a function that stops following.
export function followStream(nc, game, bytes, ended, present = () => {}) {
  const names = subjects(game);
  const catcher = new Catcher(bytes, ended);
  let asking = false;
  let stopped = false;
  let retry = null;
  let caughtUp = false;

  function ask() {
    if (asking || stopped || catcher.done) return;
    asking = true;
    nc.request(names.history, historyRequest(catcher.have), { timeout: HISTORY_WAIT_MS }).then(
      (answer) => {
        asking = false;
        const p = readPiece(answer.data);
        if (p === null) return;
        const gap = catcher.take(p);
        if (p.data.length === HISTORY_PIECE || (gap && p.data.length > 0)) ask();
        else if (gap) retry = setTimeout(ask, 1000);
        else if (!caughtUp) {
          caughtUp = true;
          present();
        }
      },
      () => {
        // No host answered (its bridge is starting anew): ask again in a moment.
        asking = false;
        if (!stopped) retry = setTimeout(ask, 1000);
      });
  }

  const subscription = nc.subscribe(names.stream, {
    callback: (error, message) => {
      if (error) return;
      const p = readPiece(message.data);
      if (p !== null && catcher.take(p)) ask();
    },
  });
  ask();
  return () => {
    stopped = true;
    clearTimeout(retry);
    subscription.unsubscribe();
  };
}

// Follows GAME's record as a follower's copy of the game takes it: frame()
// gets the evening so far as one run of bytes, once the history has brought
// all of it (evening() is called just before), then each new run as it
// comes; ended() once the record's last byte was passed on. Returns a
// function that stops following.
export function followFrames(nc, game, frame, ended, evening = () => {}) {
  let early = [];  // the evening so far, until it is all there
  const first = () => {
    if (!early) return;
    const whole = new Uint8Array(early.reduce((sum, bytes) => sum + bytes.length, 0));
    early.reduce((at, bytes) => (whole.set(bytes, at), at + bytes.length), 0);
    early = null;
    evening();
    frame(whole);
  };
  return followStream(nc, game, (bytes) => (early ? early.push(bytes.slice()) : frame(bytes)), () => {
    first();
    ended();
  }, first);
}
