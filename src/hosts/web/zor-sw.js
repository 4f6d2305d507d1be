// Keeps the site in a cache of its own build, so that the page starts without a
// network after its first visit. A new build is a new cache; the old one goes.
'use strict';

const Cache = 'zor-@ZOR_SITE_VERSION@';
const Files = [@ZOR_SITE_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(Cache).then((cache) => cache.addAll(Files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('zor-') && name !== Cache).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// What it serves is cross-origin isolated, whatever the server sent, so that a copy
// on a plain static host runs on every core from its second load on.
// (A navigation's redirect, which the browser follows itself, is passed on as it is.)
function isolated(response) {
  if (response.type === 'opaqueredirect') return response;
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

// The site's own files from the cache (the page whatever its query), anything else
// from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(Cache)
    .then((cache) => cache.match(request, { ignoreSearch: request.mode === 'navigate' }))
    .then((cached) => cached || fetch(request))
    .then(isolated));
});
