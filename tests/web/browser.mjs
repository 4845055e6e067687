// Headless Chromium for the page tests: Debian's chromium driven by puppeteer-core, in a
// fresh profile, with nothing of the network but the page's own server. A missing piece
// skips the test (exit 77) with a message saying what to install.
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export const SKIPPED = 77;

export function skip(message) {
  console.log(`SKIPPED: ${message}`);
  process.exit(SKIPPED);
}

export function chromiumPath() {
  const candidates = [process.env.CHROMIUM, "/usr/bin/chromium", "/usr/bin/chromium-browser"];
  return candidates.find((path) => path && existsSync(path));
}

async function loadPuppeteer() {
  try {
    return (await import("puppeteer-core")).default;
  } catch {
    return null;
  }
}

// A host name that Chromium finds at 127.0.0.1 but that no browser counts as a secure
// context, as a page served over plain http from another computer is not.
export const PLAIN_HOST = "game.test";

// Resolves to { browser, close() }, or skips when Chromium or puppeteer-core is missing.
export async function launchChromium() {
  const executablePath = chromiumPath();
  if (!executablePath) skip("Chromium is not installed (Debian: apt-get install chromium)");
  const puppeteer = await loadPuppeteer();
  if (!puppeteer) skip("puppeteer-core is not installed (run: npm ci --prefix tests/web)");
  const profile = mkdtempSync(join(tmpdir(), "drvorn-chromium-"));
  const args = [
    "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`,
    "--disable-dev-shm-usage",  // a container's /dev/shm is often too small for it
    `--host-resolver-rules=MAP ${PLAIN_HOST} 127.0.0.1`,
  ];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath, headless: true, args });
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}
