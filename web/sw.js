// The page's service worker: the game's files kept in a cache named after the build, so a second
// visit starts at once and the game plays with no connection. A new build has a new name here
// (the build writes it in), so the browser installs it on the next visit and drops the old cache.
//
// The page itself comes from the network when the network answers, and from the cache when it
// does not (or not soon enough): a visit after a new build is served gets the new page, which asks
// for its code under its own build's name (fairway.wasm?b=...). Code of another build than this
// worker's is not in its cache and comes from the network, so the new page never runs old code.
const kBuild = '@FAIRWAY_BUILD@';
const kCache = 'fairway-' + kBuild;
const kVersioned = ['fairway.js', 'fairway.wasm', 'fairway.data'].map((f) => f + '?b=' + kBuild);
const kFiles = ['./', ...kVersioned, 'manifest.webmanifest', 'favicon.png', 'favicon.ico', 'icon-192.png', 'icon-512.png',
                'icon-maskable-512.png', 'LICENSE-DejaVu.txt'];
const kPageWaitMs = 3000;  // on a connection that hangs, the cached page after this long

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('fairway-') && n !== kCache).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

function fromCache(request, options) {
  return caches.open(kCache).then((cache) => cache.match(request, options));
}

// The page from the network; this build's page, kept at install, when the network fails or is
// slow.
function page(request) {
  const network = fetch(request).then((response) => {
    if (!response.ok) throw new Error('the page: ' + response.status);
    return response;
  });
  const late = new Promise((resolve) => setTimeout(resolve, kPageWaitMs));
  const cached = () => fromCache('./').then((hit) => hit || network);
  return Promise.race([network, late.then(() => { throw new Error('slow'); })]).catch(cached);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(page(request));
    return;
  }
  // The game's own files from the cache; anything else, or a file not cached, from the network.
  event.respondWith(fromCache(request).then((hit) => hit || fetch(request)));
});
