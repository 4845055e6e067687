// The game in progress, kept for the tab: the program's record of what the game was told
// (the keys taken, the clock's readings, the tables read, how its saves ended), in the tab's
// sessionStorage, which outlasts a reload and the browser dropping the tab and bringing it
// back, and goes with the tab. The record only grows: it is kept in parts, of which only the
// last is written again.
const KEY = "drvorn game";
const PART = 1 << 16;  // characters a part holds before the next part begins

// The tab's storage, or null where the browser refuses it (a sandboxed page, some privacy modes).
function storage() {
  try {
    return window.sessionStorage;
  } catch {
    return null;
  }
}

export class KeptGame {
  #say;
  #parts = null;  // the record's parts as stored, once read

  // say(text): the page says it in a line.
  constructor(say) {
    this.#say = say;
  }

  // The record kept, "" when none.
  read() {
    if (this.#parts === null) {
      this.#parts = [];
      const kept = storage();
      try {
        for (let part; (part = kept?.getItem(`${KEY} ${this.#parts.length}`)) != null;) this.#parts.push(part);
      } catch (error) {
        this.#parts = [];
        console.warn("the game in progress cannot be read:", error);
      }
    }
    return this.#parts.join("");
  }

  // Keeps what the program added to the record; false, having said so, once it cannot.
  add(text) {
    this.read();
    const parts = this.#parts;
    if (parts.length === 0 || parts.at(-1).length + text.length > PART) {
      parts.push(text);
    } else {
      parts[parts.length - 1] += text;
    }
    try {
      const kept = storage();
      if (!kept) throw new Error("the browser keeps nothing for the page");
      kept.setItem(`${KEY} ${parts.length - 1}`, parts.at(-1));
      return true;
    } catch (error) {
      console.warn("the game in progress cannot be kept:", error);
      this.forget();  // a record cut short would bring back less than the player has seen
      this.#say("This game will not outlast a reload: the browser keeps no more for the page.");
      return false;
    }
  }

  forget() {
    const kept = storage();
    try {
      for (let part = 0; kept?.getItem(`${KEY} ${part}`) != null; ++part) kept.removeItem(`${KEY} ${part}`);
    } catch (error) {
      console.warn("the game in progress cannot be forgotten:", error);
    }
    this.#parts = [];
  }

  // The program cannot take the record up (another version of the game wrote it).
  refused(why) {
    console.warn(`the game in progress cannot be taken up: ${why}`);
    this.forget();
    this.#say("The game in progress could not be taken up by this version of the game: a new game starts.");
  }
}
