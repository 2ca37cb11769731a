// A followed game's stream from the host's relay: its WebSocket beside the
// page (or the one ?relay= names) sends the evening so far, then each piece
// as the host's game makes it, and takes the keys (the relay drops a
// watcher's). When the relay goes away, host-game starts it again and the
// page connects anew for a while. page_follow.js calls it with its
// Module.follow.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.followRelay = function (follow, query) {
  'use strict';
  var socket = null;
  var lost = null;  // when the relay went away, while it is waited for
  var RECONNECT_MS = 10000;

  function connect() {
    var scheme = location.protocol === 'https:' ? 'wss:' : 'ws:';
    var url = query.get('relay') || scheme + '//' + location.host + location.pathname + 'ws';
    var skip = follow.passed;
    socket = new WebSocket(url);
    socket.binaryType = 'arraybuffer';
    socket.onmessage = function (event) {
      if (typeof event.data === 'string') {
        var reason = '';
        try { reason = JSON.parse(event.data).reason || ''; } catch (e) {}
        follow.end(reason);
        return;
      }
      var bytes = new Uint8Array(event.data);
      // A relay started anew sends the stream from its start again: what the
      // game has already, it is not given again.
      var taken = Math.min(skip, bytes.length);
      skip -= taken;
      lost = null;
      if (taken < bytes.length || follow.passed === 0) follow.deliver(bytes.subarray(taken));
    };
    socket.onclose = function (event) {
      if (follow.ended()) return;
      if (event.code !== 1000) {
        if (lost === null) lost = Date.now();
        if (Date.now() - lost < RECONNECT_MS) {
          setTimeout(connect, 300);
          return;
        }
      }
      follow.end(zirbelotText('streamEnded'));
    };
  }

  follow.send = function (bytes) {
    if (socket.readyState === WebSocket.OPEN) socket.send(bytes);
  };
  connect();
};
