// Keeps the game for play without a network: the first visit, once it has
// loaded the game and its tunes, puts every file of the site into the cache
// (asking the server whether the browser's own copies are still the ones it
// has, so that little comes twice); after that each request is answered by
// the network when it can be (so a new build is played at once) and by the
// cache when it cannot.
const cache_name = 'scrollfire';
const site = [
  './', 'index.html', 'scrollfire.js', 'pace.js', 'wasi.js', 'sound.js', 'screen.js', 'touch.js', 'loading.js',
  'player_files.js', 'style.css', 'manifest.webmanifest', 'scrollfire.wasm.gz', 'scrollfire.pack.gz', 'scrollfire-tunes.pack',
  'icons/scrollfire-32.png', 'icons/scrollfire-192.png', 'icons/scrollfire-512.png', 'icons/scrollfire.svg',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cache_name)
    .then((cache) => cache.addAll(site.map((file) => new Request(file, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

// The page that installed it is served by it at once, without a reload.
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(event));
});

async function answer(event) {
  const request = event.request;
  const cache = await caches.open(cache_name);
  // The page is kept under its address without the query (?test is the same page).
  const key = new URL(request.url);
  key.search = '';
  try {
    const response = await fetch(request);
    if (response.status === 200) event.waitUntil(keep(cache, key, response.clone()));
    return response;
  } catch (error) {
    const kept = await cache.match(key);
    if (kept) return kept;
    throw error;
  }
}

// A file the cache already holds in this version (the same ETag) is not written again.
async function keep(cache, key, response) {
  const tag = response.headers.get('ETag');
  const kept = tag === null ? undefined : await cache.match(key);
  if (kept === undefined || kept.headers.get('ETag') !== tag) await cache.put(key, response);
}
