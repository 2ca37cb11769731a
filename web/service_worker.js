// The page's service worker: it keeps the page's files, so that the page
// starts with no network once it has been opened. While there is a network
// every file comes from it (a new build shows at the next start) and is kept;
// without one it comes from what was kept. Each build has a worker of its own
// (the cache's name holds a digest of the build's files), which keeps the new
// build's files at once and drops the cache of the old one.
'use strict';
var CACHE = 'zirbelot-@SITE_DIGEST@';
var FILES = @SITE_FILES@;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE)
    .then(function (cache) { return cache.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys()
    .then(function (names) {
      return Promise.all(names.filter(function (name) {
        return name.indexOf('zirbelot-') === 0 && name !== CACHE;
      }).map(function (name) { return caches.delete(name); }));
    })
    .then(function () { return self.clients.claim(); }));
});

// The name of a kept file that a request asks for (the page itself for the
// folder), or null.
function keptName(request) {
  if (request.method !== 'GET') return null;
  var url = new URL(request.url);
  var scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || url.pathname.indexOf(scope.pathname) !== 0) return null;
  var name = url.pathname.slice(scope.pathname.length) || 'index.html';
  return FILES.indexOf(name) >= 0 ? name : null;
}

// Whether a response is the one kept already (the same ETag, else the same
// Last-Modified): then the cache is not written again at every start.
function sameAs(response, kept) {
  if (!kept) return false;
  var tag = response.headers.get('ETag');
  var modified = response.headers.get('Last-Modified');
  return tag !== null ? tag === kept.headers.get('ETag') : modified !== null && modified === kept.headers.get('Last-Modified');
}

function keep(name, response) {
  return caches.open(CACHE).then(function (cache) {
    return cache.match(name).then(function (kept) {
      if (!sameAs(response, kept)) return cache.put(name, response);
    });
  });
}

self.addEventListener('fetch', function (event) {
  var name = keptName(event.request);
  if (name === null) return;
  event.respondWith(fetch(event.request)
    .then(function (response) {
      if (response.ok) event.waitUntil(keep(name, response.clone()));
      return response;
    })
    .catch(function () {
      return caches.open(CACHE)
        .then(function (cache) { return cache.match(name); })
        .then(function (kept) { return kept || Response.error(); });
    }));
});
