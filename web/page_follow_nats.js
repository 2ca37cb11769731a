// A followed game's stream from a NATS server (the link's
// ?nats=WSURLS&game=NAME&role=play|watch): the page loads the server's client
// (nats.js) and the shared game's messages (stream_messages.mjs) only now,
// connects to the server's websocket listener as the user of its role with
// the link's token (the path's first part) as the password, and follows the
// game's record with followStream; a player's keys are published on the
// game's keys subject, a watcher publishes nothing (the server would refuse
// it). The client connects again by itself whenever the server goes away,
// the history requests go on while the host's bridge is away, and the page
// says when the server cannot be reached and when the game has ended.
(function () {
  'use strict';
  var query = new URLSearchParams(location.search);
  var follow = Module.follow;
  if (!follow || !query.has('nats')) return;
  var UNREACHED_MS = 3000;  // how long a first connection may take before the page says so
  var RECONNECT_MS = 1000;
  var servers = query.get('nats').split(',').filter(function (url) { return /^wss?:\/\//.test(url); });
  var game = query.get('game') || '';
  var role = query.get('role') === 'play' ? 'play' : 'watch';
  var token = decodeURIComponent(location.pathname.split('/')[1] || '');
  var lostShown = false;

  function lost(yes) {
    if (follow.ended() || yes === lostShown) return;
    lostShown = yes;
    follow.say(yes ? zirbelotText('serverLost') : '');
  }

  function watchStatus(nc, events) {
    var statuses = nc.status()[Symbol.asyncIterator]();
    (function next() {
      statuses.next().then(function (status) {
        if (status.done) return;
        if (status.value.type === events.Disconnect) lost(true);
        if (status.value.type === events.Reconnect) lost(false);
        next();
      });
    })();
  }

  function start(nats, messages) {
    if (!messages.GAME_NAME.test(game) || servers.length === 0) {
      follow.end(zirbelotText('serverLost'));
      return;
    }
    var unreached = setTimeout(function () { lost(true); }, UNREACHED_MS);
    nats.connect({
      servers: servers, user: messages.userName(game, role), pass: token, name: 'zirbelot page',
      waitOnFirstConnect: true, maxReconnectAttempts: -1, reconnectTimeWait: RECONNECT_MS,
    }).then(function (nc) {
      clearTimeout(unreached);
      lost(false);
      watchStatus(nc, nats.Events);
      var stop = messages.followStream(nc, game, follow.deliver, function () {
        follow.end(zirbelotText('streamEnded'));
        stop();
        nc.close();
      });
      if (role === 'play') {
        var keys = messages.subjects(game).keys;
        follow.send = function (bytes) {
          if (!nc.isClosed()) nc.publish(keys, bytes);
        };
      }
      nc.closed().then(function () { follow.end(zirbelotText('streamEnded')); });
    });
  }

  Promise.all([import('./nats.js'), import('./stream_messages.mjs')]).then(function (modules) {
    start(modules[0], modules[1]);
  }, function (error) {
    console.log('The NATS client did not load: ' + error);
    follow.end(zirbelotText('notLoaded', 'nats.js'));
  });
})();
