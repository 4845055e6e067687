// The page's own scripts (those index.html holds, not modules) as Node.js tests read them:
// run as the page runs them, and the names asked for handed back.
import { readFileSync } from "node:fs";
import { runInNewContext } from "node:vm";

export function pageScript(file, ...names) {
  const script = readFileSync(new URL(`../../src/backends/web/page/${file}`, import.meta.url), "utf8");
  return runInNewContext(`${script}; ({ ${names.join(", ")} })`);
}
