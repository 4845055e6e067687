// The more-contrast palette the page draws in when the system asks for it: every one of the
// sixteen colours at 4.5:1 or more against the black background, and every two told apart
// (CIE76 colour difference of 12 or more; the PC's own greys are 14 to 20 apart).
import { test } from "node:test";
import assert from "node:assert/strict";

import { pageScript } from "./page_script.mjs";

const { MORE_CONTRAST } = pageScript("palettes.js", "MORE_CONTRAST");

const channels = (rgb) => [rgb >> 16, (rgb >> 8) & 255, rgb & 255].map((c) => c / 255);
const linear = (c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);

function luminance(rgb) {
  const [r, g, b] = channels(rgb).map(linear);
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

function lab(rgb) {
  const [r, g, b] = channels(rgb).map(linear);
  const xyz = [(0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047, 0.2126 * r + 0.7152 * g + 0.0722 * b,
               (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883];
  const [x, y, z] = xyz.map((t) => (t > 0.008856 ? Math.cbrt(t) : 7.787 * t + 16 / 116));
  return [116 * y - 16, 500 * (x - y), 200 * (y - z)];
}

test("every colour reads at 4.5:1 or more against black", () => {
  assert.equal(MORE_CONTRAST.length, 16);
  for (const [number, rgb] of MORE_CONTRAST.entries()) {
    const ratio = (luminance(rgb) + 0.05) / 0.05;
    assert.ok(ratio >= 4.5, `colour ${number} (#${rgb.toString(16)}) is ${ratio.toFixed(2)}:1`);
  }
});

test("every two colours are told apart", () => {
  for (let a = 0; a < 16; ++a) {
    for (let b = a + 1; b < 16; ++b) {
      const difference = Math.hypot(...lab(MORE_CONTRAST[a]).map((v, i) => v - lab(MORE_CONTRAST[b])[i]));
      assert.ok(difference >= 12, `colours ${a} and ${b} are ${difference.toFixed(1)} apart`);
    }
  }
});
