// The page's service worker: the game's files kept in a cache named after the build, so a second
// visit starts at once and the game plays with no connection. A new build has a new name here
// (the build writes it in), so the browser installs it on the next visit and drops the old cache.
const kCache = 'fairway-@FAIRWAY_BUILD@';
const kFiles = ['./', 'index.html', 'fairway.js', 'fairway.wasm', 'fairway.data', 'manifest.webmanifest',
                'favicon.png', 'favicon.ico', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png', 'LICENSE-DejaVu.txt'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('fairway-') && n !== kCache).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The game's own files from the cache (the page whatever its options: ?seed=7 is the same page);
// anything else, or a file not cached, from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(caches.open(kCache).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});
