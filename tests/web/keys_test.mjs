// The page's keys: the editor has them only while the canvas has the focus,
// the toolbar works from the keyboard, and the browser keeps its shortcuts:
//   node keys_test.mjs URL KORVIK_BINARY
import { chromium } from "playwright-core";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { check, drawings, finish, nativeScreen, openPage, pageScreen, play, press }
  from "./driver.mjs";

const [url, korvik] = process.argv.slice(2);
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
const work = mkdtempSync(join(tmpdir(), "korvik-keys-"));
try {
  const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
  const page = await openPage(context, url);
  check(await page.evaluate(() => document.activeElement.id) === "screen",
        "the canvas does not have the focus at start");

  // Whether the page cancels a key pressed on the canvas; the browser does
  // not act on an event made by the page, so the shortcuts close nothing.
  const cancelled = (init) => page.evaluate((keyInit) => {
    const event = new KeyboardEvent("keydown", Object.assign({ bubbles: true, cancelable: true }, keyInit));
    return !document.getElementById("screen").dispatchEvent(event);
  }, init);
  const shortcuts = [
    ["Ctrl+W", { key: "w", code: "KeyW", ctrlKey: true }],
    ["Ctrl+T", { key: "t", code: "KeyT", ctrlKey: true }],
    ["Ctrl+Tab", { key: "Tab", code: "Tab", ctrlKey: true }],
    ["Ctrl+1", { key: "1", code: "Digit1", ctrlKey: true }],
    ["Ctrl+9", { key: "9", code: "Digit9", ctrlKey: true }],
    ["F5", { key: "F5", code: "F5" }],
    ["Ctrl+R", { key: "r", code: "KeyR", ctrlKey: true }],
    ["Ctrl+L", { key: "l", code: "KeyL", ctrlKey: true }],
    ["F11", { key: "F11", code: "F11" }],
    ["F12", { key: "F12", code: "F12" }],
    ["Ctrl+plus", { key: "+", code: "Equal", ctrlKey: true, shiftKey: true }],
    ["Ctrl+minus", { key: "-", code: "Minus", ctrlKey: true }],
    ["Ctrl+0", { key: "0", code: "Digit0", ctrlKey: true }],
    ["Alt+Left", { key: "ArrowLeft", code: "ArrowLeft", altKey: true }],
    ["Alt+Right", { key: "ArrowRight", code: "ArrowRight", altKey: true }],
  ];
  // On the title screen, which takes any key, and on the work screen.
  for (const screen of ["title", "work"]) {
    for (const [name, init] of shortcuts) {
      check(!(await cancelled(init)), `the page cancels ${name} on the ${screen} screen`);
    }
    if (screen === "title") await play(page, "x");
    await pageScreen(page);
  }
  // The editor's own keys stay the editor's.
  for (const [name, init] of [["ArrowUp", { key: "ArrowUp", code: "ArrowUp" }],
                              ["Enter", { key: "Enter", code: "Enter" }],
                              ["Ctrl+Z", { key: "z", code: "KeyZ", ctrlKey: true }]]) {
    check(await cancelled(init), `the page lets the browser have ${name} as well`);
  }

  // Tab moves through the toolbar, Enter presses the button there; keys
  // pressed meanwhile are not the editor's.
  await page.reload();
  await page.waitForFunction(() => window.korvikReady === true);
  const title = await pageScreen(page);
  await page.focus("#open-button");
  const order = [];
  for (let i = 0; i < 7; ++i) {
    await press(page, "Tab");
    order.push(await page.evaluate(() => document.activeElement.id));
  }
  check(JSON.stringify(order) ===
            '["pictures","download","png","mute","fullscreen","help-button","files-button"]',
        "Tab goes through the toolbar as " + JSON.stringify(order));
  await page.focus("#mute");
  const before = await page.getAttribute("#mute", "aria-pressed");
  await press(page, "Enter");
  check(await page.getAttribute("#mute", "aria-pressed") !== before, "Enter on Sound did not press it");
  await page.focus("#mute");
  await press(page, "Space");
  check(await page.getAttribute("#mute", "aria-pressed") === before, "Space on Sound did not press it");
  await page.focus("#png");
  await press(page, "x");
  check(await pageScreen(page) === title, "a key pressed on the toolbar reached the editor");
  // A click on the canvas gives it the keys again.
  await play(page, "<CLICK:300,100>" + drawings.stamps.slice(1));
  check(await pageScreen(page) ===
            nativeScreen(korvik, mkdtempSync(join(work, "back-")), "<CLICK:300,100>" + drawings.stamps.slice(1)),
        "the canvas did not take the keys again after a click");

  // Ctrl+Shift+Z redoes, as in the window.
  await page.reload();
  await page.waitForFunction(() => window.korvikReady === true);
  await play(page, drawings.stamps + "<UNDO>");
  await press(page, "Control+Shift+z");
  check(await pageScreen(page) ===
            nativeScreen(korvik, mkdtempSync(join(work, "redo-")), drawings.stamps + "<UNDO><REDO>"),
        "Ctrl+Shift+Z did not redo");
  await context.close();
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
finish("the page's keys");
