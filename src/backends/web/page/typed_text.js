// The line the player types into the page's text field, as the game has been told it. Soft
// keyboards and input methods type by changing the field's text, correcting and replacing
// what they proposed; each change, once no composition is open, becomes the game's keys:
// a Backspace for every character taken off the end of what the game has, then the
// characters put in after that. A line break is Enter and starts the field afresh.

export const ENTER = "\r";
export const BACKSPACE = "\b";
const ESCAPE = "\x1b";
const LEFT = "\0K";
// Far more than a line holds (255) or a whole game's answers: a longer paste is cut here.
export const MOST_KEPT = 4096;

export class TypedText {
  #sent = [];  // the code points the game has of the field's text

  // The keys for the field now holding value, and the text it should hold from now on.
  change(value) {
    const now = [...value];
    let same = 0;
    while (same < this.#sent.length && same < now.length && this.#sent[same] === now[same]) ++same;
    const keys = Array(this.#sent.length - same).fill(BACKSPACE);
    let line = this.#sent.slice(0, same);
    const added = now.slice(same);
    for (const [i, ch] of added.entries()) {
      if (keys.length >= MOST_KEPT) break;
      if (ch === "\n" && added[i - 1] === "\r") continue;  // one line break, as pasted from elsewhere
      if (ch === "\n" || ch === "\r") {
        keys.push(ENTER);
        line = [];
      } else if (ch.codePointAt(0) >= 0x20 && ch !== "\x7f") {
        keys.push(ch);
        line.push(ch);
      }
    }
    this.#sent = line.slice(-MOST_KEPT);
    return { keys, text: this.#sent.join("") };
  }

  // A key the game had from a key press or a button. Characters go to the game alone (the
  // field holds only what was typed into it, all an input method may correct); a key that
  // takes characters away takes them from the field too. Returns the text the field should
  // hold.
  typed(key) {
    if (key === ENTER || key === ESCAPE) {
      this.#sent = [];
    } else if (key === BACKSPACE || key === LEFT) {
      this.#sent.pop();
    }
    return this.#sent.join("");
  }

  // The game is not at a line (a Space wait, a pause): what was typed there belongs to none.
  clear() {
    this.#sent = [];
    return "";
  }
}
