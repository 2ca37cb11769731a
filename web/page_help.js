// The page's bar below the picture: what the game is in one line, its keys
// (the help, opened by a button; the keys of each screen in both languages
// here, the bar's other words in page_texts.js), the language switch and the
// data file's buttons. Keys go to the game unless a control of the bar
// has the focus; Tab walks from the picture to the bar's controls and Escape
// there goes back.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  'use strict';
  // The keys of each screen: [screen, [[keys, what they do], ...]].
  var KEYS = {
    de: [
      ['Einstellungen', [
        ['Buchstaben', 'den Namen des Wurms tippen (Rücktaste löscht, Strg+Y alles)'],
        ['↓ oder Eingabe, ↑', 'nächster oder voriger Wurm; von Wurm 3 weiter zur Levelwahl'],
        ['F5', 'Mensch → Computer → keiner'],
        ['F6', 'die vier Steuertasten belegen (Eingabe lässt eine, wie sie ist)'],
        ['F2', 'Ton an oder aus'], ['Esc', 'das Spiel beenden']]],
      ['Levelwahl', [
        ['← → Pos1 Ende', 'ein Feld wählen'],
        ['1 bis 9, 0 oder Z', 'diesen Level (0, Z: zufällig) sofort starten'],
        ['Eingabe, Leertaste, ↓', 'den gewählten Level starten'],
        ['Esc, ↑', 'zurück zu den Einstellungen']]],
      ['Runde', [
        ['Wurm 1: ↑ ← → ↓', 'Wurm 2: E S F D, Wurm 3: I J L K (oben, links, rechts, unten; mit F6 änderbar)'],
        ['Leertaste', 'Pause'], ['F3', 'Chef-Taste: alles schwarz bis F3'],
        ['F2', 'Ton an oder aus'], ['Esc', 'die Runde abbrechen'],
        ['F4', 'nach der Runde: jede Spur in der Farbe ihres Wurms; eine andere Taste: die Ergebnisse']]],
      ['Seite', [
        ['Tab', 'zu diesen Knöpfen; Esc zurück zum Spiel'],
        ['Strg + − 0, F11, Strg+R', 'vergrößern, verkleinern, Vollbild, neu laden (F5 gehört dem Spiel)']]],
    ],
    en: [
      ['Settings', [
        ['letters', 'type the worm\'s name (Backspace erases, Ctrl+Y all)'],
        ['↓ or Enter, ↑', 'the next or the previous worm; from worm 3 on to the level selection'],
        ['F5', 'human → computer → nobody'],
        ['F6', 'assign the four steering keys (Enter keeps one as it is)'],
        ['F2', 'sound on or off'], ['Esc', 'end the game']]],
      ['Level selection', [
        ['← → Home End', 'mark a box'],
        ['1 to 9, 0 or Z', 'start that level (0, Z: at random) at once'],
        ['Enter, space, ↓', 'start the marked level'],
        ['Esc, ↑', 'back to the settings']]],
      ['Round', [
        ['worm 1: ↑ ← → ↓', 'worm 2: E S F D, worm 3: I J L K (up, left, right, down; F6 changes them)'],
        ['space', 'pause'], ['F3', 'the boss key: all black until F3'],
        ['F2', 'sound on or off'], ['Esc', 'end the round'],
        ['F4', 'after the round: every trail in its worm\'s colour; another key: the results']]],
      ['Page', [
        ['Tab', 'to these buttons; Esc back to the game'],
        ['Ctrl + − 0, F11, Ctrl+R', 'zoom in, out, reset, full screen, reload (F5 is the game\'s)']]],
    ],
  };

  var language = zirbelotLanguage();
  var other = language === 'en' ? 'de' : 'en';

  // A control of the bar with the focus takes its keys; the game all others.
  Module.keyForPage = function (event) {
    return event.target instanceof Element && event.target.closest('#bar') !== null;
  };

  function fillHelp(help) {
    KEYS[language].forEach(function (screen) {
      var heading = document.createElement('h2');
      heading.textContent = screen[0];
      var list = document.createElement('dl');
      screen[1].forEach(function (entry) {
        var key = document.createElement('dt');
        key.textContent = entry[0];
        var what = document.createElement('dd');
        what.textContent = entry[1];
        list.append(key, what);
      });
      var part = document.createElement('section');
      part.append(heading, list);
      help.append(part);
    });
  }

  // The bar shows once it has its words (not without the script); the
  // picture takes the largest 4:3 rectangle above it.
  function keepPictureAboveBar(bar) {
    bar.hidden = false;
    function place() {
      document.documentElement.style.setProperty('--bar', bar.offsetHeight + 'px');
    }
    if (window.ResizeObserver) new ResizeObserver(place).observe(bar);
    window.addEventListener('resize', place);
    place();
  }

  // Another language starts the game anew in it: the address loses its
  // ?lang=, the choice is kept.
  function switchLanguage() {
    zirbelotKeepLanguage(other);
    var query = new URLSearchParams(location.search);
    query.delete('lang');
    var search = query.toString();
    var address = location.pathname + (search ? '?' + search : '') + location.hash;
    if (Module.restartAt) Module.restartAt(address); else location.replace(address);
  }

  function wireBar() {
    var bar = document.getElementById('bar');
    var help = document.getElementById('help');
    var helpButton = document.getElementById('help-button');
    var switcher = document.getElementById('language');
    var canvas = document.getElementById('screen');
    document.getElementById('about').textContent = zirbelotText('about');
    fillHelp(help);
    helpButton.textContent = zirbelotText('help');
    switcher.textContent = zirbelotText('otherLanguage');
    switcher.lang = other;
    function showHelp(shown) {
      help.hidden = !shown;
      helpButton.setAttribute('aria-expanded', shown ? 'true' : 'false');
    }
    helpButton.addEventListener('click', function () { showHelp(help.hidden); });
    switcher.addEventListener('click', switchLanguage);
    // A click leaves the keys to the game; a key press keeps the focus here.
    bar.addEventListener('click', function (event) {
      if (event.detail > 0 && event.target.closest('button')) canvas.focus();
    });
    bar.addEventListener('keydown', function (event) {
      if (event.key !== 'Escape') return;
      showHelp(false);
      canvas.focus();
      event.preventDefault();
    });
    keepPictureAboveBar(bar);
  }

  wireBar();
})();
