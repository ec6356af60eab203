// The page's list of stored pictures: name, size and date of each; download,
// download as PNG, and delete after asking, which removes exactly that
// record; the list follows what another tab saves:
//   node files_test.mjs URL KORVIK_BINARY
import { chromium } from "playwright-core";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { SAVE, check, drawings, finish, nativeScreen, openPage, play, recordBase64, recordNames }
  from "./driver.mjs";

const [url, korvik] = process.argv.slice(2);
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
const work = mkdtempSync(join(tmpdir(), "korvik-files-"));
try {
  const native = mkdtempSync(join(work, "native-"));
  nativeScreen(korvik, native, drawings.stamps + SAVE + "CHART<ENTER>");
  const chart = readFileSync(join(native, "CHART.PIC"));

  const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
  const page = await openPage(context, url);
  await page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    for (const name of ["ANT.PIC", "BEE.PIC", "COW.PIC"]) await window.korvikPictures.put(name, bytes);
  }, chart.toString("base64"));
  await page.click("#files-button");
  const rows = () => page.locator("#files-list tr").evaluateAll((trs) =>
    trs.map((tr) => Array.from(tr.cells).slice(0, 3).map((td) => td.textContent)));
  await page.waitForFunction(() => document.querySelectorAll("#files-list tr").length === 3);
  const listed = await rows();
  check(JSON.stringify(listed.map((r) => r.slice(0, 2))) ===
            JSON.stringify([["ANT.PIC", "16512 bytes"], ["BEE.PIC", "16512 bytes"], ["COW.PIC", "16512 bytes"]]),
        "the file list shows " + JSON.stringify(listed));
  check(listed.every((r) => /\d/.test(r[2])), "the file list shows no dates: " + JSON.stringify(listed));

  // Delete asks first: No keeps the picture, Yes removes that record only.
  let answer = false;
  const questions = [];
  page.on("dialog", (dialog) => {
    questions.push(dialog.message());
    if (answer) dialog.accept(); else dialog.dismiss();
  });
  await page.click('#files-list button[aria-label="Delete BEE.PIC"]');
  await page.waitForFunction(() => window.korvikSyncing() === 0);
  check(questions.length === 1 && questions[0].includes("BEE.PIC"), "Delete did not ask: " + questions);
  check((await recordNames(page)).length === 3, "Delete answered No removed a picture");
  answer = true;
  await page.click('#files-list button[aria-label="Delete BEE.PIC"]');
  await page.waitForFunction(() => document.querySelectorAll("#files-list tr").length === 2);
  check(JSON.stringify(await recordNames(page)) === '["ANT.PIC","COW.PIC"]',
        "Delete of BEE.PIC left " + JSON.stringify(await recordNames(page)));
  for (const name of ["ANT.PIC", "COW.PIC"]) {
    check(await recordBase64(page, name) === chart.toString("base64"), `Delete of BEE.PIC changed ${name}`);
  }

  // Download gives the bytes; PNG the picture in its 4:3 shape.
  let download = page.waitForEvent("download");
  await page.click('#files-list button[aria-label="Download ANT.PIC"]');
  const saved = await download;
  check(saved.suggestedFilename() === "ANT.PIC" &&
            readFileSync(await saved.path()).equals(chart), "Download did not give ANT.PIC as stored");
  download = page.waitForEvent("download");
  await page.click('#files-list button[aria-label="PNG ANT.PIC"]');
  const png = await download;
  const pngBytes = readFileSync(await png.path());
  check(png.suggestedFilename() === "ANT.png" && pngBytes.subarray(1, 4).toString() === "PNG" &&
            pngBytes.readUInt32BE(16) === 1280 && pngBytes.readUInt32BE(20) === 960,
        "PNG did not give ANT.png of 1280 x 960");

  // What another tab saves shows in the list.
  const other = await openPage(context, url);
  await play(other, drawings.label + SAVE + "DOG<ENTER>");
  await page.waitForFunction(() =>
    Array.from(document.querySelectorAll("#files-list tr")).some((tr) => tr.dataset.name === "DOG.PIC"));
  check((await rows()).map((r) => r[0]).join() === "ANT.PIC,COW.PIC,DOG.PIC",
        "the list after another tab saved shows " + JSON.stringify(await rows()));
  await context.close();
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
finish("the page's file list");
