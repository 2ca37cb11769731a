// The page's side of the web backend (src/platform/web/page.h): thin calls
// into the page glue of page_pre.js, which keeps the page's state.
mergeInto(LibraryManager.library, {
  page_now_ms: function () {
    return performance.now();
  },
  page_time_of_day_ms: function () {
    var d = new Date(performance.timeOrigin + performance.now());
    return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1000 + d.getMilliseconds();
  },
  page_wait: function (ms, forKey) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.sleep(ms, forKey !== 0, wakeUp);
    });
  },
  page_show: function (rgba, width, height, x, y, w, h) {
    Module.page.show(HEAPU8, rgba, width, height, x, y, w, h);
  },
  page_screen_changed: function () {
    Module.page.screenChanged();
  },
  page_leave_screen: function () {
    Module.page.leaveScreen();
  },
  page_host_text: function (utf8, size) {
    Module.page.hostText(UTF8ToString(utf8, size));
  },
  page_take_storage: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.storage.take(wakeUp);
    });
  },
  page_give_storage: function () {
    Module.storage.give();
  },
  page_sound: function () {
    Module.page.sound();
  },
  page_ended: function (code) {
    Module.page.ended(code);
  },
});
