// The page's speaker: the game renders the square wave (web_audio_fill) on the
// page's thread, a little ahead of the audio clock, and an AudioWorklet plays
// the samples it is sent. After a second of silence the audio context is
// suspended and no timer runs, so an idle page costs nothing; the game's next
// tone wakes it. Sound may start only after a user's gesture: the first key.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  'use strict';
  var kLeadSeconds = 0.06;   // how far ahead of the audio clock samples are sent
  var kPumpMs = 20;          // how often they are sent while awake
  var kSilenceMs = 1000;     // silence after which the context sleeps
  var kMostFrames = 8192;    // web_audio_fill's largest buffer
  var PLAYER = [
    'registerProcessor("zirbelot-speaker", class extends AudioWorkletProcessor {',
    '  constructor() { super(); this.chunks = []; this.at = 0;',
    '    this.port.onmessage = (e) => { if (e.data === "drop") { this.chunks = []; this.at = 0; } else this.chunks.push(e.data); }; }',
    '  process(inputs, outputs) {',
    '    const out = outputs[0][0];',
    '    let i = 0;',
    '    while (i < out.length && this.chunks.length > 0) {',
    '      const chunk = this.chunks[0];',
    '      const n = Math.min(out.length - i, chunk.length - this.at);',
    '      out.set(chunk.subarray(this.at, this.at + n), i);',
    '      i += n; this.at += n;',
    '      if (this.at === chunk.length) { this.chunks.shift(); this.at = 0; }',
    '    }',
    '    out.fill(0, i);',
    '    return true;',
    '  }',
    '});'].join('\n');

  var context = null;      // null: not started; false: no sound in this browser
  var node = null;         // the worklet's node, once its module is loaded
  var timer = null;        // the pump's timer while awake
  var sentUntil = 0;       // the audio clock's frame where the sent samples end
  var silentSince = 0;     // page time since which the speaker has been idle
  var soundingSamples = 0; // samples sent that were not silence, for tests

  function pump() {
    timer = null;
    if (!node || context.state !== 'running') return;
    var rate = context.sampleRate;
    var now = context.currentTime * rate;
    if (sentUntil < now) sentUntil = now;  // the worklet ran dry: start at the clock
    var frames = Math.min(kMostFrames, Math.ceil(now + kLeadSeconds * rate - sentUntil));
    if (frames > 0) {
      var at = Module._web_audio_fill(frames) >> 1;
      var chunk = new Float32Array(frames);
      for (var i = 0; i < frames; ++i) {
        chunk[i] = HEAP16[at + i] / 32768;
        if (chunk[i] !== 0) ++soundingSamples;
      }
      node.port.postMessage(chunk, [chunk.buffer]);
      sentUntil += frames;
    }
    if (Module._web_audio_idle() === 0) {
      silentSince = performance.now();
    } else if (performance.now() - silentSince >= kSilenceMs) {
      context.suspend().catch(function () {});
      return;
    }
    timer = setTimeout(pump, kPumpMs);
  }

  function wake() {
    if (!context || !node) return;
    silentSince = performance.now();
    // Never from within the game's call: the pump calls into the game itself.
    if (context.state === 'running') {
      if (timer === null) timer = setTimeout(pump, 0);
      return;
    }
    node.port.postMessage('drop');
    context.resume().then(function () {
      sentUntil = 0;
      if (timer === null) timer = setTimeout(pump, 0);
    }, function () {});
  }

  function start() {
    if (context !== null) return;
    context = false;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      var made = new Context();
      if (!made.audioWorklet) return;  // no worklets: no sound, the game plays on
      var url = URL.createObjectURL(new Blob([PLAYER], { type: 'application/javascript' }));
      context = made;
      made.audioWorklet.addModule(url).then(function () {
        URL.revokeObjectURL(url);
        node = new AudioWorkletNode(made, 'zirbelot-speaker', { numberOfInputs: 0, outputChannelCount: [1] });
        node.connect(made.destination);
        Module._web_audio_start(made.sampleRate);
        wake();
      }, function () { URL.revokeObjectURL(url); });
    } catch (e) {
      context = false;
    }
  }

  Module.pageAudio = {
    start: start,
    wake: wake,
    soundingSamples: function () { return soundingSamples; },
    state: function () { return context ? context.state : 'none'; },
  };
})();
