// The page's service worker: after one visit the game opens and plays without a network.
// scripts/web-page.py writes the build's version and each file's SHA-256 into the copy in the page.
//
// Every file of one build is kept in one cache named after that build's version, and a page is served
// from one cache only, so an old page never runs with a new wasm, nor the other way round. A new build
// is a new sw.js (its version and hashes changed): the browser installs it beside the running one, and
// the install keeps nothing unless every file came in whole and matches its hash (a host caught halfway
// through an upload fails it, and the old build stays). The new worker takes over once no page of the
// old one is open, or when the page asks it to at its start (web/index.html), and then deletes the old
// caches. The saved progress is not here: it lives in IndexedDB, which works offline by itself.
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
}

self.addEventListener('install', function (event) { event.waitUntil(install()); });

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (key) { return key.startsWith(PREFIX) && key !== CACHE; })
      .map(function (key) { return caches.delete(key); }));
  }));
});

// The page at its start, when a new build waits: take over now (it reloads once this worker is active).
self.addEventListener('message', function (event) {
  if (event.data === 'activate') self.skipWaiting();
});

// The page's own files by name, from this build's cache (an address with ?args=... is the page too);
// anything else goes to the network as usual.
function cachedName(request) {
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return null;
  const scope = new URL(self.registration.scope);
  if (!url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  return Object.prototype.hasOwnProperty.call(FILES, name) ? name : null;
}

self.addEventListener('fetch', function (event) {
  const name = cachedName(event.request);
  if (name === null) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(name);
  }).then(function (response) {
    return response || fetch(event.request);
  }));
});
