// The page's Describe and Copy as Mermaid:
//   node chart_test.mjs URL KORVIK_BINARY KORVIK_PIC_BINARY
// The make-tea chart drawn with the gestures: Describe shows in its panel
// exactly what `korvik-pic describe` says of the picture the native runner
// saves for the same script, and Copy as Mermaid (the button, and
// Ctrl+Shift+C on the screen) puts `korvik-pic to-mermaid`'s text on the
// clipboard and says what went. Where the clipboard is refused the text is
// shown in the panel, selected; with no symbol nothing is copied. The
// panels over the page open one at a time.
import { chromium } from "playwright-core";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { check, finish, nativeScreen, openPage, pageScreen, play } from "./driver.mjs";

const [url, korvik, korvikPic] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const makeTea = readFileSync(join(here, "../fixtures/make_tea_gestures.keys"), "utf8").replace(/\n/g, "");
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
const work = mkdtempSync(join(tmpdir(), "korvik-chart-"));

// What korvik-pic says of the picture the runner saves after the script.
function picSays(command, script) {
  const directory = mkdtempSync(join(work, command + "-"));
  nativeScreen(korvik, directory, script + "<CLICK:16,116>CHART<ENTER>");
  const run = spawnSync(korvikPic, [command, join(directory, "CHART.PIC")], { encoding: "utf8" });
  if (run.status !== 0) throw new Error(`korvik-pic ${command}: ${run.stderr}`);
  return run.stdout;
}
const statusLine = (page) => page.locator("#status").innerText();
// Until the page's status line says something (at most a few seconds: a
// copy that never answers is then told by the checks that follow).
const statusSaid = (page) => page.waitForFunction(() => document.getElementById("status").textContent !== "",
                                                  null, { timeout: 5000 }).catch(() => {});
const focused = (page) => page.evaluate(() => document.activeElement.id);
const clipboard = (page) => page.evaluate(() => navigator.clipboard.readText());
const setClipboard = (page, text) => page.evaluate((t) => navigator.clipboard.writeText(t), text);

try {
  const description = picSays("describe", makeTea);
  const mermaid = picSays("to-mermaid", makeTea);
  check(/^Chart: 5 symbols, 5 connections, 7 labels\./.test(description),
        "korvik-pic does not read the make-tea chart: " + description);

  const context = await browser.newContext({ viewport: { width: 1000, height: 700 },
                                             permissions: ["clipboard-read", "clipboard-write"] });
  const page = await openPage(context, url);
  // On the title screen there is no drawing: nothing to copy.
  await setClipboard(page, "before");
  await page.click("#mermaid-button");
  await statusSaid(page);
  check(await statusLine(page) === "Nothing copied: the drawing has no symbols.",
        "with no drawing Copy as Mermaid says " + await statusLine(page));
  check(await clipboard(page) === "before", "with no drawing Copy as Mermaid wrote to the clipboard");

  await page.focus("#screen");
  await play(page, makeTea);
  const screen = await pageScreen(page);

  // Describe: the panel, a region named for what it holds, with the words.
  await page.click("#describe-button");
  const panel = page.getByRole("region", { name: "The chart in words" });
  check(await panel.isVisible(), "Describe shows no region named \"The chart in words\"");
  check(await page.locator("#chart-text").textContent() === description,
        "Describe says\n" + await page.locator("#chart-text").textContent() + "\nwhere korvik-pic says\n" +
            description);
  check(await page.getAttribute("#describe-button", "aria-expanded") === "true",
        "Describe's button does not say the panel is open");
  check(await focused(page) === "chart-text", "the description does not have the focus");
  await page.keyboard.press("Escape");
  check(!(await panel.isVisible()), "Esc does not close the description");
  check(await focused(page) === "screen", "after Esc the screen does not have the keys back");
  // The panels open in one place: one at a time.
  await page.click("#help-button");
  await page.click("#describe-button");
  check(await page.locator("#help").isHidden(), "Describe left the help open under it");
  check(await page.getAttribute("#help-button", "aria-expanded") === "false",
        "the help's button still says the help is open");
  await page.click("#files-button");
  check(!(await panel.isVisible()), "the stored pictures opened over the description");
  await page.click("#help-button");
  check(await page.locator("#files").isHidden(), "the help opened over the stored pictures");
  await page.click("#help-close");
  await page.click("#describe-button");
  await page.click("#chart-close");
  check(!(await panel.isVisible()), "Close does not close the description");
  check(await focused(page) === "screen", "after Close the screen does not have the keys back");

  // Copy as Mermaid, the button.
  await page.evaluate(() => { document.getElementById("status").textContent = ""; });
  await page.click("#mermaid-button");
  await statusSaid(page);
  check(await clipboard(page) === mermaid,
        "Copy as Mermaid copied\n" + await clipboard(page) + "\nwhere korvik-pic writes\n" + mermaid);
  check(await statusLine(page) === "Copied as Mermaid: 5 symbols, 5 lines.",
        "Copy as Mermaid says " + await statusLine(page));
  check(await focused(page) === "screen", "after Copy as Mermaid the screen does not have the keys back");

  // Ctrl+Shift+C on the screen, which the editor does not see (Ctrl+C alone
  // would be its Break).
  await setClipboard(page, "before");
  await page.evaluate(() => { document.getElementById("status").textContent = ""; });
  await page.focus("#screen");
  await page.keyboard.press("Control+Shift+C");
  await statusSaid(page);
  check(await clipboard(page) === mermaid, "Ctrl+Shift+C did not copy the chart as Mermaid");
  check(await pageScreen(page) === screen, "Ctrl+Shift+C reached the editor");
  await context.close();

  // A clipboard that refuses: the Mermaid text in the panel, selected.
  const refusing = await browser.newContext({ viewport: { width: 1000, height: 700 } });
  await refusing.addInitScript(() => {
    navigator.clipboard.writeText = () => Promise.reject(new DOMException("refused", "NotAllowedError"));
  });
  const page2 = await openPage(refusing, url);
  await play(page2, makeTea);
  await pageScreen(page2);
  await page2.click("#mermaid-button");
  await page2.waitForFunction(() => !document.getElementById("chart").hidden);
  check(await page2.locator("#chart-text").textContent() === mermaid,
        "with the clipboard refused the panel does not show the Mermaid text");
  // (A selection's text leaves out the last line break.)
  check(await page2.evaluate(() => window.getSelection().toString()) === mermaid.replace(/\n$/, ""),
        "with the clipboard refused the Mermaid text is not selected");
  check(/refused/.test(await statusLine(page2)), "the refusal is not told: " + await statusLine(page2));
  await refusing.close();
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
finish("the page's Describe and Copy as Mermaid");
