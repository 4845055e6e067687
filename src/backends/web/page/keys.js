// Keys as the game knows them: one character, or a NUL and a scan-code letter for the arrows,
// queued from the moment they are typed until the game asks for them.

const NAMED = new Map([
  ["Enter", "\r"],
  ["Backspace", "\b"],
  ["Escape", "\x1b"],
  ["ArrowLeft", "\0K"],
  ["ArrowRight", "\0M"],
  ["ArrowUp", "\0H"],
  ["ArrowDown", "\0P"],
]);

// The game's key for a key's name as keydown events give it ("Enter", "ArrowLeft", " ").
export function namedKey(name) {
  return NAMED.get(name) ?? ([...name].length === 1 ? name : null);
}

// The game's key for a keydown event, or null for one the browser should keep. Keys of an
// input method (a composition, or Android's keyCode 229 for whatever its keyboard types)
// give their characters through the text they put in (typed_text.js), never here.
export function gameKey(event) {
  if (event.isComposing || event.keyCode === 229) return null;
  // Ctrl and Cmd shortcuts stay the browser's; AltGr (Ctrl with Alt) types characters.
  if (event.metaKey || (event.ctrlKey && !event.altKey)) return null;
  if (NAMED.has(event.key)) return NAMED.get(event.key);
  const characters = [...event.key];
  if (characters.length !== 1) return null;  // Tab, Shift, F1, Dead and the like
  return characters[0].codePointAt(0) >= 0x20 ? characters[0] : null;
}

export class KeyQueue {
  #keys = [];
  #wake = null;

  push(key) {
    this.#keys.push(key);
    if (this.#wake) this.#wake();
  }

  take() {
    return this.#keys.length > 0 ? this.#keys.shift() : null;
  }

  // Resolves once a key is waiting or after ms milliseconds (never when ms is negative).
  wait(ms) {
    if (this.#keys.length > 0 || ms === 0) return Promise.resolve();
    return new Promise((resolve) => {
      const timer = ms > 0 ? setTimeout(() => this.#end(resolve), ms) : null;
      this.#wake = () => {
        if (timer !== null) clearTimeout(timer);
        this.#end(resolve);
      };
    });
  }

  #end(resolve) {
    this.#wake = null;
    resolve();
  }
}
