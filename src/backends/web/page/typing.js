// The player's typing, from every way a page is typed into: key presses; the text field that
// soft keyboards and input methods type into (what they commit, never what they propose);
// and the on-screen keys a phone's keyboard lacks. Every key goes once into the game's queue.
import { gameKey, namedKey } from "./keys.js";
import { TypedText } from "./typed_text.js";

export class Typing {
  #field;
  #proposal;
  #queue;
  #typed = new TypedText();
  #composing = false;
  #atLine = false;  // the game shows its cursor: the player types a line there
  #taking = false;
  #placing = null;  // where the field is to stand, until it is moved there

  // field: the textarea; proposal: where a composition is shown; keys: the on-screen keys.
  constructor(field, proposal, keys, queue) {
    this.#field = field;
    this.#proposal = proposal;
    this.#queue = queue;
    document.addEventListener("keydown", (event) => this.#pressed(event));
    field.addEventListener("input", (event) => {
      if (!event.isComposing && !this.#composing) this.#fieldChanged();
    });
    field.addEventListener("compositionstart", () => { this.#composing = true; });
    field.addEventListener("compositionupdate", (event) => this.#propose(event.data ?? ""));
    field.addEventListener("compositionend", () => {
      this.#composing = false;
      this.#propose("");
      this.#fieldChanged();
    });
    for (const key of keys) {
      key.addEventListener("pointerdown", (event) => event.preventDefault());  // the focus stays
      key.addEventListener("click", () => this.#give(namedKey(key.dataset.key)));
    }
  }

  // Keys go to the game from now on (true) or are the page's own (false).
  take(taking) {
    this.#taking = taking;
  }

  focus() {
    this.#field.focus({ preventScroll: true });
  }

  // The game's cursor: where the field and an input method's proposal stand, or null where
  // the game shows none (nothing is typed there).
  cursorAt(box) {
    this.#atLine = box !== null;
    if (!this.#atLine) {
      if (!this.#composing) this.#show(this.#typed.clear());
      return;
    }
    // Moved when the browser next draws, once however many keys came meanwhile.
    if (this.#placing === null) requestAnimationFrame(() => this.#place());
    this.#placing = box;
  }

  #place() {
    const box = this.#placing;
    this.#placing = null;
    for (const element of [this.#field, this.#proposal]) {
      element.style.left = `${box.left}px`;
      element.style.top = `${box.top}px`;
    }
    this.#field.style.height = `${box.height}px`;
    this.#proposal.style.fontSize = `${box.height}px`;
  }

  #pressed(event) {
    if (!this.#taking || event.target instanceof HTMLButtonElement) return;
    // Keys while a composition is open are the input method's, whatever the event says.
    const key = this.#composing ? null : gameKey(event);
    if (key === null) return;  // the browser's, or an input method's, which types into the field
    event.preventDefault();  // Space, Backspace and the arrows would scroll or go back
    this.#give(key);
  }

  #give(key) {
    if (!this.#taking || key === null) return;
    this.#queue.push(key);
    if (!this.#composing) this.#show(this.#atLine ? this.#typed.typed(key) : this.#typed.clear());
  }

  #fieldChanged() {
    if (!this.#taking) return;
    const { keys, text } = this.#typed.change(this.#field.value);
    for (const key of keys) this.#queue.push(key);
    this.#show(this.#atLine ? text : this.#typed.clear());
  }

  // Setting the text puts the caret after it.
  #show(text) {
    if (this.#field.value !== text) this.#field.value = text;
  }

  #propose(text) {
    this.#proposal.textContent = text;
    this.#proposal.hidden = text === "";
  }
}
