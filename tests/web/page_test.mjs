// Drives the KORVIK page in the machine's Chromium with real key presses and
// mouse clicks, and checks it against the native headless runner:
//   node page_test.mjs URL KORVIK_BINARY
// Exits 0 when every check holds; prints what failed otherwise.
import { chromium } from "playwright-core";
import { mkdtempSync, readFileSync, writeFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { check, clickAt, failures, finish, nativeScreen as runNative, pageScreen, play, press }
  from "./driver.mjs";

const [url, korvik] = process.argv.slice(2);
const nativeScreen = (directory, script) => runNative(korvik, directory, script);

// The canvas' own pixels as the picture bits: white where a pixel is set.
async function canvasAgrees(page, screenBase64) {
  const bits = await page.evaluate(() => {
    const data = document.getElementById("screen").getContext("2d").getImageData(0, 0, 640, 200).data;
    const out = [];
    for (let i = 0; i < 640 * 200; ++i) out.push(data[i * 4] > 128 ? 1 : 0);
    return out;
  });
  const screen = Buffer.from(screenBase64, "base64").subarray(7);
  for (let y = 0; y < 200; ++y) {
    for (let x = 0; x < 640; ++x) {
      const byte = screen[(y & 1) * 8192 + (y >> 1) * 80 + (x >> 3)];
      if (((byte >> (7 - (x & 7))) & 1) !== bits[y * 640 + x]) return false;
    }
  }
  return true;
}

const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
const work = mkdtempSync(join(tmpdir(), "korvik-web-"));
try {
  const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
  const page = await context.newPage();
  page.on("console", (message) => {
    if (message.type() === "error") failures.push("console error: " + message.text());
  });
  page.on("pageerror", (error) => failures.push("page error: " + error.message));
  // Leaving with an unsaved drawing asks the browser's own question; the
  // test answers it with "leave".
  let leaveQuestions = 0;
  page.on("dialog", (dialog) => {
    if (dialog.type() === "beforeunload") ++leaveQuestions;
    dialog.accept();
  });
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.korvikFirstFrameMs !== undefined);
  console.log(`first picture on screen ${Date.now() - started} ms after the page was asked for`);
  await page.waitForFunction(() => window.korvikReady === true);

  // Scripts played with real key presses and clicks, each in a fresh visit:
  // the screen buffer and the canvas against the headless runner.
  const up9 = "<UP>".repeat(9);
  // Clicks at places the arrow can stand on, so that no rounding of the
  // page's layout can pick the neighbouring place.
  const scripts = {
    stamps: "x" + up9 + "<LEFT><LEFT><LEFT><LEFT><LEFT><ENTER><CLICK:224,100><CLICK:48,68><CLICK:440,140>",
    line: "x<CLICK:16,156>x<CLICK:256,60>x<CLICK:400,148>",
    label: "x<CLICK:16,140>x<CLICK:296,60>FLOW<BS>CHART<ENTER>",
    prompt: "x<CLICK:16,116>AB",
    undo: "x" + up9 + "<LEFT><LEFT><LEFT><LEFT><LEFT><ENTER><CLICK:224,100><UNDO><REDO><UNDO>",
  };
  for (const [name, script] of Object.entries(scripts)) {
    await page.reload();
    await page.waitForFunction(() => window.korvikReady === true);
    await play(page, script);
    const screen = await pageScreen(page);
    const native = nativeScreen(mkdtempSync(join(work, name + "-")), script);
    if (process.env.KORVIK_WEB_DEBUG) {
      writeFileSync(`/tmp/${name}.page.PIC`, Buffer.from(screen, "base64"));
      writeFileSync(`/tmp/${name}.native.PIC`, Buffer.from(native, "base64"));
    }
    check(screen === native,
          name + ": the page's screen differs from the headless runner's");
    check(await canvasAgrees(page, screen), name + ": the canvas does not show the screen");
  }

  check(leaveQuestions > 0, "leaving an unsaved drawing asked nothing");

  // Keys typed as a person types them, then clicks, undo and redo.
  await page.reload();
  await page.waitForFunction(() => window.korvikReady === true);
  await play(page, "x" + up9 + "<LEFT><LEFT><LEFT><LEFT><LEFT><ENTER>");
  await clickAt(page, 224, 100);
  await clickAt(page, 48, 68);
  await clickAt(page, 440, 140);
  await press(page, "Control+z");
  await press(page, "Control+y");
  const drawn = "x" + "<UP>".repeat(9) + "<LEFT>".repeat(5) +
      "<ENTER><CLICK:224,100><CLICK:48,68><CLICK:440,140><UNDO><REDO>";
  const native1 = mkdtempSync(join(work, "n1-"));
  check(await pageScreen(page) === nativeScreen(native1, drawn),
        "keys and clicks in the page give another screen than the headless runner");
  check((await page.title()) === "KORVIK *", "the page title does not mark the unsaved drawing");

  // SAVE, then a new visit (the page reloaded) LOADs it back from storage.
  await clickAt(page, 16, 116);
  await page.keyboard.type("TEA");
  await press(page, "Enter");
  await pageScreen(page);
  check((await page.title()) === "KORVIK - TEA.PIC", "the title does not name the saved picture");
  await page.reload();
  await page.waitForFunction(() => window.korvikReady === true);
  await clickAt(page, 300, 100);
  await clickAt(page, 16, 124);
  await page.keyboard.type("TEA");
  await press(page, "Enter");
  const native2 = mkdtempSync(join(work, "n2-"));
  nativeScreen(native2, drawn + "<CLICK:16,116>TEA<ENTER>");
  check(await pageScreen(page) === nativeScreen(native2, "<CLICK:300,100><CLICK:16,124>TEA<ENTER>"),
        "the picture saved in the page did not come back in the next visit");
  const options = await page.locator("#pictures option").allTextContents();
  check(options.includes("TEA.PIC") && !options.some((o) => o.startsWith(".")),
        "the picture list is " + JSON.stringify(options));

  // A picture put in through the file input appears in FILES and loads.
  await page.locator("#open").setInputFiles({ name: "MILK.PIC", mimeType: "application/octet-stream",
                                              buffer: readFileSync(join(native2, "TEA.PIC")) });
  await page.waitForFunction(() => window.korvikSyncing() === 0);
  await clickAt(page, 16, 164);
  const listing = Buffer.from(await pageScreen(page), "base64");
  writeFileSync(join(native2, "MILK.PIC"), readFileSync(join(native2, "TEA.PIC")));
  check(listing.toString("base64") ===
            nativeScreen(native2, "<CLICK:300,100><CLICK:16,124>TEA<ENTER><CLICK:16,164>"),
        "FILES in the page does not list the picture put in");
  await press(page, "x");
  await clickAt(page, 16, 124);
  await page.keyboard.type("MILK");
  await press(page, "Enter");
  check(await pageScreen(page) ===
            nativeScreen(native2, "<CLICK:300,100><CLICK:16,124>TEA<ENTER><CLICK:16,164>x" +
                                  "<CLICK:16,124>MILK<ENTER>"),
        "the picture put in does not load");

  // A file that is no picture, in the picture folder (the import refuses
  // one, so it is put there directly), is refused by LOAD.
  await page.evaluate(() => window.korvikPictures.put("JUNK.PIC", new TextEncoder().encode("not a picture")));
  await page.waitForFunction(() => window.korvikSyncing() === 0);
  await clickAt(page, 16, 124);
  await page.keyboard.type("JUNK");
  await press(page, "Enter");
  await page.waitForFunction(() => Module._korvik_idle() === 1);
  writeFileSync(join(native2, "JUNK.PIC"), "not a picture");
  check(await pageScreen(page) ===
            nativeScreen(native2, "<CLICK:300,100><CLICK:16,124>TEA<ENTER><CLICK:16,164>x" +
                                  "<CLICK:16,124>MILK<ENTER><CLICK:16,124>JUNK<ENTER>"),
        "a file that is no picture was not refused as LOAD refuses it");
  await context.close();
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
finish("the web page");
