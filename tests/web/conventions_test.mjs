// The page's conventions: the help panel, the description, the program's
// icon, the canvas named for assistive technology, the page's own message
// where WebAssembly is missing, and a download list that downloads only
// when asked, and a toolbar that wraps on a phone:
//   node conventions_test.mjs URL
import { chromium } from "playwright-core";
import { check, failures, finish, openPage, press } from "./driver.mjs";

const [url] = process.argv.slice(2);
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
try {
  const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
  const page = await openPage(context, url);

  // Help: the button opens the panel, which names the keys, the pointer,
  // every menu word and where pictures are kept; Esc closes it and gives the
  // keys back to the screen.
  check(!(await page.locator("#help").isVisible()), "the help panel shows before it is asked for");
  await page.click("#help-button");
  check(await page.locator("#help").isVisible(), "the Help button did not open the panel");
  check(await page.getAttribute("#help-button", "aria-expanded") === "true",
        "the Help button does not say the panel is open");
  const help = await page.locator("#help").innerText();
  for (const word of ["SAVE", "LOAD", "PRINT", "TEXT", "GRID", "LINES", "FILES", "CLEAR", "QUIT"]) {
    check(new RegExp("^" + word + "\\b", "m").test(help), `the help has no line for ${word}`);
  }
  for (const [what, pattern] of [["the arrow keys", /Arrow keys/], ["Enter", /Enter/],
                                 ["undo", /Ctrl\+Z/], ["the pointer", /pointer/i],
                                 ["where pictures are kept", /browser's storage/]]) {
    check(pattern.test(help), `the help does not tell of ${what}`);
  }
  await press(page, "Escape");
  check(!(await page.locator("#help").isVisible()), "Esc did not close the help panel");
  check(await page.evaluate(() => document.activeElement.id) === "screen",
        "closing the help did not give the keys back to the screen");

  // The description, the favicon (a PNG drawn by the icon tool) and the
  // canvas with its role and name.
  const description = await page.getAttribute('meta[name="description"]', "content");
  check(description && /flowchart/i.test(description), "the page has no description: " + description);
  const iconHref = await page.getAttribute('link[rel="icon"]', "href");
  const icon = await page.request.get(new URL(iconHref, url).href);
  const iconBytes = await icon.body();
  check(icon.ok() && iconBytes.subarray(1, 4).toString() === "PNG" &&
            iconBytes.readUInt32BE(16) === 32 && iconBytes.readUInt32BE(20) === 32,
        "the favicon is not a 32 x 32 PNG: " + iconHref);
  check(await page.getByRole("application", { name: /KORVIK/ }).count() === 1,
        "the canvas has no role with an accessible name");
  check(await page.getByRole("application").evaluate((element) => element.id) === "screen",
        "the named application is not the canvas");

  // Choosing in the download list with ArrowDown downloads nothing; the
  // Download button downloads the picture chosen.
  await page.evaluate(() => window.korvikPictures.put("ONE.PIC", new Uint8Array([0xfd, 1, 2])));
  await page.waitForFunction(() => document.querySelectorAll("#pictures option").length === 2);
  let downloads = [];
  page.on("download", (download) => downloads.push(download.suggestedFilename()));
  await page.focus("#pictures");
  await press(page, "ArrowDown");
  await page.waitForTimeout(500);
  check(await page.inputValue("#pictures") === "ONE.PIC", "ArrowDown did not choose the picture");
  check(downloads.length === 0, "ArrowDown on the list downloaded " + JSON.stringify(downloads));
  const download = page.waitForEvent("download");
  await page.focus("#download");
  await press(page, "Enter");
  check((await download).suggestedFilename() === "ONE.PIC", "the Download button did not download ONE.PIC");
  await context.close();

  // Without WebAssembly the page says so, and nothing throws.
  const bare = await browser.newContext();
  await bare.addInitScript(() => { delete window.WebAssembly; });
  const old = await bare.newPage();
  const errors = [];
  const requested = [];
  old.on("pageerror", (error) => errors.push(error.message));
  old.on("request", (request) => requested.push(request.url()));
  await old.goto(url, { waitUntil: "load" });
  await old.waitForTimeout(500);
  const message = await old.locator("#status").innerText();
  check(/needs a browser with WebAssembly/.test(message) && /no WebAssembly/.test(message),
        "without WebAssembly the page says: " + message);
  check(errors.length === 0, "without WebAssembly the page threw: " + JSON.stringify(errors));
  check(!requested.some((address) => address.includes("korvik-engine")),
        "without WebAssembly the page still loaded the engine");
  await bare.close();

  // Narrow screens: the toolbar wraps, every button stays within the width
  // and nothing scrolls sideways, on a small phone and a larger one held
  // upright, touch and all.
  for (const [width, height] of [[360, 740], [390, 844]]) {
    const phone = await browser.newContext({ viewport: { width, height }, hasTouch: true,
                                              isMobile: true, deviceScaleFactor: 2 });
    const narrow = await openPage(phone, url);
    const sideways = await narrow.evaluate(() =>
      document.documentElement.scrollWidth - document.documentElement.clientWidth);
    check(sideways <= 0, `at ${width} px the page scrolls sideways by ${sideways} px`);
    for (const id of ["open-button", "pictures", "download", "png", "mute", "fullscreen",
                      "help-button", "files-button"]) {
      const box = await narrow.locator("#" + id).boundingBox();
      check(box && box.x >= 0 && box.x + box.width <= width,
            `at ${width} px #${id} is cut off: ${JSON.stringify(box)}`);
    }
    const screen = await narrow.locator("#screen").boundingBox();
    check(screen && screen.width >= width - 20 && screen.x >= 0 && screen.x + screen.width <= width,
          `at ${width} px the screen does not take the width: ${JSON.stringify(screen)}`);
    await phone.close();
  }
} finally {
  await browser.close();
}
finish("the page's help and conventions");
