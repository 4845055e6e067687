// What every page test does around its own checks: finds the built page or skips, says each
// check as it passes, starts Chromium and serves the page, collects what the page reports as
// errors, closes everything whatever happens, and ends "passed", or with what failed.
import { existsSync } from "node:fs";
import { join, resolve } from "node:path";

import { launchChromium, skip } from "./browser.mjs";
import { Failure, expect } from "./page_player.mjs";
import { serve } from "./serve.mjs";

// The page folder given on the command line (build/web/page unless given); skips where the
// page is not built there.
export function builtPage() {
  const folder = resolve(process.argv[2] ?? "build/web/page");
  if (!existsSync(join(folder, "drvorn.js"))) {
    skip(`the page is not built in ${folder} (cmake --preset web && cmake --build --preset web)`);
  }
  return folder;
}

export function step(text) {
  console.log(`ok: ${text}`);
}

// Collects into `errors` the page's uncaught exceptions and, where `logged` says so, the
// errors it logs: true for every one, or a test of the message's text.
export function watchErrors(page, errors, logged = false) {
  page.on("pageerror", (error) => errors.push(error.message));
  if (!logged) return;
  page.on("console", (message) => {
    if (message.type() === "error" && (logged === true || logged(message.text()))) {
      errors.push(message.text());
    }
  });
}

export function expectNoErrors(errors, who = "the page") {
  expect(errors.length === 0, `${who} reported errors: ${errors.join("; ")}`);
}

// Runs test({ browser, serve, atEnd }) and ends the script. Whatever happens, Chromium is
// closed, then, the latest first, every server the test started through `serve` (which takes
// what serve.mjs takes) and whatever else it handed to atEnd.
export async function runPageTest(test) {
  const ends = [];
  const atEnd = (end) => ends.push(end);
  const serveHere = async (folder, options) => {
    const server = await serve(folder, options);
    atEnd(() => server.close());
    return server;
  };
  try {
    const chromium = await launchChromium();
    try {
      await test({ browser: chromium.browser, serve: serveHere, atEnd });
    } finally {
      await chromium.close();
      for (const end of ends.reverse()) await end();
    }
    console.log("passed");
  } catch (error) {
    console.log(error instanceof Failure ? `FAILED: ${error.message}` : error.stack);
    process.exit(1);
  }
}
