// The service worker: the game without a network, and new builds taken up at the next start.
//
// - Install precaches this build's files (their names carry a hash of their bytes, so a name always
//   means the same bytes) and the page, in a cache of this build's own. The page registers the worker
//   only once the game runs, when the browser's HTTP cache already holds those files: the precache then
//   costs no second download on a first visit.
// - Every request for one of those files is answered from that cache; a navigation gets the cached page.
//   Anything else goes to the network as usual.
// - A new build is a new sw.js (the browser compares it byte for byte at each start): it installs in the
//   background, takes over at once and removes the older builds' caches. That is safe because a running
//   page has downloaded all it needs before its game starts, so nothing it holds changes mid-level; the
//   page loaded next (the next start) is the new build.
const version = "@VERSION@";
const files = @FILES@;
const cacheName = "varnholt-" + version;
const page = "./index.html";

self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(cacheName)
                        .then((cache) => cache.addAll([page, ...files]))
                        .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    const older = (name) => name.startsWith("varnholt-") && name !== cacheName;
    event.waitUntil(caches.keys().then((names) => Promise.all(names.filter(older).map((n) => caches.delete(n)))));
});

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
    const key = request.mode === "navigate" ? page : request;
    event.respondWith(caches.open(cacheName)
                          .then((cache) => cache.match(key, { ignoreSearch: request.mode === "navigate" }))
                          .then((cached) => cached ?? fetch(request)));
});
