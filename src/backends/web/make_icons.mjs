#!/usr/bin/env node
// Draws the page's icons, the title picture's castle in the PC's colours on black, and writes
// them as PNG files into page/; the results are committed. Needs Node.js alone.
//   icon-192.png, icon-512.png   the castle in a yellow frame, as the title picture ends
//   icon-maskable-512.png        the castle alone within the middle, which every mask keeps
import { writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { deflateSync } from "node:zlib";

const CASTLE = [
  "##    ###    ##",
  "###############",
  "###############",
  "###############",
  "#### ##### ####",
  "#####     #####",
  "#####     #####",
];
const BLACK = [0x00, 0x00, 0x00];
const LIGHT_GREY = [0xaa, 0xaa, 0xaa];
const YELLOW = [0xff, 0xff, 0x55];

// A size x size picture: frame (a share of the size, or 0) in yellow, the castle `wide` of
// the size across, in the middle, each # twice as high as wide, as the screen's cells are.
function draw(size, frame, wide) {
  const pixels = Array.from({ length: size * size }, () => BLACK);
  const border = Math.round(size * frame);
  for (let y = 0; y < size; ++y) {
    for (let x = 0; x < size; ++x) {
      if (x < border || y < border || x >= size - border || y >= size - border) pixels[y * size + x] = YELLOW;
    }
  }
  const block = Math.floor((size * wide) / CASTLE[0].length);
  const high = 2 * block;
  const left = Math.floor((size - block * CASTLE[0].length) / 2);
  const top = Math.floor((size - high * CASTLE.length) / 2);
  CASTLE.forEach((row, r) => [...row].forEach((ch, c) => {
    if (ch !== "#") return;
    for (let y = 0; y < high; ++y) {
      for (let x = 0; x < block; ++x) pixels[(top + r * high + y) * size + left + c * block + x] = LIGHT_GREY;
    }
  }));
  return pixels;
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, "latin1");
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

function png(size, pixels) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8);  // 8 bits a channel, RGB, no interlace
  const rows = Buffer.alloc(size * (1 + size * 3));
  for (let y = 0; y < size; ++y) {
    const at = y * (1 + size * 3);
    rows[at] = 0;  // no filter
    for (let x = 0; x < size; ++x) rows.set(pixels[y * size + x], at + 1 + x * 3);
  }
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
                        chunk("IHDR", header), chunk("IDAT", deflateSync(rows, { level: 9 })),
                        chunk("IEND", Buffer.alloc(0))]);
}

const page = join(dirname(fileURLToPath(import.meta.url)), "page");
for (const size of [192, 512]) writeFileSync(join(page, `icon-${size}.png`), png(size, draw(size, 1 / 24, 0.66)));
writeFileSync(join(page, "icon-maskable-512.png"), png(512, draw(512, 0, 0.5)));
