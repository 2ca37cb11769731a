// The page's storage: the game's files in the browser's IndexedDB, shared by
// the page's tabs. Each tab works on its own copy of them (the directory
// /zirbelot of the program's file system). A changed file is stored only when
// the stored one is still the one this tab last saw, so a tab never writes
// over what another tab stored meanwhile. The game's save takes the storage
// for itself (a Web Lock) while it reads the data file anew, merges its new
// honour-list entries into it and writes it, as the desktop game does under
// its file lock; then it tells the other tabs (a BroadcastChannel), which
// read the new file. The database is the one Emscripten's IDBFS keeps for the
// directory, in its format, so what earlier pages stored is still there.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.storage = (function () {
  'use strict';
  var dir = '/zirbelot';
  var dataPath = dir + '/ZIRBELOT.DAT';
  var backupPath = dataPath + '.bak';
  // The copies the game keeps of a file that is not its own: the name, or the
  // name with a number when it is taken.
  var backupName = /^ZIRBELOT\.DAT\.bak(\.\d+)?$/;
  var lockName = 'zirbelot-storage';
  var fileStore = 'FILE_DATA';
  var retryMs = 2000;

  var db = null;         // null: no storage, the files last as long as the page
  var seen = {};         // path: the time stamp of the stored file this tab last saw
  var dirty = {};        // paths changed here and not stored yet
  var quiet = false;     // the storage itself writes the copy: nothing to store
  var held = null;       // the game holds the storage: the function that gives it back
  var busy = 0;          // tasks on the storage begun and not ended
  var scheduled = false;
  var refused = false;   // the storage took no more
  var channel = null;
  var queue = Promise.resolve();
  var hooks = { say: function () {}, changed: function () {} };

  function text(id) {
    return zirbelotText(id);
  }

  // Runs task(release) while no other tab of the page runs one; release ends it.
  function exclusively(task) {
    ++busy;
    function run() {
      return new Promise(function (release) { task(release); }).then(function () { --busy; });
    }
    var started = false;
    function runOnce() {
      started = true;
      return run();
    }
    function here() {
      queue = queue.then(runOnce);
    }
    // Without Web Locks (a page not served securely) the tab keeps its own
    // order; a tab still never writes over a file stored since it read it.
    if (typeof navigator === 'undefined' || !navigator.locks) {
      here();
      return;
    }
    navigator.locks.request(lockName, runOnce).catch(function () { if (!started) here(); });
  }

  function stamp(entry) {
    return entry ? entry.timestamp.getTime() : undefined;
  }

  function localEntry(path) {
    var found = null;
    IDBFS.loadLocalEntry(path, function (error, entry) {
      if (!error && FS.isFile(entry.mode)) found = entry;
    });
    return found;
  }

  function localFiles() {
    return FS.readdir(dir).filter(function (name) {
      return name !== '.' && name !== '..' && FS.isFile(FS.stat(dir + '/' + name).mode);
    }).map(function (name) { return dir + '/' + name; });
  }

  // Storage that is full or refused takes no more of the game's writes: its
  // next save meets a file it may not write and shows the game's own
  // file-error box, as a full or read-only disk does on the desktop. The
  // storage is tried again now and then; once it takes the files, the game's
  // retry succeeds.
  function setWritable(writable) {
    if (FS.analyzePath(dataPath).exists) FS.chmod(dataPath, writable ? 420 /* rw-r--r-- */ : 292 /* r--r--r-- */);
    FS.chmod(dir, writable ? 511 /* rwx */ : 365 /* r-x */);
  }
  function refuseWrites() {
    if (!refused) hooks.say(text('storageFull'));
    refused = true;
    setWritable(false);
    setTimeout(schedule, retryMs);
  }
  function allowWrites() {
    refused = false;
    setWritable(true);
    hooks.say('');
  }

  // At most one backup: the newest of the copies becomes the one backup.
  function keepOneBackup() {
    var copies = localFiles().filter(function (path) { return backupName.test(path.slice(dir.length + 1)); });
    if (copies.length === 0 || (copies.length === 1 && copies[0] === backupPath)) return;
    copies.sort(function (a, b) { return FS.stat(b).mtime - FS.stat(a).mtime; });
    var newest = FS.readFile(copies[0]);
    var time = FS.stat(copies[0]).mtime;
    copies.forEach(function (path) { FS.unlink(path); dirty[path] = true; });
    FS.writeFile(backupPath, newest);
    FS.utime(backupPath, time, time);
    dirty[backupPath] = true;
  }

  // Stores the files changed here whose stored versions are still those this
  // tab saw. done(paths stored), or done(null) when the storage refused.
  function push(done) {
    keepOneBackup();
    if (db === null) { dirty = {}; done([]); return; }
    var paths = Object.keys(dirty);
    dirty = {};
    if (paths.length === 0) { if (refused) allowWrites(); done([]); return; }
    var stored = {};
    function failed() {
      paths.forEach(function (path) { dirty[path] = true; });
      refuseWrites();
      done(null);
    }
    var transaction;
    try {
      transaction = db.transaction([fileStore], 'readwrite');
    } catch (e) {
      failed();
      return;
    }
    var files = transaction.objectStore(fileStore);
    paths.forEach(function (path) {
      files.get(path).onsuccess = function (event) {
        var there = event.target.result;
        if (stamp(there) !== seen[path]) return;  // another tab stored it since: theirs stays
        var entry = localEntry(path);
        try {
          if (entry) files.put(entry, path); else if (there) files.delete(path);
        } catch (e) {
          try { transaction.abort(); } catch (ignored) { /* already ending */ }
          return;
        }
        stored[path] = stamp(entry);
      };
    });
    transaction.oncomplete = function () {
      Object.keys(stored).forEach(function (path) {
        if (stored[path] === undefined) delete seen[path]; else seen[path] = stored[path];
      });
      if (refused) allowWrites();
      done(Object.keys(stored));
    };
    transaction.onabort = failed;
  }

  // Makes this tab's copy what the storage holds, but for the files changed
  // here and not stored yet. done(false) when the storage could not be read.
  function pull(done) {
    if (db === null) { done(true); return; }
    var there = {};
    var transaction;
    try {
      transaction = db.transaction([fileStore], 'readonly');
    } catch (e) {
      done(false);
      return;
    }
    transaction.objectStore(fileStore).openCursor().onsuccess = function (event) {
      var cursor = event.target.result;
      if (!cursor) return;
      there[cursor.key] = cursor.value;
      cursor.continue();
    };
    transaction.oncomplete = function () {
      adopt(there);
      done(true);
    };
    transaction.onabort = function () { done(false); };
  }

  function adopt(there) {
    quiet = true;
    setWritable(true);
    try {
      Object.keys(there).forEach(function (path) {
        var entry = there[path];
        if (path.indexOf(dir + '/') !== 0 || !FS.isFile(entry.mode) || dirty[path]) return;
        seen[path] = stamp(entry);
        var here = localEntry(path);
        if (stamp(here) !== seen[path]) IDBFS.storeLocalEntry(path, entry, function () {});
      });
      localFiles().forEach(function (path) {
        if (there[path] || dirty[path]) return;
        delete seen[path];
        FS.unlink(path);
      });
    } finally {
      quiet = false;
      setWritable(!refused);
    }
  }

  // This tab's changes stored, then the others' read: then().
  function upToDate(then) {
    push(function () { pull(then); });
  }

  function tell(stored) {
    if (channel !== null && stored && stored.length > 0) channel.postMessage('stored');
  }

  function pushAndTell(release, then) {
    push(function (stored) {
      release();
      tell(stored);
      hooks.changed();
      if (then) then(stored !== null);
    });
  }

  // Stores what changed here, soon; the tab's other changes of the moment go
  // along.
  function schedule() {
    if (scheduled) return;
    scheduled = true;
    ++busy;
    setTimeout(function () {
      scheduled = false;
      exclusively(function (release) { pushAndTell(release); });
      --busy;
    }, 0);
  }

  // Every close of a file written, every rename and removal in the directory
  // is stored.
  function watch() {
    function changed(path) {
      if (quiet || typeof path !== 'string' || path.indexOf(dir + '/') !== 0) return;
      dirty[path] = true;
      schedule();
    }
    function after(name, pathsOf) {
      var original = FS[name];
      FS[name] = function () {
        var result = original.apply(FS, arguments);
        pathsOf.apply(null, arguments).forEach(changed);
        return result;
      };
    }
    var writing = 3;  // O_WRONLY | O_RDWR
    after('close', function (stream) { return stream.flags & writing ? [stream.path] : []; });
    after('rename', function (from, to) { return [PATH_FS.resolve(from), PATH_FS.resolve(to)]; });
    after('unlink', function (path) { return [PATH_FS.resolve(path)]; });
  }

  // The other tabs' stored changes, read into this tab's copy.
  function refresh() {
    exclusively(function (release) {
      upToDate(function () {
        release();
        hooks.changed();
      });
    });
  }

  function noStorage() {
    db = null;
    hooks.say(text('noStorage'));
  }

  // Opens the storage and reads it into the directory, then ready().
  function open(ready) {
    FS.mkdir(dir);
    FS.chdir(dir);
    watch();
    // Emscripten stops the program when it finds no IndexedDB; the page plays on.
    if (typeof indexedDB === 'undefined' || !indexedDB) {
      noStorage();
      ready();
      return;
    }
    IDBFS.getDB(dir, function (error, opened) {
      if (error || !opened) {
        noStorage();
        ready();
        return;
      }
      db = opened;
      exclusively(function (release) {
        pull(function (read) {
          if (!read) noStorage();
          release();
          if (db !== null && typeof BroadcastChannel !== 'undefined') {
            channel = new BroadcastChannel(lockName);
            channel.onmessage = refresh;
          }
          ready();
          if (db !== null) schedule();  // the one backup, when earlier pages kept more
        });
      });
    });
  }

  // The game's save: the storage for this tab alone, up to date.
  function take(wakeUp) {
    exclusively(function (release) {
      held = release;
      upToDate(function () { wakeUp(); });
    });
  }

  function give() {
    var release = held;
    held = null;
    if (release) pushAndTell(release);
  }

  function readFile(path) {
    return FS.analyzePath(path).exists ? FS.readFile(path) : null;
  }

  // Changes this tab's copy, up to date, by change(), and stores it;
  // done(true) once it is stored.
  function changeStored(change, done) {
    exclusively(function (release) {
      upToDate(function () {
        change();
        pushAndTell(release, done);
      });
    });
  }

  // A loaded data file replaces the stored one, which becomes the backup
  // unless it is the same; done(true) once it is stored.
  function load(bytes, done) {
    changeStored(function () {
      var old = readFile(dataPath);
      if (old !== null && !sameBytes(old, bytes)) {
        localFiles().forEach(function (path) {
          if (backupName.test(path.slice(dir.length + 1))) FS.unlink(path);
        });
        FS.writeFile(backupPath, old);
      }
      FS.writeFile(dataPath, bytes);
    }, done);
  }

  function sameBytes(a, b) {
    if (a.length !== b.length) return false;
    for (var i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  // then() once what this tab changed is stored, or the storage refused it.
  function afterStored(then) {
    exclusively(function (release) { pushAndTell(release, then); });
  }

  function removeBackup(done) {
    changeStored(function () {
      if (FS.analyzePath(backupPath).exists) FS.unlink(backupPath);
    }, done);
  }

  function backup() {
    if (!FS.analyzePath(backupPath).exists) return null;
    var status = FS.stat(backupPath);
    return { size: status.size, time: status.mtime };
  }

  return {
    hooks: hooks,
    open: open,
    take: take,
    give: give,
    load: load,
    dataFile: function () { return readFile(dataPath); },
    backupFile: function () { return readFile(backupPath); },
    backup: backup,
    removeBackup: removeBackup,
    afterStored: afterStored,
    // True when all this tab changed is stored and nothing is under way.
    stored: function () {
      return busy === 0 && !scheduled && !refused && Object.keys(dirty).length === 0;
    },
    stores: function () { return db !== null; },
  };
})();
