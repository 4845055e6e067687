// The page's keys without a browser: which events become which game keys, and the queue
// that keeps every key, in order, until the game asks.
import assert from "node:assert/strict";
import { test } from "node:test";

import { KeyQueue, gameKey } from "../../src/console/web/page/keys.js";

const key = (name, modifiers = {}) => ({ key: name, isComposing: false, ctrlKey: false,
                                         altKey: false, metaKey: false, ...modifiers });

test("keyboard events become the game's keys", () => {
  const cases = [
    [key("Enter"), "\r"],
    [key("Backspace"), "\b"],
    [key("Escape"), "\x1b"],
    [key(" "), " "],
    [key("ArrowLeft"), "\0K"],
    [key("ArrowRight"), "\0M"],
    [key("ArrowUp"), "\0H"],
    [key("ArrowDown"), "\0P"],
    [key("a"), "a"],
    [key("Z", { shiftKey: true }), "Z"],
    [key("7"), "7"],
    [key("ë"), "ë"],
    [key("€", { ctrlKey: true, altKey: true }), "€"],  // AltGr types characters
    [key("\u{1F600}"), "\u{1F600}"],                     // one character of two UTF-16 units
    [key("c", { ctrlKey: true }), null],                 // the browser's shortcuts stay its own
    [key("r", { metaKey: true }), null],
    [key("Tab"), null],
    [key("Shift"), null],
    [key("F5"), null],
    [key("Dead"), null],
    [key("e", { isComposing: true }), null],
  ];
  for (const [event, expected] of cases) {
    assert.equal(gameKey(event), expected, `the event for ${JSON.stringify(event.key)}`);
  }
});

test("keys queued before the game asks come out in order, then none", () => {
  const keys = new KeyQueue();
  for (const k of ["a", "\r", "\0K"]) keys.push(k);
  assert.deepEqual([keys.take(), keys.take(), keys.take(), keys.take()], ["a", "\r", "\0K", null]);
});

test("a wait ends at once when a key is waiting or no time is given", async () => {
  const keys = new KeyQueue();
  const started = performance.now();
  await keys.wait(0);
  keys.push("x");
  await keys.wait(-1);
  assert.ok(performance.now() - started < 50);
  assert.equal(keys.take(), "x");
});

test("a key ends a wait early and is kept for the game", async () => {
  const keys = new KeyQueue();
  const started = performance.now();
  setTimeout(() => keys.push("y"), 20);
  await keys.wait(5000);
  const took = performance.now() - started;
  assert.ok(took >= 15 && took < 1000, `the wait took ${took} ms`);
  assert.equal(keys.take(), "y");
});

test("a wait without a key ends when its time is up, and a later key still queues", async () => {
  const keys = new KeyQueue();
  const started = performance.now();
  await keys.wait(30);
  assert.ok(performance.now() - started >= 25);
  assert.equal(keys.take(), null);
  keys.push("z");  // no wait is pending: the key only queues
  assert.equal(keys.take(), "z");
});

test("a wait that never times out ends at the next key", async () => {
  const keys = new KeyQueue();
  let ended = false;
  const waiting = keys.wait(-1).then(() => { ended = true; });
  await new Promise((r) => setTimeout(r, 30));
  assert.equal(ended, false);
  keys.push("q");
  await waiting;
  assert.equal(keys.take(), "q");
});
