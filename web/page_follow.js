// Follow mode of the page (?follow in its address, as a shared game's play
// and watch links give it): the game here replays the host's game stream,
// the evening so far first, without sound, then in step; the keys pressed
// here go to the host's game (a watcher's never reach it). Nothing is
// stored: the followed game's files stay in memory. The stream comes through
// the host's relay (page_follow_relay.js) or, when the link names one, a NATS
// server (page_follow_nats.mjs, loaded only then); either hands it to
// Module.follow, set here.
(function () {
  'use strict';
  var query = new URLSearchParams(location.search);
  if (!query.has('follow')) return;
  var early = [];   // bytes that came before the game was ready; null: the end
  var ready = false;
  var over = false;

  function put(bytes) {
    var at = Module._malloc(Math.max(1, bytes.length));
    HEAPU8.set(bytes, at);
    Module._web_stream(at, bytes.length);
    Module._free(at);
  }

  var follow = Module.follow = {
    passed: 0,    // bytes of the stream handed to the game
    send: null,   // the way a player's keys go to the host's game, once there is one

    // The stream's next bytes, each byte once and in order.
    deliver: function (bytes) {
      follow.passed += bytes.length;
      if (ready) put(bytes); else early.push(bytes);
    },

    // The stream ended; TEXT (if any) says why on the page.
    end: function (text) {
      if (over) return;
      over = true;
      if (text) follow.say(text);
      if (ready) Module._web_stream_end(); else early.push(null);
    },

    ended: function () { return over; },

    say: function (text) { document.getElementById('notice').textContent = text; },

    // A key pressed here (page_follow_library.js).
    key: function (bytes) {
      if (follow.send !== null) follow.send(bytes);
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
  if (!query.has('nats')) {
    Module.followRelay(follow, query);
    return;
  }
  import('./page_follow_nats.mjs').then(function (nats) {
    nats.followNats(follow, query).catch(function (error) {
      console.log('The NATS server is not followed: ' + error);
      follow.end(zirbelotText('serverLost'));
    });
  }, function (error) {
    console.log('The NATS client did not load: ' + error);
    follow.end(zirbelotText('notLoaded', 'page_follow_nats.mjs'));
  });
})();
