// The page's CPU while nothing happens, from /proc: utime + stime of the
// browser's renderer processes (the page's; not the one of the browser's own
// user interface) and its GPU process over a span of seconds, as a share of
// one core, on the title screen (its colours cycle), on the work screen with
// nothing changing, and with the tab hidden.
//   node idle_cpu.mjs URL [SECONDS]
import { createRequire } from "node:module";
import { readFileSync, readdirSync } from "node:fs";

// The tests' own playwright-core (tests/web, installed by npm ci there).
const require = createRequire(new URL("../../tests/web/package.json", import.meta.url));
const { chromium } = require("playwright-core");

const [url, secondsArgument] = process.argv.slice(2);
const seconds = Number(secondsArgument || 10);
// The kernel counts CPU time in ticks of 1/100 s (USER_HZ) on Linux.
const TICKS_PER_SECOND = 100;

// Every process below `root`: pid, its kind (renderer, gpu-process, ...)
// and its CPU ticks so far.
function processesUnder(root) {
  const all = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      // The command's name stands in parentheses and may hold spaces.
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      // Chromium rewrites its children's command lines into one string.
      const cmdline = readFileSync(`/proc/${name}/cmdline`, "utf8");
      let type = (/--type=([^\s\0]+)/.exec(cmdline) || [null, "browser"])[1];
      // The browser's own user interface in a renderer of its own: not the page's.
      if (cmdline.includes("--top-chrome-webui")) type = "browser-ui";
      all.set(Number(name), { parent: Number(fields[1]), type,
                              ticks: Number(fields[11]) + Number(fields[12]) });
    } catch {
      // Gone meanwhile.
    }
  }
  const below = new Map();
  const stack = [root];
  while (stack.length) {
    const pid = stack.pop();
    for (const [child, info] of all) {
      if (info.parent === pid && !below.has(child)) {
        below.set(child, info);
        stack.push(child);
      }
    }
  }
  return below;
}

// Per cent of one core used by the renderers and the GPU process over the span.
async function measure(root) {
  const before = processesUnder(root);
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const after = processesUnder(root);
  const share = { renderer: 0, "gpu-process": 0 };
  for (const [pid, info] of after) {
    if (!(info.type in share)) continue;
    const start = before.has(pid) ? before.get(pid).ticks : 0;
    share[info.type] += ((info.ticks - start) / TICKS_PER_SECOND / seconds) * 100;
  }
  return share;
}

const server = await chromium.launchServer({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
const root = server.process().pid;
const browser = await chromium.connect(server.wsEndpoint());
try {
  const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.korvikReady === true);
  // Long enough for the browser's work after a load or a click (the
  // engine's optimising compilation in the background) to end.
  const settle = () => page.waitForTimeout(8000);
  const report = (what, share) => console.log(
      `${what.padEnd(12)} renderer ${share.renderer.toFixed(2)} %, GPU ${share["gpu-process"].toFixed(2)} %, ` +
      `together ${(share.renderer + share["gpu-process"]).toFixed(2)} % of a core over ${seconds} s`);

  await settle();
  report("title", await measure(root));

  // The work screen, PROC chosen by a click, then nothing.
  await page.keyboard.press("x");
  const box = await page.locator("#screen").boundingBox();
  await page.mouse.click(box.x + (16.5 * box.width) / 640, box.y + (4.5 * box.height) / 200);
  await page.waitForFunction(() => Module._korvik_idle() === 1);
  await settle();
  report("work screen", await measure(root));

  // The title screen again, in a hidden tab. Headless Chromium shows every
  // tab (one in front of another, a minimised window: document.hidden stays
  // false), so the page is told it is hidden as a browser tells it: hidden
  // and visibilitychange. What the browser would throttle besides is not
  // counted on.
  await page.reload();
  await page.waitForFunction(() => window.korvikReady === true);
  await settle();
  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  await settle();
  await page.evaluate(() => {
    window.framesWhileHidden = 0;
    const present = window.korvikPage.present;
    window.korvikPage.present = function () {
      ++window.framesWhileHidden;
      return present.apply(this, arguments);
    };
  });
  report("hidden tab", await measure(root));
  console.log(`frames drawn while hidden: ${await page.evaluate(() => window.framesWhileHidden)}`);
} finally {
  await browser.close();
  await server.close();
}
