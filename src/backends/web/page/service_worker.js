// The page kept for visits without a network: every file of one build, checked against the
// build's own, in a cache named for the build. A newer build's worker fills a cache of its
// own, waits until the page lets it take over (or every tab of the old one is closed), and
// then removes the caches of the builds before it. The build puts its name and files here.
const BUILD = "@BUILD@";
const FILES = @FILES@;  // each file of the page, by name, with the SHA-256 of its bytes
const CACHE = `drvorn-${BUILD}`;

async function digest(bytes) {
  const sum = await crypto.subtle.digest("SHA-256", bytes);
  return Array.from(new Uint8Array(sum), (b) => b.toString(16).padStart(2, "0")).join("");
}

// A host may be half-way through putting up another build: a file of another build fails
// the whole install, which the browser tries again at a later visit.
async function keepTheBuild() {
  const cache = await caches.open(CACHE);
  await Promise.all(Object.entries(FILES).map(async ([name, sum]) => {
    const response = await fetch(new Request(name, { cache: "no-cache" }));
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    if (await digest(await response.clone().arrayBuffer()) !== sum) {
      throw new Error(`${name} is not of build ${BUILD}`);
    }
    await cache.put(name, response);
  }));
}

async function dropOlderBuilds() {
  for (const name of await caches.keys()) {
    if (name.startsWith("drvorn-") && name !== CACHE) await caches.delete(name);
  }
}

self.addEventListener("install", (event) => event.waitUntil(keepTheBuild()));
self.addEventListener("activate", (event) => event.waitUntil(dropOlderBuilds().then(() => self.clients.claim())));
self.addEventListener("message", (event) => {
  if (event.data === "take over") self.skipWaiting();
});

// The page's own files come from the cache; anything else from the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let name = url.pathname.slice(scope.pathname.length);
  if (name === "" && request.mode === "navigate") name = "index.html";
  if (!Object.hasOwn(FILES, name)) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(name))
    .then((kept) => kept ?? fetch(request)));
});
