// Keeps the page for visits without a network where the browser lets a page do so (a secure
// context: https, or this computer): a service worker keeps every file of the build. When a
// newer build has been kept, the page says so and offers to load it. Elsewhere (plain http
// from another computer) the page is simply online only.

// offer(load): the page shows that a newer build is ready; load() switches to it.
export function keepForOffline(offer) {
  const workers = navigator.serviceWorker;
  if (!workers) return;
  const ready = (worker) => offer(() => {
    workers.addEventListener("controllerchange", () => location.reload(), { once: true });
    worker.postMessage("take over");
  });
  workers.register("service_worker.js").then((registration) => {
    if (registration.waiting && workers.controller) ready(registration.waiting);
    registration.addEventListener("updatefound", () => {
      const worker = registration.installing;
      worker?.addEventListener("statechange", () => {
        if (worker.state === "installed" && workers.controller) ready(worker);
      });
    });
  }).catch((error) => console.warn("the page cannot be kept for visits without a network:", error));
}
