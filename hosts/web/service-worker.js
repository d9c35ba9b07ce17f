// Keeps the game's files so it plays offline after the first visit. The build
// writes in the list of emoji drawings and the cache's name, a hash of every file
// kept, so a build that changes any of them replaces what a phone keeps, and the
// old files go.
'use strict';
const cacheName = 'sidethink-@SITE_VERSION@';
// Without any of these the game does not play: the worker is installed with all or none.
const files = ['./', 'index.html', 'page.js', 'sidethink.js', 'sidethink.wasm', 'sidethink.data', 'manifest.webmanifest', 'icon.svg'];
// The emoji drawings: each kept if it comes; one that does not is drawn from the font.
const drawings = [@DRAWING_FILES@];

// The page has just fetched most of these: each is asked for again with its
// validator, so the browser's own copy is what is kept when the server says it is
// still current, and only a file that changed comes again.
function revalidated(file) {
  return new Request(file, { cache: 'no-cache' });
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(cacheName).then(function (cache) {
    return cache.addAll(files.map(revalidated)).then(function () {
      return Promise.all(drawings.map(function (file) { return cache.add(revalidated(file)).catch(function () {}); }));
    });
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name !== cacheName; }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request).then(function (kept) { return kept || fetch(event.request); }));
});
