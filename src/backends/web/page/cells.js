// A cell as the program hands it over: one number, the character's code point in its low
// bits, the colour above them, a bit each for the left and the right half of a wide
// character and for a character with combining marks over it (handed over beside the
// cells), and what the text means where its colour alone would tell it. The program says
// where each lies when it starts, and the words that say each meaning. A script of the page
// itself (see first_picture.js), so that the first picture needs nothing fetched.

class CellPacking {
  #characterMask;
  #colourShift;
  #colourMask;
  #leftHalf;
  #rightHalf;
  #marked;
  #meaningShift;
  #meaningMask;
  #meanings;

  constructor({ characterBits, colourBits, leftHalf, rightHalf, marked, meaningShift = 0,
                meaningBits = 0, meanings = {}, words = {} }) {
    if (!Number.isInteger(characterBits) || characterBits < 1 || characterBits > 27) {
      throw new RangeError(`a cell cannot hold ${characterBits} bits of character`);
    }
    this.#characterMask = 2 ** characterBits - 1;
    this.#colourShift = characterBits;
    this.#colourMask = 2 ** colourBits - 1;
    this.#leftHalf = leftHalf;
    this.#rightHalf = rightHalf;
    this.#marked = marked;
    this.#meaningShift = meaningShift;
    this.#meaningMask = 2 ** meaningBits - 1;
    this.#meanings = meanings;
    this.words = { held: words.held ?? "", rule: words.rule ?? "" };
  }

  // The cell's character; control characters show as blanks, and the right half of a wide
  // character as nothing: its left half shows the whole of it.
  character(cell) {
    if (this.rightHalf(cell)) return "";
    const code = cell & this.#characterMask;
    return code < 0x20 ? " " : String.fromCodePoint(code);
  }

  colour(cell) {
    return (cell >>> this.#colourShift) & this.#colourMask;
  }

  leftHalf(cell) {
    return (cell & this.#leftHalf) !== 0;
  }

  rightHalf(cell) {
    return (cell & this.#rightHalf) !== 0;
  }

  // Combining marks go over the character, as the program hands them over.
  marked(cell) {
    return (cell & this.#marked) !== 0;
  }

  // A course the adventurer holds already, in the course menu.
  held(cell) {
    return this.#meaning(cell) === this.#meanings.held;
  }

  // A cell of a dash rule: a line drawn across, not text to read.
  rule(cell) {
    return this.#meaning(cell) === this.#meanings.rule;
  }

  #meaning(cell) {
    return this.#meaningMask === 0 ? 0 : (cell >>> this.#meaningShift) & this.#meaningMask;
  }
}
