// How soon the page shows its first picture, and how large it is:
//   node first_picture.mjs URL SITE_FOLDER [LOADS]
// Each load is a fresh visit (a new browser context: nothing cached); the
// time is from the navigation's start to the first frame drawn on the canvas
// (the page's own korvikFirstFrameMs, on the navigation's clock).
import { createRequire } from "node:module";
import { readdirSync, statSync } from "node:fs";
import { join } from "node:path";

const require = createRequire(new URL("../../tests/web/package.json", import.meta.url));
const { chromium } = require("playwright-core");

const [url, site, loadsArgument] = process.argv.slice(2);
const loads = Number(loadsArgument || 10);

let bytes = 0;
for (const name of readdirSync(site)) bytes += statSync(join(site, name)).size;
console.log(`page size ${bytes} bytes (${(bytes / 1024).toFixed(0)} KiB) in ${readdirSync(site).length} files`);

const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
const times = [];
try {
  for (let i = 0; i < loads; ++i) {
    const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.korvikFirstFrameMs !== undefined);
    times.push(await page.evaluate(() => window.korvikFirstFrameMs));
    await context.close();
  }
} finally {
  await browser.close();
}
const sorted = [...times].sort((a, b) => a - b);
const median = (sorted[(loads - 1) >> 1] + sorted[loads >> 1]) / 2;
console.log(`first picture: median ${median.toFixed(0)} ms, fastest ${sorted[0].toFixed(0)} ms, ` +
            `slowest ${sorted[loads - 1].toFixed(0)} ms over ${loads} loads`);
