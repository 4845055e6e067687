// One limit for a whole page test: every wait for the page ends by it, however long the
// steps before it took. Generous for a busy machine: VORN_WEB_LIMIT seconds from the
// script's start; ctest's own limit comes later, so that the test, not ctest, says what did
// not come.
export const LIMIT_SECONDS = Number(process.env.VORN_WEB_LIMIT || 300);
const END = Date.now() + LIMIT_SECONDS * 1000;

// When a wait gives up: at the test's limit, or sooner where `seconds` is given.
export function deadline(seconds = null) {
  return seconds === null ? END : Math.min(END, Date.now() + seconds * 1000);
}

// Milliseconds left before the limit, for waits that take a timeout; at least one.
export function remainingMs() {
  return Math.max(END - Date.now(), 1);
}

// How a wait that gave up says how long it waited.
export function within(seconds = null) {
  return seconds === null ? `before the test's limit of ${LIMIT_SECONDS} s` : `within ${seconds} s`;
}
