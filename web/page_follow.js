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

  function deliver(bytes) {
    if (!ready) {
      early.push(bytes);
      return;
    }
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
    socket = new WebSocket(url);
    socket.binaryType = 'arraybuffer';
    socket.onmessage = function (event) {
      if (typeof event.data === 'string') {
        var reason = '';
        try { reason = JSON.parse(event.data).reason || ''; } catch (e) {}
        end(reason);
        return;
      }
      deliver(new Uint8Array(event.data));
    };
    socket.onclose = function () {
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
      if (bytes === null) Module._web_stream_end(); else deliver(bytes);
    });
    early = [];
  };
  connect();
})();
