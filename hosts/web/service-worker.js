// Keeps the game's files so it plays offline after the first visit. A new build
// changes the cache's name (the build writes it in), and the old files go.
'use strict';
const cacheName = 'sidethink-@BUILD_STAMP@';
const files = ['./', 'index.html', 'page.js', 'sidethink.js', 'sidethink.wasm', 'sidethink.data', 'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(cacheName).then(function (cache) { return cache.addAll(files); }).then(function () { return self.skipWaiting(); }));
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
