// A cell as the program hands it over: one number, the character's code point in its low
// bits and the colour above them. The program says where the split lies when it starts.

export class CellPacking {
  #characterMask;
  #colourShift;

  constructor(characterBits) {
    if (!Number.isInteger(characterBits) || characterBits < 1 || characterBits > 31) {
      throw new RangeError(`a cell cannot hold ${characterBits} bits of character`);
    }
    this.#characterMask = 2 ** characterBits - 1;
    this.#colourShift = characterBits;
  }

  // The cell's character; control characters show as blanks.
  character(cell) {
    const code = cell & this.#characterMask;
    return code < 0x20 ? " " : String.fromCodePoint(code);
  }

  colour(cell) {
    return cell >>> this.#colourShift;
  }
}
