// Plays the phone-browser build in the system's headless chromium, as a phone
// would: a portrait viewport at pixel ratio 3, with touch. Real taps and drags go
// through the page's canvas to the game's own hit-testing; where to tap comes from
// the game's objects (the page's test look-ups in hosts/web/page.js).
//   node tests/web/play.mjs SITE_FOLDER [SCREENSHOT.png]
import { chromium } from 'playwright-core';
import { serve } from '../../scripts/serve-web.mjs';
import assert from 'node:assert/strict';

const [site, screenshot] = process.argv.slice(2);
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const timeout = 20000;

const server = await serve(site);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox', '--mute-audio'] });
const failures = [];
let step = 'loading';

try {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const problems = [];
  page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
  page.on('pageerror', (error) => problems.push(String(error)));
  const touch = await context.newCDPSession(page);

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
  const drag = async (from, to) => {
    const start = await centreOf(from);
    const end = await centreOf(to);
    await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [start] });
    for (let i = 1; i <= 12; ++i) {
      await page.waitForTimeout(30);
      const t = i / 12;
      await touch.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: start.x + (end.x - start.x) * t, y: start.y + (end.y - start.y) * t }] });
    }
    await page.waitForTimeout(60);
    await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  };
  const storedPreference = (key) => page.evaluate((name) => {
    const text = window.localStorage.getItem('sidethink.preferences');
    return text ? (JSON.parse(text).values[name] ?? 0) : 0;
  }, key);

  step = 'the start screen';
  await page.goto(address);
  await sceneIs('Menu');

  step = 'level 1, solved by tapping the ant';
  await tap('Play');
  await sceneIs('Level 1');
  step = 'the music starts with the first tap';
  await page.waitForFunction(() => window.Module.sidethinkSound && window.Module.sidethinkSound.audio.state === 'running', null, { timeout });
  step = 'level 1, solved by tapping the ant';
  await tap('Ant');
  await sceneIs('Next Level');
  assert.equal(await storedPreference('LastLevel'), 2, 'the progress reached the browser storage');
  await tap('Continue');
  await sceneIs('Level 2');
  if (screenshot) await page.screenshot({ path: screenshot, scale: 'css' });

  step = 'a reload keeps the progress, and a mouse click plays as a tap does';
  await page.reload();
  await sceneIs('Menu');
  const play = await centreOf('Play');
  await page.mouse.click(play.x, play.y, { delay: 80 });
  await sceneIs('Level 2');

  step = 'level 2, solved by dragging the balloon down to the couple';
  await drag('Speck', 'Couple');
  await sceneIs('Next Level');
  assert.equal(await storedPreference('LastLevel'), 3);

  step = 'a hidden tab draws nothing';
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const hiddenAt = await page.evaluate(() => window.sidethinkTest.framesDrawn());
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => window.sidethinkTest.framesDrawn()), hiddenAt, 'frames were drawn in a hidden tab');
  await page.evaluate(() => delete document.hidden);
  await page.waitForFunction((before) => window.sidethinkTest.framesDrawn() > before, hiddenAt, { timeout });

  step = 'offline after the first visit';
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  await sceneIs('Menu');
  await context.setOffline(false);

  step = 'an unreadable stored value starts fresh and is kept aside';
  const unreadable = '{"format": 1, "values": {"LastLevel": "three"}}';
  await page.evaluate((text) => window.localStorage.setItem('sidethink.preferences', text), unreadable);
  await page.reload();
  await sceneIs('Menu');
  assert.equal(await page.evaluate(() => window.localStorage.getItem('sidethink.preferences.unreadable')), unreadable);
  assert.ok(Number.isInteger(await storedPreference('LastLevel')), 'the store was written again, without the value it could not read');
  await tap('Play');
  await sceneIs('Level 1');

  step = 'no console errors';
  assert.deepEqual(problems, [], 'the page wrote errors to its console');
} catch (error) {
  failures.push(`${step}: ${error.message}`);
} finally {
  await browser.close();
  server.close();
}

if (failures.length) {
  console.error('web test failed at ' + failures.join('\n'));
  process.exit(1);
}
console.log('web test passed: start screen, music after the first tap, level 1 by a tap, progress kept across a reload, a mouse click, level 2 by a touch drag, nothing drawn while hidden, offline, an unreadable store kept aside');
