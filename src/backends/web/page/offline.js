// Keeps the page for visits without a network where the browser lets a page do so (a secure
// context: https, or this computer): a service worker keeps every file of the build. When a
// newer build has been kept, the page says so and offers to load it; a tab that stays open
// asks the host for one whenever it is shown again and every half a minute while it is seen.
// Elsewhere (plain http from another computer) the page is simply online only.

const CHECK_MS = 30_000;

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
    // Without a network the check fails, to be tried again next time.
    const check = () => {
      if (document.visibilityState === "visible") registration.update().catch(() => {});
    };
    setInterval(check, CHECK_MS);
    document.addEventListener("visibilitychange", check);
  }).catch((error) => console.warn("the page cannot be kept for visits without a network:", error));
}
