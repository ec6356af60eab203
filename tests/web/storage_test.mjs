// The page's picture records: tabs that save at once keep each other's
// pictures, the second to save a name is asked first, and a full store is
// a full disk that loses nothing:
//   node storage_test.mjs URL KORVIK_BINARY
import { chromium } from "playwright-core";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { LOAD, SAVE, check, drawings, finish, nativeScreen, openPage, pageScreen, play, press,
         recordBase64, recordNames } from "./driver.mjs";

const [url, korvik] = process.argv.slice(2);
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
const work = mkdtempSync(join(tmpdir(), "korvik-storage-"));
// The picture file the native runner saves after a script, as base64.
function nativeFile(name, script, file) {
  const directory = mkdtempSync(join(work, name + "-"));
  nativeScreen(korvik, directory, script);
  return readFileSync(join(directory, file)).toString("base64");
}
try {
  // Two tabs of the same site save different names: both pictures stay.
  {
    const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
    const a = await openPage(context, url);
    const b = await openPage(context, url);
    await play(a, drawings.stamps + SAVE + "ALPHA<ENTER>");
    await play(b, drawings.label + SAVE + "BETA<ENTER>");
    await pageScreen(a);
    await pageScreen(b);
    check(JSON.stringify(await recordNames(a)) === '["ALPHA.PIC","BETA.PIC"]',
          "two tabs saving two names keep " + JSON.stringify(await recordNames(a)));
    check(await recordBase64(b, "ALPHA.PIC") ===
              nativeFile("alpha", drawings.stamps + SAVE + "ALPHA<ENTER>", "ALPHA.PIC"),
          "the first tab's picture changed when the second saved");
    await context.close();
  }

  // Both save SAME: the second is asked REPLACE FILE ? and N keeps the first's.
  {
    const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
    const a = await openPage(context, url);
    const b = await openPage(context, url);
    await play(a, drawings.stamps + SAVE + "SAME<ENTER>");
    await pageScreen(a);
    const first = nativeFile("same", drawings.stamps + SAVE + "SAME<ENTER>", "SAME.PIC");
    await play(b, drawings.label + SAVE + "SAME<ENTER>");
    const directory = mkdtempSync(join(work, "asked-"));
    nativeScreen(korvik, directory, drawings.stamps + SAVE + "SAME<ENTER>");
    check(await pageScreen(b) === nativeScreen(korvik, directory, drawings.label + SAVE + "SAME<ENTER>"),
          "the second tab to save SAME was not asked REPLACE FILE ?");
    await press(b, "n");
    await pageScreen(b);
    check(await recordBase64(a, "SAME.PIC") === first,
          "N to REPLACE FILE ? did not keep the first tab's picture");
    await context.close();
  }

  // A store that is nearly full: SAVE says DISK FULL at once, the editor
  // takes keys again, the picture saved before is whole, nothing else is
  // there. Chromium takes a quota for a site's IndexedDB when the site first
  // uses it in a run of the browser, so the quota is set in a second run.
  {
    const profile = mkdtempSync(join(work, "profile-"));
    const options = { executablePath: "/usr/bin/chromium", args: ["--no-sandbox"],
                      viewport: { width: 1000, height: 700 } };
    const origin = new URL(url).origin;
    let context = await chromium.launchPersistentContext(profile, options);
    let page = await openPage(context, url);
    await play(page, drawings.stamps + SAVE + "FULL1<ENTER>");
    await pageScreen(page);
    const { usage } = await (await context.newCDPSession(page))
        .send("Storage.getUsageAndQuota", { origin });
    await context.close();

    context = await chromium.launchPersistentContext(profile, options);
    const cdp = await context.newCDPSession(context.pages()[0]);
    await cdp.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: usage + 8192 });
    page = await openPage(context, url);
    // The picture loaded, a label added.
    const edit = "<CLICK:300,100>" + LOAD + "FULL1<ENTER><CLICK:16,140>x<CLICK:296,60>FLOW<ENTER>";
    await play(page, edit);
    await pageScreen(page);
    const started = Date.now();
    await play(page, SAVE + "FULL1<ENTER>");
    await page.waitForFunction(() => (window.korvikTrace || []).includes("error 61"), null,
                               { timeout: 5000 }).catch(() => {});
    const took = Date.now() - started;
    console.log(`a full store reported in ${took} ms`);
    check((await page.evaluate(() => window.korvikTrace || [])).includes("error 61"),
          "SAVE to a full store did not fail with DISK FULL");
    check(took <= 2000, `DISK FULL took ${took} ms`);
    await page.waitForFunction(() => Module._korvik_idle() === 1);
    await press(page, "Enter");  // the notice goes
    const directory = mkdtempSync(join(work, "full-"));
    const first = nativeFile("full1", drawings.stamps + SAVE + "FULL1<ENTER>", "FULL1.PIC");
    writeFileSync(join(directory, "FULL1.PIC"), Buffer.from(first, "base64"));
    check(await pageScreen(page) === nativeScreen(korvik, directory, edit + SAVE + "FULL1<ENTER>"),
          "after DISK FULL the editor is not back at its work screen");
    check((await page.title()) === "KORVIK - FULL1.PIC *", "the failed save counts as saved");
    check(await recordBase64(page, "FULL1.PIC") === first,
          "the picture saved before the store was full is not whole");
    check(JSON.stringify(await recordNames(page)) === '["FULL1.PIC"]',
          "a full store holds " + JSON.stringify(await recordNames(page)));
    await context.close();
  }
  // The pictures an earlier page kept in its mirrored folder are taken over.
  {
    const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
    const page = await openPage(context, url);
    const old = nativeFile("old", drawings.stamps + SAVE + "OLD<ENTER>", "OLD.PIC");
    await page.evaluate((base64) => new Promise((resolve) => {
      const request = indexedDB.open("/korvik", 21);
      request.onupgradeneeded = () => request.result.createObjectStore("FILE_DATA");
      request.onsuccess = () => {
        const transaction = request.result.transaction("FILE_DATA", "readwrite");
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        transaction.objectStore("FILE_DATA").put({ timestamp: new Date(), mode: 33188, contents: bytes },
                                                 "/korvik/OLD.PIC");
        transaction.objectStore("FILE_DATA").put({ timestamp: new Date(), mode: 16877 }, "/korvik");
        transaction.oncomplete = () => { request.result.close(); resolve(); };
      };
    }), old);
    await page.evaluate(() => localStorage.removeItem("korvik-old-folder-taken"));
    await page.reload();
    await page.waitForFunction(() => window.korvikReady === true);
    check(JSON.stringify(await recordNames(page)) === '["OLD.PIC"]' &&
              await recordBase64(page, "OLD.PIC") === old,
          "the earlier page's picture was not taken over: " + JSON.stringify(await recordNames(page)));
    await context.close();
  }
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
finish("the page's picture records");
