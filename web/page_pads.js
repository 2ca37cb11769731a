// The page's game pads through the Gamepad API: pads in the order they were
// connected take the seats that steer the human worms (the game's C++ code
// keeps the seats and turns buttons into the worms' keys); this script looks
// at the pads once a frame while one is there and tells the game what
// changed. The standard mapping: buttons 0 A, 1 B, 8 Back, 9 Start, 12 to 15
// the D-pad; axes 0 and 1 the left stick. ?gamepads=off turns them off (the
// game then ignores them).
(function () {
  'use strict';
  if (typeof navigator === 'undefined' || !navigator.getGamepads) return;
  // Pads turned off: the page does not listen for them, and the browser
  // does not poll them.
  if (new URLSearchParams(location.search).get('gamepads') === 'off') return;
  // The pad's buttons by the game's order (pc::ctl::PadButton): up, left,
  // right, down, A, B, Start, Back.
  var BUTTONS = [12, 14, 15, 13, 0, 1, 9, 8];
  var known = {};  // by the pad's index: the buttons held at the last look

  function held(pad, index) {
    var b = pad.buttons[index];
    return b !== undefined && (typeof b === 'object' ? b.pressed : b > 0.5);
  }

  function axis(pad, index) {
    var v = pad.axes[index] || 0;
    return Math.max(-32768, Math.min(32767, Math.round(v * 32767)));
  }

  // Whether a pad is there (or the game not yet: looked at again then).
  function look() {
    if (!Module.page || !Module.page.running()) return true;
    var pads = navigator.getGamepads() || [];
    var seen = {};
    var keys = 0;
    // Pads that came, in the order of their coming (the API's index order
    // is the order of connection for pads that are there together).
    for (var i = 0; i < pads.length; ++i) {
      var pad = pads[i];
      if (!pad || !pad.connected) continue;
      seen[pad.index] = true;
      var before = known[pad.index];
      if (!before) {
        Module._web_pad_connected(pad.index, 1);
        before = known[pad.index] = BUTTONS.map(function () { return true; });  // held at coming: not pressed
      }
      for (var b = 0; b < BUTTONS.length; ++b) {
        var now = held(pad, BUTTONS[b]);
        if (now && !before[b]) keys += Module._web_pad_button(pad.index, b);
        before[b] = now;
      }
      keys += Module._web_pad_stick(pad.index, axis(pad, 0), axis(pad, 1));
    }
    Object.keys(known).forEach(function (index) {
      if (seen[index]) return;
      delete known[index];
      Module._web_pad_connected(Number(index), 0);
    });
    if (keys > 0) Module.page.keyCame();
    return Object.keys(seen).length > 0;
  }

  // Once a frame while a pad is there and the page is seen (a hidden page
  // pauses the round anyway). Until the browser tells of a pad the page asks
  // for neither: a frame each 60th of a second keeps the browser drawing
  // frames, and the first getGamepads starts the browser's own polling of
  // the pads, each at a cost of a few per cent of a core on an idle page.
  var looking = false;
  function frame() {
    looking = look();
    if (looking) requestAnimationFrame(frame);
  }
  window.addEventListener('gamepadconnected', function () { if (!looking) frame(); });
  window.addEventListener('gamepaddisconnected', look);
})();
