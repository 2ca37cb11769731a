// The page for offline use: once the game runs (its files have arrived), the
// service worker is registered, which keeps them for a start without network
// (web/service_worker.js). Where the browser has none (an address that is not
// secure, file:), the page works as before.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  'use strict';
  var started = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function () {
    if (started) started();
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('service_worker.js').catch(function (error) {
      console.log('The page is not kept for offline use: ' + error);
    });
  };
})();
