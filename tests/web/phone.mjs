// What the browser tests share: the system's headless chromium, a phone's portrait
// viewport at pixel ratio 3 with touch, and a player's look and touch on a page
// (where to tap comes from the game's objects, through the page's test look-ups in
// hosts/web/page.js; taps are real touches through the page's canvas).
import { chromium } from 'playwright-core';

export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const timeout = 20000;

export function launchBrowser() {
  return chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox', '--mute-audio'] });
}

// A player on `page`: what scene is shown, where an object is, and a finger's tap.
export async function playerOn(page) {
  const touch = await page.context().newCDPSession(page);
  const sceneIs = (name) => page.waitForFunction((wanted) => window.sidethinkTest && window.sidethinkTest.scene() === wanted, name, { timeout });
  const centreOf = async (name) => {
    const handle = await page.waitForFunction((object) => window.sidethinkTest.rect(object), name, { timeout });
    const rect = await handle.jsonValue();
    return { x: rect.x + rect.width / 2, y: rect.y + rect.height / 2 };
  };
  // A finger's press and lift a few frames apart, as a player's tap is.
  const tap = async (name) => {
    const at = await centreOf(name);
    await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
    await page.waitForTimeout(80);
    await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  };
  // A solved level is held in sight for a moment, and a tap on it only ends the
  // hold: taps on the button go on until the scene it opens has come.
  const tapUntilScene = async (name, wanted) => {
    for (let tries = 0; tries < 5; ++tries) {
      await tap(name);
      try {
        await page.waitForFunction((scene) => window.sidethinkTest.scene() === scene, wanted, { timeout: 1500 });
        return;
      } catch {
        // still held, or the tap came before the screen took taps
      }
    }
    await sceneIs(wanted);
  };
  // Odd levels open with an advert that takes every tap until it is closed, if one
  // had loaded by then: the adverts load half a second after the game starts, so a
  // quick player gets none and a busy machine shows one. It is on screen in the very
  // frame the level opens, or not at all; a player seeing one closes it first.
  const closeAnyAdvert = async () => {
    if (!await page.evaluate(() => window.sidethinkTest.rect('Test Interstitial Close'))) return;
    await tap('Test Interstitial Close');
    await page.waitForFunction(() => !window.sidethinkTest.rect('Test Interstitial'), null, { timeout });
  };
  return { touch, sceneIs, centreOf, tap, tapUntilScene, closeAnyAdvert };
}

// Runs each named case in turn; the failures, each with the case it broke in.
export async function runCases(cases) {
  const failures = [];
  for (const [name, run] of cases) {
    try {
      await run();
    } catch (error) {
      failures.push(`${name}: ${error.message}`);
    }
  }
  return failures;
}

// A test's end: its failures and exit status 1, or the line that says what passed.
export function report(test, failures, passed) {
  if (failures.length) {
    console.error(`${test} failed at ` + failures.join('\n'));
    process.exit(1);
  }
  console.log(`${test} passed: ${passed}`);
}
