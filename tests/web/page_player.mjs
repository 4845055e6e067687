// A player who answers whatever the game asks by reading the page's text, as a person would:
// once the game waits for the player and the screen has settled on a question, it types a
// sensible reply through real key events, then waits for the game to take it.
import { deadline, within } from "./limit.mjs";
import { showView, view } from "./page_view.mjs";

export const NAMES = ["Ann", "Bob", "Cy", "Dee", "Ed", "Flo"];
const PROMPTS = ["Press Enter", "Press ENTER to finish", "Enter your name:", "Enter a name:",
                 "Which route (1-3):"];
const POLL_MS = 15;

export class Failure extends Error {}

export function expect(condition, message, shown) {
  if (!condition) throw new Failure(message + (shown ? `; the screen:\n${showView(shown)}` : ""));
}

// Waits until test(view) holds, until the test's one limit (or `seconds`); returns that view.
export async function waitFor(page, what, test, seconds = null) {
  const end = deadline(seconds);
  for (;;) {
    const v = await view(page);  // one look at least, however late
    if (test(v)) return v;
    if (Date.now() >= end) throw new Failure(`${what} did not come ${within(seconds)}; the screen:\n${showView(v)}`);
    await new Promise((r) => setTimeout(r, POLL_MS));
  }
}

// The row (from 1) holding the text, or null.
export function rowHolding(v, text) {
  const i = v.rows.findIndex((row) => row.includes(text));
  return i < 0 ? null : i + 1;
}

// The columns a text takes on the screen: two for Chinese, Japanese and Korean characters
// and emoji, none for a combining mark.
export function columnsOf(text) {
  let columns = 0;
  for (const ch of text) {
    if (/\p{M}/u.test(ch)) continue;
    columns += /[\p{Script=Han}\p{Script=Hiragana}\p{Script=Katakana}\p{Script=Hangul}\p{Extended_Pictographic}]/u
      .test(ch) ? 2 : 1;
  }
  return columns;
}

// The "High Scores" screen's (name, score text) rows; the score text from column 32.
export function highScores(v) {
  expect(v.rows[0].trimEnd() === "High Scores", "row 1 is not the heading 'High Scores'", v);
  return v.rows.slice(2, 22).map((row) => {
    const at = row.indexOf(" scored  ");
    const scores = row.slice(at).trimEnd();
    expect(at >= 0 && columnsOf(row.slice(0, at)) === 31 && scores.endsWith(" points."),
           `not a score row: ${row}`, v);
    return [row.slice(0, at).trimEnd(), scores.slice(" scored  ".length, -" points.".length)];
  });
}

// The score the final assessment announced on this screen, as the table shows it.
export function shownScore(v) {
  const row = rowHolding(v, "Your score is ");
  expect(row !== null, "the score is not on the screen", v);
  return v.rows[row - 1].split("Your score is ")[1].split(" out of")[0];
}

// The row the game waits on: the last one with text. null when there is none.
export function question(v) {
  if (!v.waiting) return null;
  let last = v.rows.length - 1;
  while (last >= 0 && v.rows[last].trim() === "") --last;
  if (last < 0) return null;
  const prompt = v.rows[last].trimEnd();
  const spaceWait = prompt === "Press [SPACE]";
  const known = spaceWait || PROMPTS.some((p) => prompt.endsWith(p)) || prompt.endsWith("?") ||
                (prompt.includes("adventurer") && prompt.endsWith(":"));
  return known ? { prompt, spaceWait, row: last + 1 } : null;
}

// Any course, route or adventurer in range, "N" to the instructions, "n" to another go.
export class SensiblePlayer {
  #seed;
  #namesGiven = 0;

  constructor(seed, name) {
    this.#seed = seed;
    this.name = name;
  }

  // 1..n from a small generator of its own (mulberry32), the same for the same seed.
  #draw(n) {
    this.#seed = (this.#seed + 0x6d2b79f5) | 0;
    let t = Math.imul(this.#seed ^ (this.#seed >>> 15), 1 | this.#seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return 1 + Math.floor((((t ^ (t >>> 14)) >>> 0) / 4294967296) * n);
  }

  answer(q) {
    const p = q.prompt;
    if (q.spaceWait) return [" "];
    if (p.startsWith("Press Enter") || p.startsWith("Press ENTER")) return ["Enter"];
    if (p.startsWith("Enter your name:")) return [this.name, "Enter"];
    if (p.startsWith("Enter a name:")) return [NAMES[this.#namesGiven++ % 6], "Enter"];
    if (p.startsWith("HUGH: Would you like instructions")) return ["N", "Enter"];
    if (p.startsWith("MERLIN: Another go")) return ["n", "Enter"];
    if (p.startsWith("Which route")) return [String(this.#draw(3)), "Enter"];
    if (p.includes("adventurer")) return [String(this.#draw(6)), "Enter"];
    return [String(this.#draw(8)), "Enter"];  // a course or an adventurer; refusals ask again
  }
}

const NAMED_KEYS = new Set(["Enter", "Backspace", "Escape", "ArrowLeft", "ArrowRight",
                            "ArrowUp", "ArrowDown"]);

// Types keys as a keyboard would send them: named keys pressed, text one key at a time. A
// letter beyond the US layout goes as the key event a keyboard that has it sends.
export async function typeKeys(page, cdp, keys) {
  for (const key of keys) {
    if (NAMED_KEYS.has(key)) {
      await page.keyboard.press(key);
      continue;
    }
    for (const ch of key) {
      if (ch.charCodeAt(0) < 0x80) {
        await page.keyboard.press(ch === " " ? "Space" : ch);
      } else {
        await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", key: ch, text: ch, unmodifiedText: ch });
        await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: ch });
      }
    }
  }
}

// The on-screen key for a named key, as the page labels it.
const BUTTONS = { Enter: "Enter", Backspace: "Backspace", Escape: "Escape", ArrowLeft: "ArrowLeft",
                  ArrowRight: "ArrowRight", ArrowUp: "ArrowUp", ArrowDown: "ArrowDown", " ": " " };

// Taps an on-screen key, as a finger does.
export async function tapKey(page, name) {
  const box = await page.evaluate((key) => {
    const button = [...document.querySelectorAll("#keys button")].find((b) => b.dataset.key === key);
    const r = button?.getBoundingClientRect();
    return r && r.width > 0 ? { x: r.left + r.width / 2, y: r.top + r.height / 2 } : null;
  }, BUTTONS[name]);
  if (!box) throw new Failure(`no on-screen key for ${JSON.stringify(name)}`);
  await page.touchscreen.tap(box.x, box.y);
}

// Text as a phone's soft keyboard types it: Android's keydown of keyCode 229, which says
// nothing of the key, then the text put into the focused field.
export async function softType(cdp, text) {
  await cdp.send("Input.dispatchKeyEvent", { type: "rawKeyDown", key: "Unidentified", windowsVirtualKeyCode: 229 });
  await cdp.send("Input.insertText", { text });
  await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: "Unidentified", windowsVirtualKeyCode: 229 });
}

// Types keys by touch alone: Enter, Space and the other named keys on the page's own keys,
// text a character at a time through the soft keyboard.
export async function typeByTouch(page, cdp, keys) {
  for (const key of keys) {
    if (key in BUTTONS) {
      await tapKey(page, key);
    } else {
      for (const ch of key) await softType(cdp, ch);
    }
  }
}

function same(a, b) {
  return a !== null && b !== null && a.changes === b.changes &&
         a.rows.every((row, i) => row === b.rows[i]);
}

// One game's play: finds each question, answers it, and keeps the answers for a failure.
export class Play {
  constructor(page, cdp, player, { keyLimit = 3000, typist = typeKeys } = {}) {
    this.typist = typist;
    this.page = page;
    this.cdp = cdp;
    this.player = player;
    this.keyLimit = keyLimit;
    this.answered = 0;
    this.history = [];
    this.seen = [];
    this.answeredAt = -1;  // the text's change count when the last answer was typed
  }

  // Waits until the screen has changed since the last answer and has settled on a question;
  // a change count rather than the text, since a refused answer can bring back the same screen.
  async nextQuestion() {
    const end = deadline();
    let previous = null;
    // Two looks at least, however late: a settled screen is two alike.
    for (let looks = 1; ; ++looks) {
      const v = await view(this.page);
      if (same(v, previous) && v.changes > this.answeredAt) {
        const q = question(v);
        if (q) return { v, q };
      }
      previous = v;
      if (looks >= 2 && Date.now() >= end) break;
      await new Promise((r) => setTimeout(r, POLL_MS));
    }
    throw new Failure(`no question ${within()} after ` +
                      `${JSON.stringify(this.history.slice(-8))}; the screen:\n${showView(previous)}`);
  }

  async answer(v, q, keys = this.player.answer(q)) {
    await this.typist(this.page, this.cdp, keys);
    this.history.push([q.prompt, keys.join("+")]);
    this.answeredAt = v.changes;
    if (++this.answered > this.keyLimit) {
      throw new Failure(`still playing after ${this.keyLimit} answers`);
    }
  }

  // Answers questions until stop(view, question) holds; returns that one unanswered.
  async until(stop) {
    for (;;) {
      const { v, q } = await this.nextQuestion();
      this.seen.push(v);
      if (stop(v, q)) return { v, q };
      await this.answer(v, q);
    }
  }
}
