// The page's service worker: after one visit the game opens and plays without a network.
// scripts/web-page.py writes the build's version and each file's SHA-256 into the copy in the page.
//
// Every file of one build is kept in one cache named after that build's version. A page asks for the
// game's files with its build in the address (boardcut.wasm?build=VERSION, see web/index.html) and is
// given that build's file or an error, never another build's: an old page never runs with a new wasm,
// nor the other way round, whichever worker answers it. A new build is a new sw.js (its version and
// hashes changed): the browser installs it beside the running one, and the install keeps nothing unless
// every file came in whole and matches its hash (a host caught halfway through an upload fails it, and
// the old build stays). A kept build takes over as soon as the browser lets it, and deletes the old
// caches: a page open on the old build has all it needs by then (it registers this worker only once the
// game runs), and the next start opens on the new build. The saved progress is not here: it lives in
// IndexedDB, which works offline by itself.
'use strict';

const VERSION = @VERSION@;
const FILES = @FILES@;
const PREFIX = 'boardcut-';
const CACHE = PREFIX + VERSION;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), function (b) { return b.toString(16).padStart(2, '0'); }).join('');
}

async function fetchChecked(name) {
  // 'no-cache': the host's newest copy (revalidated, so an unchanged file costs no download).
  const response = await fetch(name, { cache: 'no-cache' });
  if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
  const body = await response.clone().arrayBuffer();
  const digest = hex(await crypto.subtle.digest('SHA-256', body));
  if (digest !== FILES[name]) throw new Error(name + ' is not the one of build ' + VERSION);
  return response;
}

async function install() {
  const names = Object.keys(FILES);
  const responses = await Promise.all(names.map(fetchChecked));
  await caches.delete(CACHE);  // what a failed install left
  const cache = await caches.open(CACHE);
  await Promise.all(names.map(function (name, i) { return cache.put(name, responses[i]); }));
  await self.skipWaiting();
}

self.addEventListener('install', function (event) { event.waitUntil(install()); });

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (key) { return key.startsWith(PREFIX) && key !== CACHE; })
      .map(function (key) { return caches.delete(key); }));
  }));
});

// The page's own files by name (an address with ?args=... is the page too), and the build asked for:
// a page's own, or this worker's for the page itself, its icons and manifest. Null: not the page's.
function pageFile(request) {
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return null;
  const scope = new URL(self.registration.scope);
  if (!url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  if (!Object.prototype.hasOwnProperty.call(FILES, name)) return null;
  return { name: name, build: url.searchParams.get('build') || VERSION };
}

self.addEventListener('fetch', function (event) {
  const file = pageFile(event.request);
  if (file === null) return;
  event.respondWith(caches.match(file.name, { cacheName: PREFIX + file.build }).then(function (response) {
    if (response) return response;
    // Not kept (yet): this build's file from the network; an older build's is gone, and another
    // build's file in its place would break the page.
    if (file.build === VERSION) return fetch(event.request);
    return new Response('build ' + file.build + ' is no longer kept; reload the page', {
      status: 410, headers: { 'Content-Type': 'text/plain' } });
  }));
});
