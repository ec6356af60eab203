// The page's pointer gestures, with the mouse and with a finger:
//   node gestures_test.mjs URL KORVIK_BINARY
// The make-tea chart drawn with drags from the palette, drags from symbol to
// symbol and double clicks (double taps) that label, played in the page
// gives the screen the native headless runner gives for the same
// <DRAG:...>/<DCLICK:...> script; so do a drag with LINES on, two clicks at
// one place far apart in time (two clicks, not a double click) and a drag
// that comes up off the screen (nothing). On a 390 x 844 touch screen a
// finger's drag draws, the page neither scrolls nor moves sideways, and a
// tap on the screen leaves an open text field the keys.
import { chromium } from "playwright-core";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { check, clientPoint, finish, mouse, nativeScreen, openPage, pageScreen, play }
  from "./driver.mjs";

const [url, korvik] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
// Line breaks in a key script are no keys.
const makeTea = readFileSync(join(here, "../fixtures/make_tea_gestures.keys"), "utf8").replace(/\n/g, "");
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
const work = mkdtempSync(join(tmpdir(), "korvik-gestures-"));

// A finger on the touch screen, through the browser's own touch input: a
// tap, a drag in steps, and two taps in quick succession.
async function finger(page) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  const tap = async (p, x, y) => {
    const at = await clientPoint(p, x, y);
    await touch("touchStart", [at]);
    await touch("touchEnd", []);
  };
  return {
    click: tap,
    drag: async (p, x1, y1, x2, y2) => {
      const from = await clientPoint(p, x1, y1);
      const to = await clientPoint(p, x2, y2);
      await touch("touchStart", [from]);
      for (let step = 1; step <= 6; ++step) {
        await touch("touchMove", [{ x: from.x + ((to.x - from.x) * step) / 6,
                                    y: from.y + ((to.y - from.y) * step) / 6 }]);
      }
      await touch("touchEnd", []);
    },
    doubleClick: async (p, x, y) => {
      await tap(p, x, y);
      await tap(p, x, y);
    },
  };
}

// Plays the script in a fresh visit and compares the screen with the
// runner's.
async function samePicture(page, name, script, pointer = mouse) {
  await page.reload();
  await page.waitForFunction(() => window.korvikReady === true);
  await play(page, script, pointer);
  check(await pageScreen(page) === nativeScreen(korvik, mkdtempSync(join(work, name + "-")), script),
        `${name}: the page's screen differs from the headless runner's`);
}

try {
  // ---- The mouse, on the desktop. ----
  const desktop = await browser.newContext({ viewport: { width: 1000, height: 700 } });
  const page = await openPage(desktop, url);
  check(await page.locator("#screen").evaluate((c) => getComputedStyle(c).touchAction) === "none",
        "the canvas lets a finger scroll the page");
  await samePicture(page, "make tea with the mouse", makeTea);
  // LINES on (a click on the menu word), then a line dragged.
  await samePicture(page, "a line dragged", "x<CLICK:16,156><DRAG:200,60,400,148>");
  // Clicks at one place with pauses between are clicks each: a PROC taken
  // away and stamped again, where a double click would have asked for its
  // label. The runner's clicks are presses of their own.
  await page.reload();
  await page.waitForFunction(() => window.korvikReady === true);
  await play(page, "x<CLICK:16,4><CLICK:368,60><CLICK:368,100>");
  for (let i = 0; i < 2; ++i) {
    await page.waitForTimeout(600);
    await play(page, "<CLICK:368,60>");
  }
  check(await pageScreen(page) ===
            nativeScreen(korvik, mkdtempSync(join(work, "slow-")),
                         "x<CLICK:16,4><CLICK:368,60><CLICK:368,100><CLICK:368,60><CLICK:368,60>"),
        "clicks far apart in time are not clicks each");
  // A drag from the palette that comes up off the screen stamps nothing: the
  // runner's press alone, and the arrow then taken back over the drawing.
  await page.reload();
  await page.waitForFunction(() => window.korvikReady === true);
  await play(page, "x");
  const from = await clientPoint(page, 16, 4);
  const box = await page.locator("#screen").boundingBox();
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width + 20, from.y + 40, { steps: 6 });
  await page.mouse.up();
  const back = await clientPoint(page, 300, 100);
  await page.mouse.move(back.x, back.y);
  check(await pageScreen(page) ===
            nativeScreen(korvik, mkdtempSync(join(work, "off-")), "x<PRESS:16,4><MOVE:300,100>"),
        "a drag that came up off the screen did something");
  await desktop.close();

  // ---- A finger, on a phone held upright. ----
  const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true,
                                            isMobile: true, deviceScaleFactor: 2 });
  const phonePage = await openPage(phone, url);
  await samePicture(phonePage, "make tea with a finger", makeTea, await finger(phonePage));
  const scrolled = await phonePage.evaluate(() => ({
    sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth,
    x: window.scrollX,
    y: window.scrollY,
  }));
  check(scrolled.sideways <= 0 && scrolled.x === 0 && scrolled.y === 0,
        "the finger's drags moved the phone's page: " + JSON.stringify(scrolled));
  // A tap on the screen while SAVE's name is asked leaves the keys (and the
  // phone's keyboard) with the text field.
  const fingerPointer = await finger(phonePage);
  await fingerPointer.click(phonePage, 16, 116);
  await phonePage.waitForFunction(() => document.activeElement.id === "entry-text", null, { timeout: 5000 })
    .catch(() => {});
  await fingerPointer.click(phonePage, 300, 100);
  await pageScreen(phonePage);
  check(await phonePage.evaluate(() => document.activeElement.id) === "entry-text",
        "a tap on the screen took the keys from the open text field");
  await phone.close();
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
finish("the page's drags and double clicks");
