// The screen's colours with the system's more-contrast setting: each of the sixteen at 4.5:1
// or more against the black background, the greys spread apart and every colour still told
// from every other; by default the PC's own, which the program hands over. Colour 0 is never
// text the game shows, but would be the one colour nobody could read. A script of the page
// itself (see first_picture.js).
const MORE_CONTRAST = [
  0x767676, 0x6C8CFF, 0x00AA00, 0x00AAAA, 0xE8553A, 0xD25CD2, 0xC87A1E, 0xC0C0C0,
  0x999999, 0xA9B9FF, 0x55FF55, 0x55FFFF, 0xFF9A8A, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
];
