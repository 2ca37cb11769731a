// The page around the game: the canvas, the screen's text, keys, sound, the
// data file in the browser's storage (IndexedDB), its download and upload,
// a hidden tab, and the end. The game's C++ code calls in through
// page_library.js; the page calls the game's web_* functions.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  'use strict';
  var query = new URLSearchParams(location.search);
  var lang = query.get('lang') || '';
  var english = lang === 'en';
  var storageDir = '/zirbelot';
  var dataFile = 'ZIRBELOT.DAT';
  var canvas = document.getElementById('screen');
  var context = canvas.getContext('2d');
  var screenText = document.getElementById('screen-text');
  var farewell = document.getElementById('farewell');
  var notice = document.getElementById('notice');
  var running = false;
  var keyWaker = null;
  var audio = null;
  var syncing = false;
  var syncAgain = false;
  var syncDone = [];
  var hostText = '';
  var soundingSamples = 0;  // samples played that were not silence

  function say(text) {
    notice.textContent = text;
  }

  // The game's waits: a timer, and a key event for a key read.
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
    if (isFinite(ms)) timer = setTimeout(wake, Math.min(ms, 2147483647));
    if (forKey) keyWaker = wake;
  }

  function show(heap, rgba, width, height, x, y, w, h) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    canvas.hidden = false;
    var pixels = new ImageData(new Uint8ClampedArray(heap.buffer, rgba, width * height * 4), width, height);
    context.putImageData(pixels, 0, 0, x, y, w, h);
  }

  function leaveScreen() {
    context.fillStyle = '#000';
    context.fillRect(0, 0, canvas.width, canvas.height);
    canvas.hidden = true;
    hostText = '';
    screenText.textContent = '';
  }

  function addHostText(text) {
    hostText += text;
    farewell.textContent = hostText;
    farewell.hidden = false;
    screenText.textContent = hostText;
  }

  function ended() {
    running = false;
    var button = document.getElementById('new-game');
    button.textContent = english ? 'New game' : 'Neues Spiel';
    button.hidden = false;
    button.focus();
  }

  // Sound may start only after a user's gesture: the first key.
  function startAudio() {
    if (audio !== null) return;
    audio = false;
    try {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      var ctx = new Context();
      var node = ctx.createScriptProcessor(2048, 0, 1);
      Module._web_audio_start(ctx.sampleRate);
      node.onaudioprocess = function (event) {
        var out = event.outputBuffer.getChannelData(0);
        var at = Module._web_audio_fill(out.length) >> 1;
        for (var i = 0; i < out.length; ++i) {
          out[i] = HEAP16[at + i] / 32768;
          if (out[i] !== 0) ++soundingSamples;
        }
      };
      node.connect(ctx.destination);
      if (ctx.resume) ctx.resume().catch(function () {});
      audio = ctx;
    } catch (e) {
      audio = false;  // no sound, the game plays on
    }
  }

  function onKey(event) {
    if (!running || event.isComposing) return;
    startAudio();
    if (Module.ccall('web_key', 'number', ['string', 'number', 'number'],
                     [event.key, event.ctrlKey ? 1 : 0, event.altKey || event.metaKey ? 1 : 0]) === 0) return;
    event.preventDefault();
    if (keyWaker !== null) keyWaker();
  }

  // The storage: written whenever a file in it was closed, renamed or removed,
  // once the game waits.
  function sync(done) {
    if (done) syncDone.push(done);
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) refuseWrites(); else if (refused) allowWrites();
      if (syncAgain) {
        syncAgain = false;
        sync();
        return;
      }
      var waiting = syncDone;
      syncDone = [];
      waiting.forEach(function (f) { f(); });
    });
  }

  // Storage that is full or refused takes no more of the game's writes: its
  // next save meets a file it may not write and shows the game's own
  // file-error box, as a full or read-only disk does on the desktop. The
  // storage is tried again now and then; once it takes the files, the game's
  // retry succeeds.
  var refused = false;
  function setWritable(writable) {
    var file = storageDir + '/' + dataFile;
    if (FS.analyzePath(file).exists) FS.chmod(file, writable ? 420 /* rw-r--r-- */ : 292 /* r--r--r-- */);
    FS.chmod(storageDir, writable ? 511 /* rwx */ : 365 /* r-x */);
  }
  function refuseWrites() {
    if (!refused) say(english ? 'The browser stores no more: the game cannot save.' : 'Der Browser speichert nichts mehr: das Spiel kann nicht sichern.');
    refused = true;
    setWritable(false);
    setTimeout(function () { sync(); }, 2000);
  }
  function allowWrites() {
    refused = false;
    setWritable(true);
    say('');
    sync();  // the storage keeps the modes as well
  }

  // Every close, rename and removal of a file in the storage writes it.
  function watchStorage() {
    function changed(path) {
      if (typeof path === 'string' && path.indexOf(storageDir + '/') === 0) setTimeout(sync, 0);
    }
    function after(name, pathOf) {
      var original = FS[name];
      FS[name] = function () {
        var result = original.apply(FS, arguments);
        changed(pathOf.apply(null, arguments));
        return result;
      };
    }
    after('close', function (stream) { return stream.path; });
    after('rename', function (from, to) { return PATH_FS.resolve(to); });
    after('unlink', function (path) { return PATH_FS.resolve(path); });
  }

  function openStorage() {
    FS.mkdir(storageDir);
    FS.mount(IDBFS, {}, storageDir);
    addRunDependency('storage');
    FS.syncfs(true, function (error) {
      FS.chdir(storageDir);
      if (error) refuseWrites();
      watchStorage();
      removeRunDependency('storage');
    });
  }

  function download() {
    var path = storageDir + '/' + dataFile;
    if (!FS.analyzePath(path).exists) {
      say(english ? 'There is no data file yet.' : 'Es gibt noch keine Datei.');
      return;
    }
    var blob = new Blob([FS.readFile(path)], { type: 'application/octet-stream' });
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = dataFile;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  }

  // A loaded file becomes the data file, byte for byte; a new game starts
  // with it and handles it as the desktop game does.
  function upload(file) {
    file.arrayBuffer().then(function (buffer) {
      try {
        FS.writeFile(storageDir + '/' + dataFile, new Uint8Array(buffer));
      } catch (e) {
        say(english ? 'The file could not be stored.' : 'Die Datei konnte nicht gespeichert werden.');
        return;
      }
      sync(function () { location.reload(); });
    });
  }

  function newGame() {
    sync(function () { location.reload(); });
  }

  function wireControls() {
    var input = document.getElementById('load-input');
    document.getElementById('download').addEventListener('click', function (e) { e.target.blur(); download(); });
    document.getElementById('load').addEventListener('click', function (e) { e.target.blur(); input.click(); });
    input.addEventListener('change', function () { if (input.files.length > 0) upload(input.files[0]); });
    document.getElementById('new-game').addEventListener('click', newGame);
    document.getElementById('download').textContent = english ? 'Save ' + dataFile : dataFile + ' speichern';
    document.getElementById('load').textContent = english ? 'Load ' + dataFile : dataFile + ' laden';
    window.addEventListener('keydown', onKey);
    document.addEventListener('visibilitychange', function () {
      if (document.hidden && running) Module._web_hidden();
    });
  }

  // A key that a controller of the page (pads, touch) gave the game: the
  // game's wait for a key ends, and sound may start.
  function keyCame() {
    startAudio();
    if (keyWaker !== null) keyWaker();
  }

  Module.page = {
    english: english,
    running: function () { return running; },
    keyCame: keyCame,
    sleep: sleep,
    show: show,
    screenText: function (text) { screenText.textContent = text; },
    leaveScreen: leaveScreen,
    hostText: addHostText,
    ended: ended,
  };
  // For tests: the screen on the canvas as a dump, its blink phase, whether
  // the storage holds what the game wrote, the data file in it (base64), and how many
  // samples of sound were played.
  window.zirbelot = {
    dump: function () { return UTF8ToString(Module._web_screen_dump()); },
    blinkOn: function () { return Module._web_blink_on() !== 0; },
    synced: function () { return !syncing && !refused; },
    soundingSamples: function () { return soundingSamples; },
    dataFile: function () {
      var path = storageDir + '/' + dataFile;
      if (!FS.analyzePath(path).exists) return '';
      var bytes = FS.readFile(path);
      var text = '';
      for (var i = 0; i < bytes.length; ++i) text += String.fromCharCode(bytes[i]);
      return btoa(text);
    },
  };

  var param = query.get('param');
  Module.arguments = param ? [param] : [];
  Module.preRun = [function () {
    if (lang) ENV.ZIRBELOT_LANG = lang;
    if (query.get('gamepads')) ENV.ZIRBELOT_GAMEPADS = query.get('gamepads');
    openStorage();
  }];
  Module.onRuntimeInitialized = function () { running = true; };
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.warn(text); };
  wireControls();
})();
