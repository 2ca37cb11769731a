// The page's side of a followed game stream (web/page_stream.cpp): a guest's
// key goes to the host's game through page_follow.js (by the relay or the
// NATS server the page follows).
mergeInto(LibraryManager.library, {
  page_stream_key: function (bytes, size) {
    Module.follow.key(HEAPU8.slice(bytes, bytes + size));
  },
});
