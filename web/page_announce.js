// What a screen reader says of the game: #screen-text holds the whole screen
// (rewritten many times a second, no live region); #announce, a live region,
// gets only the lines that tell where the game is: the screen's title line
// (the level's name in the level selection, the setup's command box, the
// level of a running round, a box), a round's end with the points and the
// results' places. Each is said once, at most one a second; a newer one that
// comes meanwhile replaces the one waiting.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  'use strict';
  var PAUSE_MS = 1000;
  var region = document.getElementById('announce');
  var said = '';
  var waiting = null;
  var saidAt = -Infinity;
  var timer = null;

  // A line without the boxes' and trails' blocks, its blanks squeezed.
  function clean(line) {
    return line.replace(/[█▄▀▌▐░▒▓─━│┃═║╔╗╚╝┌┐└┘├┤┬┴┼■]/g, ' ').replace(/\s+/g, ' ').trim();
  }

  // A heading written with blanks between its letters, as words.
  function unspaced(line) {
    return line.trim().replace(/(\S) (?=\S)/g, '$1').replace(/\s+/g, ' ');
  }

  function indexOf(lines, pattern) {
    for (var i = 0; i < lines.length; ++i) if (pattern.test(lines[i])) return i;
    return -1;
  }

  // The cleaned, non-empty parts of lines first..last (columns from, to).
  function parts(lines, first, last, from, to) {
    var found = [];
    for (var i = Math.max(first, 0); i <= last && i < lines.length; ++i) {
      var part = clean(lines[i].slice(from, to));
      if (part) found.push(part);
    }
    return found;
  }

  function roundEnd(lines, at) {
    var prompt = lines[at].match(/F4 \/ [^█▄▀]*?\.\.\./);
    return clean(lines[0]) + '. ' + (prompt ? prompt[0] : '');
  }

  // The title and the round's winners and losers with their points: the
  // left column from its heading to the next heading.
  function places(lines, at) {
    var heading = indexOf(lines, /WINNERS|SIEGER/);
    var rows = [];
    for (var i = heading + 1; i < lines.length; ++i) {
      var row = clean(lines[i].slice(0, 39));
      if (/:$/.test(row)) break;
      if (row) rows.push(row);
    }
    return clean(unspaced(lines[at])) + ' ' + clean(lines[heading].slice(0, 39)) + ' ' + rows.join(', ');
  }

  function levelName(lines, at) {
    return parts(lines, indexOf(lines, /Sound/) + 1, at - 1, 58, 76).join(' ');
  }

  // The setup's command box: from its first line to its bottom edge.
  function setupBox(lines, at) {
    var last = at;
    while (last + 1 < lines.length && lines[last + 1].slice(38, 58).indexOf('▀') < 0) ++last;
    return parts(lines, at, last, 38, 58).join('; ').replace(':;', ':');
  }

  // The screens, the first that matches: a line that marks it, and what is said.
  var SCREENS = [
    [/F4 \/ /, roundEnd],
    [/H O N O U R S|E H R U N G E N/, places],
    [/PAUSED!|SPIELPAUSE|FILE ERROR|DATEIFEHLER/, function (lines, at) { return clean(lines[at]); }],
    [/\?¿\?¿/, levelName],
    [/INFORMATION/, setupBox],
    [/^ *Level \d+/, function (lines, at) { return lines[at].match(/Level \d+/)[0]; }],
    [/Version/, function (lines, at) { return clean(lines[at]); }],
  ];

  function headline(text) {
    var lines = text.split('\n');
    for (var s = 0; s < SCREENS.length; ++s) {
      var at = indexOf(lines, SCREENS[s][0]);
      if (at >= 0) return SCREENS[s][1](lines, at);
    }
    return '';
  }

  function sayWaiting() {
    timer = null;
    said = waiting;
    waiting = null;
    saidAt = performance.now();
    region.textContent = said;
  }

  Module.announce = function (text) {
    var line = headline(text);
    if (!line || line === (waiting !== null ? waiting : said)) return;
    waiting = line;
    if (timer !== null) return;
    var wait = saidAt + PAUSE_MS - performance.now();
    if (wait <= 0) sayWaiting(); else timer = setTimeout(sayWaiting, wait);
  };
})();
