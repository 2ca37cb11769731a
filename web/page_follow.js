// Follow mode of the page (?follow in its address, as the relay's play and
// watch links give it): the game here replays the host's game stream from
// the relay's WebSocket beside the page, the evening so far first, without
// sound, then in step; the keys pressed here go to the host's game (a
// watcher's are dropped by the relay). Nothing is stored: the followed
// game's files stay in memory.
(function () {
  'use strict';
  var query = new URLSearchParams(location.search);
  if (!query.has('follow')) return;
  var english = query.get('lang') === 'en';
  var socket = null;
  var early = [];   // messages that came before the game was ready
  var ready = false;
  var over = false;
  var passed = 0;   // bytes of the stream handed to the game
  var lost = null;  // when the relay went away, while it is waited for
  var RECONNECT_MS = 10000;

  function deliver(bytes) {
    passed += bytes.length;
    if (ready) put(bytes); else early.push(bytes);
  }

  function put(bytes) {
    var at = Module._malloc(Math.max(1, bytes.length));
    HEAPU8.set(bytes, at);
    Module._web_stream(at, bytes.length);
    Module._free(at);
  }

  function end(text) {
    if (over) return;
    over = true;
    if (text) document.getElementById('notice').textContent = text;
    if (ready) Module._web_stream_end(); else early.push(null);
  }

  function connect() {
    var scheme = location.protocol === 'https:' ? 'wss:' : 'ws:';
    var url = query.get('relay') || scheme + '//' + location.host + location.pathname + 'ws';
    var skip = passed;
    socket = new WebSocket(url);
    socket.binaryType = 'arraybuffer';
    socket.onmessage = function (event) {
      if (typeof event.data === 'string') {
        var reason = '';
        try { reason = JSON.parse(event.data).reason || ''; } catch (e) {}
        end(reason);
        return;
      }
      var bytes = new Uint8Array(event.data);
      // A relay started anew sends the stream from its start again: what the
      // game has already, it is not given again.
      var taken = Math.min(skip, bytes.length);
      skip -= taken;
      lost = null;
      if (taken < bytes.length || passed === 0) deliver(bytes.subarray(taken));
    };
    socket.onclose = function (event) {
      if (over) return;
      if (event.code !== 1000) {
        // host-game starts a relay that went away again; the page waits for it.
        if (lost === null) lost = Date.now();
        if (Date.now() - lost < RECONNECT_MS) {
          setTimeout(connect, 300);
          return;
        }
      }
      end(english ? 'The game stream has ended.' : 'Der Spielstrom ist zu Ende.');
    };
  }

  Module.follow = {
    key: function (bytes) {
      if (socket !== null && socket.readyState === WebSocket.OPEN) socket.send(bytes);
    },
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () { ENV.ZIRBELOT_FOLLOW = 'page'; });
  var initialized = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function () {
    if (initialized) initialized();
    ready = true;
    early.forEach(function (bytes) {
      if (bytes === null) Module._web_stream_end(); else put(bytes);
    });
    early = [];
  };
  connect();
})();
