// The page's terminal: an xterm in the PC's sixteen colours, 80 columns and
// the rows of the game's screen, joined to the host's game by a WebSocket.
// Keys go out as bytes; the tmux client's output comes back as bytes.
"use strict";

const PC_PALETTE = {
  background: "#000000", foreground: "#aaaaaa", cursor: "#aaaaaa",
  black: "#000000", red: "#aa0000", green: "#00aa00", yellow: "#aa5500",
  blue: "#0000aa", magenta: "#aa00aa", cyan: "#00aaaa", white: "#aaaaaa",
  brightBlack: "#555555", brightRed: "#ff5555", brightGreen: "#55ff55", brightYellow: "#ffff55",
  brightBlue: "#5555ff", brightMagenta: "#ff55ff", brightCyan: "#55ffff", brightWhite: "#ffffff",
};

const ROWS = 50;
const COLUMNS = 80;

function fittingFontSize() {
  const byHeight = Math.floor((window.innerHeight - 40) / ROWS / 1.2);
  const byWidth = Math.floor(window.innerWidth / COLUMNS / 0.62);
  return Math.max(6, Math.min(byHeight, byWidth, 20));
}

const terminal = new Terminal({
  cols: COLUMNS, rows: ROWS, theme: PC_PALETTE, customGlyphs: true,
  fontFamily: "'DejaVu Sans Mono', 'Liberation Mono', monospace", fontSize: fittingFontSize(),
  cursorBlink: false, scrollback: 0, allowProposedApi: false,
});
terminal.open(document.getElementById("terminal"));
// The WebGL renderer draws box and block characters itself, seamless like the
// PC's; without WebGL the page keeps the font's glyphs.
try {
  const renderer = new WebglAddon.WebglAddon();
  renderer.onContextLoss(() => renderer.dispose());
  terminal.loadAddon(renderer);
} catch (error) {
  console.info("no WebGL, the font draws the boxes:", error.message);
}

const state = document.getElementById("state");
const scheme = location.protocol === "https:" ? "wss://" : "ws://";
const socket = new WebSocket(scheme + location.host + location.pathname + "ws");
socket.binaryType = "arraybuffer";
const encoder = new TextEncoder();

socket.onopen = () => {
  socket.send(JSON.stringify({ size: [terminal.cols, terminal.rows] }));
  state.textContent = "";
  terminal.focus();
};
socket.onmessage = (event) => {
  if (typeof event.data === "string") {
    const message = JSON.parse(event.data);
    if (message.farewell) {
      terminal.reset();
      terminal.write(message.farewell.replace(/\n/g, "\r\n") + "\r\n");
    }
    return;
  }
  terminal.write(new Uint8Array(event.data));
};
socket.onclose = () => { state.textContent = "Die Verbindung ist beendet. (The game has ended or the connection was lost.)"; };
terminal.onData((data) => {
  if (socket.readyState === WebSocket.OPEN) socket.send(encoder.encode(data));
});
terminal.onBinary((data) => {
  if (socket.readyState === WebSocket.OPEN) socket.send(Uint8Array.from(data, (c) => c.charCodeAt(0)));
});
window.addEventListener("resize", () => { terminal.options.fontSize = fittingFontSize(); });
