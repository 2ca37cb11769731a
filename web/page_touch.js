// Touch on the page, on a touch screen only: a d-pad for each human worm
// (its four keys, whatever F6 made them), buttons for Enter, Esc, F2, F4,
// F5, F6 and the space bar, a field that brings up the phone's own keyboard
// for the names, and a swipe on the picture that steers the one human worm
// when only one plays. In portrait the picture takes the whole width with
// the controls below it; in landscape the controls stand beside it, d-pad 1
// on the left, 2 on the right and 3 in the middle of the bottom edge, so
// that three people around a tablet each reach theirs. Every touch is a key of the game's.
(function () {
  'use strict';
  if (typeof window === 'undefined' || !('ontouchstart' in window || navigator.maxTouchPoints > 0)) return;

  var COLOURS = ['#ff5', '#f55', '#5f5'];  // the worms' yellow, light red, light green
  var ARROWS = [['▲', 0, '2 / 1'], ['◄', 1, '1 / 2'], ['►', 2, '3 / 2'], ['▼', 3, '2 / 3']];  // glyph, direction, grid cell
  var KEYS = [['◄┘', 'Enter'], ['Esc', 'Escape'], ['F2', 'F2'], ['F4', 'F4'], ['F5', 'F5'], ['F6', 'F6'], ['␣', ' ']];
  var SWIPE = 24;  // CSS pixels a swipe must travel

  var STYLE = [
    'body.touch #screen { transform: none; left: 0; top: 0; width: 100vw; height: 75vw; }',
    '#touch { position: absolute; left: 0; right: 0; top: 75vw; bottom: var(--bar); display: flex; flex-direction: column;',
    '  justify-content: space-around; align-items: stretch; touch-action: none; user-select: none; -webkit-user-select: none; }',
    '#touch-pads, #touch-keys { display: flex; justify-content: space-between; align-items: center; padding: 0 2vmin; }',
    '#touch-keys { flex-wrap: wrap; justify-content: center; gap: 1.5vmin; }',
    '.touch-pad { display: grid; grid-template: repeat(3, 1fr) / repeat(3, 1fr); width: 36vmin; height: 36vmin; }',
    '.touch-pad[hidden] { display: none; }',
    '.touch-pad button, #touch-keys button, #touch-type { font: bold 4vmin monospace; color: #000; border: 0;',
    '  border-radius: 1.5vmin; touch-action: none; }',
    '#touch-keys button, #touch-type { min-width: 11vmin; height: 10vmin; background: #0aa; color: #fff; }',
    '#touch-type { width: 16vmin; text-align: center; caret-color: transparent; }',
    '@media (orientation: landscape) {',
    '  body.touch #screen { left: 50%; top: 0; transform: translateX(-50%);',
    '    width: min((100vh - var(--bar)) * 4 / 3, 64vw); height: min(100vh - var(--bar), 48vw); }',
    '  #touch { top: 0; pointer-events: none; }',
    '  #touch button, #touch input { pointer-events: auto; }',
    '  #touch-pads { position: absolute; left: 0; right: 0; bottom: 2vh; padding: 0 1vw; }',
    '  #touch-pads .touch-pad { width: 16vw; height: 16vw; }',
    '  #touch-keys { position: absolute; right: 1vw; top: 1vh; width: 16vw; justify-content: flex-end;',
    '    gap: 1vmin; padding: 0; }',
    '  #touch-keys button, #touch-type { min-width: 7vw; height: 7vh; font-size: 2.6vh; }',
    '}',
  ].join('\n');

  var pads = [];
  var humans = -1;

  function running() {
    return Module.page && Module.page.running();
  }

  function gave(taken) {
    if (taken) Module.page.keyCame();
  }

  function steer(worm, direction) {
    if (running()) gave(Module._web_worm_key(worm, direction) !== 0);
  }

  function key(name) {
    if (running()) gave(Module.page.gameTakesKey(name, false, false));
  }

  // A button that acts when touched (not on the finger's lifting, and
  // without the mouse events and the zoom a tap brings).
  function button(label, act) {
    var b = document.createElement('button');
    b.type = 'button';
    b.tabIndex = -1;
    b.textContent = label;
    b.addEventListener('touchstart', function (event) {
      event.preventDefault();
      act();
    }, { passive: false });
    b.addEventListener('click', act);  // a mouse on a touch screen
    return b;
  }

  function dPad(worm) {
    var pad = document.createElement('div');
    pad.className = 'touch-pad';
    ARROWS.forEach(function (arrow) {
      var b = button(arrow[0], function () { steer(worm, arrow[1]); });
      b.style.gridArea = arrow[2].split(' / ').reverse().join(' / ');
      b.style.background = COLOURS[worm - 1];
      b.dataset.direction = String(arrow[1]);
      pad.appendChild(b);
    });
    pad.dataset.worm = String(worm);
    return pad;
  }

  // The phone's keyboard: a field that, touched, brings it up. Keys that
  // the page's key handler takes never reach the field; what a phone's
  // keyboard types without key events comes as input and goes on as keys.
  function typingField() {
    var field = document.createElement('input');
    field.id = 'touch-type';
    field.type = 'text';
    field.placeholder = 'ABC';
    field.autocomplete = 'off';
    field.setAttribute('autocapitalize', 'off');
    field.setAttribute('autocorrect', 'off');
    field.spellcheck = false;
    field.addEventListener('beforeinput', function (event) {
      if (event.inputType === 'deleteContentBackward') key('Backspace');
      else if (event.inputType === 'insertLineBreak') key('Enter');
      else if (event.data) Array.from(event.data).forEach(key);
      event.preventDefault();
    });
    field.addEventListener('input', function () { field.value = ''; });
    return field;
  }

  // A swipe on the picture is a turn of the one human worm.
  function watchSwipes(canvas) {
    var start = null;
    canvas.addEventListener('touchstart', function (event) {
      var t = event.changedTouches[0];
      start = { x: t.clientX, y: t.clientY };
      event.preventDefault();
    }, { passive: false });
    canvas.addEventListener('touchend', function (event) {
      if (start === null) return;
      var t = event.changedTouches[0];
      var dx = t.clientX - start.x, dy = t.clientY - start.y;
      start = null;
      if (Math.max(Math.abs(dx), Math.abs(dy)) < SWIPE || !running()) return;
      var mask = Module._web_human_worms();
      if (mask !== 1 && mask !== 2 && mask !== 4) return;
      var worm = mask === 1 ? 1 : mask === 2 ? 2 : 3;
      steer(worm, Math.abs(dx) > Math.abs(dy) ? (dx < 0 ? 1 : 2) : (dy < 0 ? 0 : 3));
    });
  }

  // The d-pads follow the worms' kinds, looked at when the page shows the
  // screen's text anew: the kinds change only on screens that show them.
  function follow() {
    if (!running()) return;
    var mask = Module._web_human_worms();
    if (mask === humans) return;
    humans = mask;
    pads.forEach(function (pad, i) { pad.hidden = (mask & (1 << i)) === 0; });
  }

  function build() {
    var style = document.createElement('style');
    style.textContent = STYLE;
    document.head.appendChild(style);
    document.body.classList.add('touch');
    var panel = document.createElement('div');
    panel.id = 'touch';
    var padRow = document.createElement('div');
    padRow.id = 'touch-pads';
    for (var worm = 1; worm <= 3; ++worm) pads.push(padRow.appendChild(dPad(worm)));
    // In portrait the middle of the row is worm 3's.
    padRow.insertBefore(pads[2], pads[1]);
    var keyRow = document.createElement('div');
    keyRow.id = 'touch-keys';
    KEYS.forEach(function (k) { keyRow.appendChild(button(k[0], function () { key(k[1]); })); });
    keyRow.appendChild(typingField());
    panel.appendChild(padRow);
    panel.appendChild(keyRow);
    document.body.appendChild(panel);
    watchSwipes(document.getElementById('screen'));
    Module.touch = { follow: follow };
  }

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', build);
  else build();
})();
