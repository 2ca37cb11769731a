// The page around the game: the canvas, the screen's text, keys, the
// data file's download, upload and backup (its storage is page_storage.js),
// a hidden tab, failures, and the end. The game's C++ code calls in through
// page_library.js; the page calls the game's web_* functions. The page's
// words are zirbelotText's (page_texts.js, in index.html).
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  'use strict';
  var query = new URLSearchParams(location.search);
  var lang = query.get('lang') || zirbelotLanguage();  // a wrong one is the game's to refuse
  var storage = Module.storage;
  var dataFile = 'ZIRBELOT.DAT';
  // Enough of a loaded file for the game's check of its first record.
  var firstBytes = 4096;
  var canvas = document.getElementById('screen');
  var context = canvas.getContext('2d');
  var screenText = document.getElementById('screen-text');
  var farewell = document.getElementById('farewell');
  var notice = document.getElementById('notice');
  var pageLine = document.getElementById('page-line');
  var running = false;
  var started = false;  // the program is there and has not stopped with an error
  var keyWaker = null;
  var hostText = '';

  function say(text) {
    notice.textContent = text;
  }

  // The line in the middle of the page: "loading" until the first picture,
  // or what keeps the game from starting. Touched only when it changes: the
  // picture clears it at each put, and an attribute set anew, even to the
  // value it has, makes the browser work out the page's style again.
  function showLine(text) {
    if (pageLine.textContent === text) return;
    pageLine.textContent = text;
    pageLine.hidden = text === '';
  }

  // The game's waits: a timer, and a key event for a key read. The timer is
  // set to whole milliseconds, rounded up: the browser drops the fraction,
  // and a timer that ends before the wait does costs a second one, which
  // among timers set from timers the browser stretches to 4 ms.
  function sleep(ms, forKey, wakeUp) {
    var woken = false;
    var timer = null;
    function wake() {
      if (woken) return;
      woken = true;
      if (timer !== null) clearTimeout(timer);
      keyWaker = null;
      wakeUp();
    }
    if (isFinite(ms)) timer = setTimeout(wake, Math.min(Math.ceil(ms), 2147483647));
    if (forKey) keyWaker = wake;
  }

  // The game's picture lives in its memory; the view of it is made anew only
  // when the memory or the picture's place or size changed.
  var pixels = null;
  function show(heap, rgba, width, height, x, y, w, h) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    canvas.hidden = false;
    showLine('');
    if (pixels === null || pixels.buffer !== heap.buffer || pixels.at !== rgba ||
        pixels.image.width !== width || pixels.image.height !== height) {
      var view = new Uint8ClampedArray(heap.buffer, rgba, width * height * 4);
      pixels = { buffer: heap.buffer, at: rgba, image: new ImageData(view, width, height) };
    }
    context.putImageData(pixels.image, 0, 0, x, y, w, h);
  }

  // The screen's text follows the screen at most four times a second:
  // laying text out at each change would cost more than drawing it at a
  // round's pace. The game's screen is asked for only then, as it stands:
  // making its text at every change would cost more than the rest of a
  // change.
  var kTextEveryMs = 250;
  var textShownAt = -Infinity;
  var textTimer = null;
  var textWaiting = null;  // null: the game's screen
  function showText() {
    textTimer = null;
    textShownAt = performance.now();
    var text = textWaiting === null ? UTF8ToString(Module._web_screen_text()) : textWaiting;
    writeLines(text);
    Module.announce(text);
    if (Module.touch) Module.touch.follow();
  }
  // The screen's text a line to a block of its own, each with its line's
  // end: the element's text is the screen's, and only the lines that
  // changed are laid out anew.
  function writeLines(text) {
    var lines = text.split('\n');
    var blocks = screenText.children;
    if (blocks.length !== lines.length) {
      screenText.textContent = '';
      lines.forEach(function () { screenText.appendChild(document.createElement('div')); });
    }
    for (var i = 0; i < lines.length; ++i) {
      var line = i + 1 < lines.length ? lines[i] + '\n' : lines[i];
      if (blocks[i].textContent !== line) blocks[i].textContent = line;
    }
  }
  function setText(text) {
    textWaiting = text;
    if (textTimer !== null) return;
    textTimer = setTimeout(showText, Math.max(0, textShownAt + kTextEveryMs - performance.now()));
  }

  function leaveScreen() {
    context.fillStyle = '#000';
    context.fillRect(0, 0, canvas.width, canvas.height);
    canvas.hidden = true;
    hostText = '';
    setText('');
  }

  function addHostText(text) {
    showLine('');
    hostText += text;
    farewell.textContent = hostText;
    farewell.hidden = false;
    setText(hostText);
  }

  function ended() {
    running = false;
    var button = document.getElementById('new-game');
    button.textContent = zirbelotText('newGame');
    button.hidden = false;
    button.focus();
  }

  // Whether the game takes a key, called directly: ccall answers with a
  // promise while the game sleeps (which is nearly always), not with the answer.
  function gameTakesKey(key, ctrl, alt) {
    var stack = stackSave();
    try {
      return Module._web_key(allocateUTF8OnStack(key), ctrl ? 1 : 0, alt ? 1 : 0) !== 0;
    } finally {
      stackRestore(stack);
    }
  }

  function onKey(event) {
    if (!running || event.isComposing || Module.keyForPage(event)) return;
    Module.pageAudio.start();
    if (!gameTakesKey(event.key, event.ctrlKey, event.altKey || event.metaKey)) return;
    event.preventDefault();
    if (keyWaker !== null) keyWaker();
  }

  function offer(bytes, name) {
    var blob = new Blob([bytes], { type: 'application/octet-stream' });
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  }

  function download() {
    var bytes = storage.dataFile();
    if (bytes === null) say(zirbelotText('noFileYet')); else offer(bytes, dataFile);
  }

  // The game's check of a file of `size` bytes that begins with `first`.
  function gameTakes(first, size) {
    var at = Module._malloc(Math.max(first.length, 1));
    try {
      HEAPU8.set(first, at);
      return Module._web_data_file_accepted(at, first.length, size) !== 0;
    } finally {
      Module._free(at);
    }
  }

  // A loaded file is checked as the game checks its data file: one that the
  // game would rebuild is refused, the stored file untouched. One it takes
  // becomes the data file, byte for byte, the stored one its backup; a new
  // game starts with it.
  function upload(file) {
    if (!started) return;
    file.slice(0, firstBytes).arrayBuffer().then(function (buffer) {
      var first = new Uint8Array(buffer);
      // A file the game takes is shorter than firstBytes: first is all of it.
      if (!gameTakes(first, file.size) || first.length !== file.size) {
        say(zirbelotText('refused', file.name));
        return;
      }
      storage.load(first, function (stored) {
        if (stored) location.reload(); else say(zirbelotText('notStored'));
      });
    }, function () {
      say(zirbelotText('unreadable', file.name));
    });
  }

  // The one backup in the storage: shown, downloaded, removed.
  function showBackup() {
    var shown = storage.backup();
    document.getElementById('backup').hidden = shown === null;
    if (shown === null) return;
    document.getElementById('backup-text').textContent =
      zirbelotText('backup', shown.size, shown.time.toLocaleString(zirbelotLanguage()));
  }

  function newGame() {
    storage.afterStored(function () { location.reload(); });
  }

  // Another start at another address, once the storage holds what the game wrote.
  Module.restartAt = function (address) {
    if (started) storage.afterStored(function () { location.replace(address); }); else location.replace(address);
  };

  function wireControls() {
    var input = document.getElementById('load-input');
    document.getElementById('download').addEventListener('click', function (e) { e.target.blur(); download(); });
    document.getElementById('load').addEventListener('click', function (e) { e.target.blur(); input.click(); });
    input.addEventListener('change', function () {
      if (input.files.length > 0) upload(input.files[0]);
      input.value = '';
    });
    document.getElementById('backup-download').addEventListener('click', function (e) {
      e.target.blur();
      var bytes = storage.backupFile();
      if (bytes !== null) offer(bytes, dataFile + '.bak');
    });
    document.getElementById('backup-remove').addEventListener('click', function (e) {
      e.target.blur();
      storage.removeBackup(showBackup);
    });
    document.getElementById('new-game').addEventListener('click', newGame);
    [['download', 'download'], ['load', 'load'], ['backup-download', 'backupDownload'],
     ['backup-remove', 'backupRemove']].forEach(function (button) {
      document.getElementById(button[0]).textContent = zirbelotText(button[1]);
    });
    window.addEventListener('keydown', onKey);
    document.addEventListener('visibilitychange', function () {
      if (document.hidden && running) Module._web_hidden();
    });
  }

  // A key that a controller of the page (pads, touch) gave the game: the
  // game's wait for a key ends, and sound may start.
  function keyCame() {
    Module.pageAudio.start();
    if (keyWaker !== null) keyWaker();
  }

  Module.page = {
    running: function () { return running; },
    keyCame: keyCame,
    gameTakesKey: gameTakesKey,
    sleep: sleep,
    show: show,
    screenChanged: function () { setText(null); },
    leaveScreen: leaveScreen,
    hostText: addHostText,
    ended: ended,
    sound: function () { Module.pageAudio.wake(); },
  };
  // For tests: the screen on the canvas as a dump, its blink phase, whether
  // the storage holds what the game wrote, the data file in it (base64), and how many
  // samples of sound were played.
  window.zirbelot = {
    dump: function () { return UTF8ToString(Module._web_screen_dump()); },
    blinkOn: function () { return Module._web_blink_on() !== 0; },
    synced: function () { return storage.stored(); },
    soundingSamples: function () { return Module.pageAudio.soundingSamples(); },
    audioState: function () { return Module.pageAudio.state(); },
    dataFile: function () {
      var bytes = storage.dataFile();
      if (bytes === null) return '';
      var text = '';
      for (var i = 0; i < bytes.length; ++i) text += String.fromCharCode(bytes[i]);
      return btoa(text);
    },
  };

  var param = query.get('param');
  Module.arguments = param ? [param] : [];
  Module.preRun = [function () {
    ENV.ZIRBELOT_LANG = lang;
    if (query.get('gamepads')) ENV.ZIRBELOT_GAMEPADS = query.get('gamepads');
    addRunDependency('storage');
    storage.open(function () {
      showBackup();
      removeRunDependency('storage');
    });
  }];
  storage.hooks.say = say;
  storage.hooks.changed = showBackup;
  // The game stops: before it started, its program did not arrive whole.
  Module.onAbort = function () {
    running = false;
    started = false;
    showLine(zirbelotText(Module.calledRun ? 'stopped' : 'notLoaded', 'zirbelot.wasm'));
  };
  Module.onRuntimeInitialized = function () { running = started = true; };
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.warn(text); };
  wireControls();
})();
