// What the page's tests share: the native headless runner's screens, real
// key presses and clicks on the page, and the page's picture records.
import { spawnSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

// Collects what failed; each test file prints it and sets its exit status.
export const failures = [];
export const check = (ok, what) => { if (!ok) failures.push(what); };
export function finish(name) {
  if (failures.length) {
    for (const failure of failures) console.log("FAIL: " + failure);
    process.exit(1);
  }
  console.log("PASS: " + name);
}

// The screen the native headless runner gives for a key script, as base64,
// run in `directory` (where it finds and saves pictures).
export function nativeScreen(korvik, directory, script) {
  const keys = join(directory, "keys.txt");
  const dump = join(directory, "dump");
  writeFileSync(keys, script);
  const run = spawnSync(korvik, ["--headless", "--keys", keys, "--dump", dump], { cwd: directory });
  if (run.status !== 0) throw new Error("korvik --headless: " + run.stderr);
  return readFileSync(dump).toString("base64");
}

// The screen once the program has taken every key and the storage is quiet.
export async function pageScreen(page) {
  await page.waitForFunction(() => Module._korvik_idle() === 1 && window.korvikSyncing() === 0);
  return page.evaluate(() => window.korvikScreenBase64());
}

// A page of the site, ready for keys; console errors and page errors fail.
export async function openPage(context, url) {
  const page = await context.newPage();
  page.on("console", (message) => {
    if (message.type() === "error") failures.push("console error: " + message.text());
  });
  page.on("pageerror", (error) => failures.push("page error: " + error.message));
  await page.goto(url);
  await page.waitForFunction(() => window.korvikReady === true);
  return page;
}

// The middle of a picture pixel of the canvas in the page's coordinates,
// wherever the page has put the canvas and however large.
export async function clientPoint(page, x, y) {
  const box = await page.locator("#screen").boundingBox();
  return { x: box.x + ((x + 0.5) * box.width) / 640, y: box.y + ((y + 0.5) * box.height) / 200 };
}

// A click at the middle of a picture pixel of the canvas.
export async function clickAt(page, x, y) {
  const at = await clientPoint(page, x, y);
  await page.mouse.click(at.x, at.y);
}

// The mouse's button pressed at one picture pixel, moved in steps to
// another and released there.
export async function dragAt(page, x1, y1, x2, y2) {
  const from = await clientPoint(page, x1, y1);
  const to = await clientPoint(page, x2, y2);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps: 6 });
  await page.mouse.up();
}

// Two clicks at a picture pixel in quick succession.
export async function doubleClickAt(page, x, y) {
  const at = await clientPoint(page, x, y);
  await page.mouse.dblclick(at.x, at.y);
}

export async function press(page, key, times = 1) {
  for (let i = 0; i < times; ++i) await page.keyboard.press(key);
}

// Plays a script of the headless runner's notation with real key presses and
// the pointer's clicks, drags and double clicks.
const pressFor = { UP: "ArrowUp", DOWN: "ArrowDown", LEFT: "ArrowLeft", RIGHT: "ArrowRight",
                   ENTER: "Enter", BS: "Backspace", ESC: "Escape", TAB: "Tab",
                   UNDO: "Control+z", REDO: "Control+y" };
// `pointer` does the pointer's tokens: the mouse by default.
export const mouse = { click: clickAt, drag: dragAt, doubleClick: doubleClickAt };
export async function play(page, script, pointer = mouse) {
  for (const token of script.match(/<[^>]*>|[^<]/g)) {
    const name = token.startsWith("<") ? token.slice(1, -1) : null;
    const [gesture, ...at] = name ? name.split(/[:,]/) : [];
    const numbers = at.map(Number);
    if (gesture === "CLICK") await pointer.click(page, ...numbers);
    else if (gesture === "DRAG") await pointer.drag(page, ...numbers);
    else if (gesture === "DCLICK") await pointer.doubleClick(page, ...numbers);
    else if (name) await press(page, pressFor[name]);
    else await page.keyboard.type(token);
  }
}

// The names of the page's picture records, sorted.
export async function recordNames(page) {
  return page.evaluate(() => window.korvikPictures.names());
}

// The bytes of a picture record as base64, or null.
export async function recordBase64(page, name) {
  return page.evaluate(async (wanted) => {
    const bytes = await window.korvikPictures.get(wanted);
    if (!bytes) return null;
    let text = "";
    for (let i = 0; i < bytes.length; i += 4096) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 4096));
    }
    return btoa(text);
  }, name);
}

// Drawings that differ, as scripts from the title screen on.
const up9 = "<UP>".repeat(9);
export const drawings = {
  stamps: "x" + up9 + "<LEFT><LEFT><LEFT><LEFT><LEFT><ENTER><CLICK:224,100><CLICK:48,68><CLICK:440,140>",
  line: "x<CLICK:16,156>x<CLICK:256,60>x<CLICK:400,148>",
  label: "x<CLICK:16,140>x<CLICK:296,60>FLOW<BS>CHART<ENTER>",
};
// SAVE and LOAD on the menu, as clicks.
export const SAVE = "<CLICK:16,116>";
export const LOAD = "<CLICK:16,124>";
export const FILES = "<CLICK:16,164>";
