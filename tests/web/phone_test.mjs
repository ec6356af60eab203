// The page on a phone and the line under the screen:
//   node phone_test.mjs URL KORVIK_BINARY
// On a 390 x 844 touch screen SAVE's name and the REPLACE FILE ? answer are
// typed into the text field the page opens under the screen, as a phone's
// keyboard writes there (text put in whole, letters taken back), and the
// pictures stored are those the native headless runner saves for the same
// taps and keys. On the desktop the status line under the canvas tells what
// is selected and which modes are on, changes only when that changes, and
// never enters the picture.
import { chromium } from "playwright-core";
import { copyFileSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { check, clickAt, finish, nativeScreen, openPage, pageScreen, play, recordBase64 }
  from "./driver.mjs";

const [url, korvik] = process.argv.slice(2);
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
const work = mkdtempSync(join(tmpdir(), "korvik-phone-"));

// A tap at the middle of a picture pixel of the canvas.
async function tapAt(page, x, y) {
  const box = await page.locator("#screen").boundingBox();
  await page.touchscreen.tap(box.x + ((x + 0.5) * box.width) / 640, box.y + ((y + 0.5) * box.height) / 200);
}
async function tapScript(page, script) {
  for (const [, x, y] of script.matchAll(/<CLICK:(\d+),(\d+)>/g)) await tapAt(page, Number(x), Number(y));
}
const sideways = (page) => page.evaluate(() =>
  document.documentElement.scrollWidth - document.documentElement.clientWidth);
const focused = (page) => page.evaluate(() => document.activeElement.id);

// Waits for the entry's text field to open with the prompt; checks it is a
// focused, visible text field under the screen that nothing pushes sideways.
async function entryOpens(page, prompt, length, width) {
  await page.waitForFunction((wanted) => document.getElementById("entry").classList.contains("open") &&
      document.getElementById("entry-label").textContent === wanted, prompt);
  check(await page.locator("#entry-text").isVisible(), `the field for ${prompt} is not visible`);
  check(await page.getByLabel(prompt).evaluate((element) => element.id) === "entry-text",
        `the text field is not labelled ${prompt}`);
  check(await focused(page) === "entry-text", `the field for ${prompt} does not have the focus`);
  check(await page.locator("#entry-text").getAttribute("maxlength") === String(length),
        `the field for ${prompt} does not take ${length} characters`);
  const screen = await page.locator("#screen").boundingBox();
  const field = await page.locator("#entry-text").boundingBox();
  check(field.y >= screen.y + screen.height - 1 && field.y <= screen.y + screen.height + 60 &&
            field.x >= 0 && field.x + field.width <= width,
        `the field for ${prompt} is not just under the screen: ${JSON.stringify(field)}`);
  check(await sideways(page) <= 0, `with the field for ${prompt} open the page scrolls sideways`);
}
async function entryCloses(page, what) {
  await page.waitForFunction(() => !document.getElementById("entry").classList.contains("open"));
  check(!(await page.locator("#entry-text").isVisible()), `the field stays after ${what}`);
  check(await focused(page) === "screen", `the canvas does not have the focus back after ${what}`);
}
// What a phone's keyboard does to the field: text written into it, and the
// last letter taken back, each an input event without a key of its own.
async function imeDeletes(page) {
  await page.evaluate(() => {
    const field = document.getElementById("entry-text");
    field.value = field.value.slice(0, -1);
    field.dispatchEvent(new InputEvent("input", { inputType: "deleteContentBackward", bubbles: true }));
  });
}

try {
  // ---- A phone held upright. ----
  const width = 390;
  const phone = await browser.newContext({ viewport: { width, height: 844 }, hasTouch: true,
                                            isMobile: true, deviceScaleFactor: 2 });
  const page = await openPage(phone, url);
  check(!(await page.locator("#entry-text").isVisible()), "the entry's field shows before it is asked for");
  // Past the title, PROC chosen and stamped, then SAVE.
  const drawn = "<CLICK:300,100><CLICK:16,4><CLICK:224,100>";
  await tapScript(page, drawn + "<CLICK:16,116>");
  await entryOpens(page, "FILE NAME:", 8, width);
  await page.keyboard.insertText("TEX");
  await imeDeletes(page);
  await page.keyboard.insertText("A");
  check(await page.inputValue("#entry-text") === "TEA", "the field does not show the name typed");
  await page.keyboard.press("Enter");
  await entryCloses(page, "Enter");
  await pageScreen(page);
  const native = mkdtempSync(join(work, "save-"));
  const saved = drawn + "<CLICK:16,116>TEA<ENTER>";
  const nativeSaved = nativeScreen(korvik, native, saved);
  check(await recordBase64(page, "TEA.PIC") === readFileSync(join(native, "TEA.PIC")).toString("base64"),
        "the name typed in the field did not store the picture the runner saves");
  check(await pageScreen(page) === nativeSaved, "after SAVE the page's screen differs from the runner's");
  check(await sideways(page) <= 0, "the phone's page scrolls sideways");

  // REPLACE FILE ?, answered Y through the field and sent as a phone's
  // keyboard sends it (the form, not a key).
  await page.evaluate(async (bytes) => {
    await window.korvikPictures.put("MILK.PIC", Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0)));
  }, await recordBase64(page, "TEA.PIC"));
  await page.waitForFunction(() => window.korvikSyncing() === 0);
  const changed = "<CLICK:16,44><CLICK:400,140><CLICK:16,116>";
  await tapScript(page, changed);
  await entryOpens(page, "FILE NAME:", 8, width);
  await page.keyboard.insertText("MILK");
  await page.evaluate(() => document.getElementById("entry").requestSubmit());
  await entryOpens(page, "REPLACE FILE ?", 1, width);
  check(await page.inputValue("#entry-text") === "", "the answer's field holds the name typed before");
  await page.keyboard.insertText("Y");
  await page.evaluate(() => document.getElementById("entry").requestSubmit());
  await entryCloses(page, "the answer");
  await pageScreen(page);
  const replaced = mkdtempSync(join(work, "replace-"));
  copyFileSync(join(native, "TEA.PIC"), join(replaced, "MILK.PIC"));
  const nativeReplaced = nativeScreen(korvik, replaced, saved + changed + "MILK<ENTER>Y<ENTER>");
  check(await recordBase64(page, "MILK.PIC") === readFileSync(join(replaced, "MILK.PIC")).toString("base64"),
        "the answer Y typed in the field did not replace MILK.PIC as the runner does");
  check(await pageScreen(page) === nativeReplaced, "after REPLACE the page's screen differs from the runner's");
  await phone.close();

  // ---- The status line, on the desktop. ----
  const desktop = await browser.newContext({ viewport: { width: 1000, height: 700 } });
  const page2 = await openPage(desktop, url);
  const line = () => page2.locator("#editor-status").innerText();
  check(await line() === "", "the status line says something on the title: " + await line());
  await play(page2, "x<CLICK:16,4>");
  await page2.waitForFunction(() => Module._korvik_idle() === 1);
  check(await line() === "SELECTED: PROC   PALETTE: PROC", "after PROC is chosen the line says " + await line());
  await play(page2, "<CLICK:16,148>");
  await page2.waitForFunction(() => Module._korvik_idle() === 1);
  check(await line() === "SELECTED: PROC   GRID", "with GRID on the line says " + await line());
  check(await page2.getAttribute("#editor-status", "aria-live") === "polite", "the line is not aria-live");
  const screen = await page2.locator("#screen").boundingBox();
  const under = await page2.locator("#editor-status").boundingBox();
  check(under.y >= screen.y + screen.height - 1, "the status line is not under the screen");
  // Moves that change nothing the line tells do not touch it.
  await page2.evaluate(() => {
    window.statusChanges = 0;
    new MutationObserver(() => ++window.statusChanges).observe(document.getElementById("editor-status"),
                                                                { childList: true, characterData: true, subtree: true });
  });
  for (const [x, y] of [[300, 60], [420, 90], [500, 150]]) {
    const box = await page2.locator("#screen").boundingBox();
    await page2.mouse.move(box.x + (x * box.width) / 640, box.y + (y * box.height) / 200);
  }
  await clickAt(page2, 16, 140);
  await page2.waitForFunction(() => Module._korvik_idle() === 1);
  check(await line() === "SELECTED: PROC   TEXT GRID", "with TEXT on the line says " + await line());
  check(await page2.evaluate(() => window.statusChanges) === 1,
        "the line was written " + await page2.evaluate(() => window.statusChanges) + " times for one change");
  // The picture holds nothing of it.
  check(await pageScreen(page2) ===
            nativeScreen(korvik, mkdtempSync(join(work, "status-")),
                         "x<CLICK:16,4><CLICK:16,148><MOVE:500,150><CLICK:16,140>"),
        "with the status line the screen differs from the runner's");
  await desktop.close();
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
finish("the page on a phone and its status line");
