// Pictures brought into the page: checked as LOAD reads them, a file that is
// no picture refused with its name and why, a name LOAD cannot reach stored
// under one it can:
//   node imports_test.mjs URL KORVIK_BINARY
import { chromium } from "playwright-core";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { LOAD, SAVE, check, drawings, finish, nativeScreen, openPage, pageScreen, play,
         recordBase64, recordNames } from "./driver.mjs";

const [url, korvik] = process.argv.slice(2);
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
const work = mkdtempSync(join(tmpdir(), "korvik-imports-"));
try {
  // A picture the native runner saves.
  const native = mkdtempSync(join(work, "native-"));
  nativeScreen(korvik, native, drawings.stamps + SAVE + "CHART<ENTER>");
  const chart = readFileSync(join(native, "CHART.PIC"));

  const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
  const page = await openPage(context, url);
  const bring = async (files) => {
    await page.locator("#open").setInputFiles(files.map(([name, buffer]) =>
      ({ name, mimeType: "application/octet-stream", buffer })));
    await page.waitForFunction(() => window.korvikSyncing() === 0);
    return page.locator("#status").innerText();
  };
  // A picture file's header asking for all its data, on a file too large.
  const large = Buffer.alloc(70000);
  chart.copy(large);
  const message = await bring([["notes.txt", Buffer.from("a shopping list\n")],
                               ["flowchart-v2.pic", chart],
                               ["EMPTY.PIC", Buffer.alloc(0)],
                               ["SHORT.PIC", chart.subarray(0, 8000)],
                               ["HUGE.PIC", large]]);
  check(/^Stored 1 picture\(s\): flowchart-v2\.pic as FLOWCHAR\.PIC\. Refused 4: /.test(message),
        "the import's message does not count what was stored and refused: " + message);
  for (const [name, why] of [["notes.txt", "is not a picture"], ["EMPTY.PIC", "is not a picture"],
                             ["SHORT.PIC", "is cut short"], ["HUGE.PIC", "is larger than any picture"]]) {
    check(message.includes(name + " " + why), `the message does not refuse ${name}: ${message}`);
  }
  check(JSON.stringify(await recordNames(page)) === '["FLOWCHAR.PIC"]',
        "the import stored " + JSON.stringify(await recordNames(page)));
  check(await recordBase64(page, "FLOWCHAR.PIC") === chart.toString("base64"),
        "the picture was not stored byte for byte");

  // LOAD opens it under the name made for it.
  await play(page, "x" + LOAD + "FLOWCHAR<ENTER>");
  writeFileSync(join(native, "FLOWCHAR.PIC"), chart);
  check(await pageScreen(page) === nativeScreen(korvik, native, "x" + LOAD + "FLOWCHAR<ENTER>"),
        "LOAD does not open the picture stored under the made name");

  // Another long name that makes the same name is numbered, never written
  // over the first; a name LOAD reaches is kept as it is.
  const again = await bring([["flowchart-v3.pic", chart], ["tea.pic", chart]]);
  check(again === "Stored 2 picture(s): flowchart-v3.pic as FLOWCHA2.PIC, tea.pic.",
        "the second import says: " + again);
  check(JSON.stringify(await recordNames(page)) === '["FLOWCHA2.PIC","FLOWCHAR.PIC","tea.pic"]',
        "the second import stored " + JSON.stringify(await recordNames(page)));
  await context.close();
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
finish("the page's imports");
