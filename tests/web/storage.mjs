// The phone-browser build when the browser's storage will not keep the player's
// progress: switched off for the page, full, or refusing every write. The player is
// told on the screen, once, and a stored text that cannot be read is never written
// over unless a copy of it was kept first.
//   node tests/web/storage.mjs SITE_FOLDER
import { serve } from '../../scripts/serve-web.mjs';
import { launchBrowser, phone, playerOn, report, runCases, timeout } from './phone.mjs';
import assert from 'node:assert/strict';

const [site] = process.argv.slice(2);
const storageKey = 'sidethink.preferences';
const setAsideKey = 'sidethink.preferences.unreadable';
const unreadable = '{"format": 1, "values": {"enteredBefore": 1, "LastLevel": 1, "points": 120, "insta": "yes"}}';

// What a browser does to a page it keeps no site data for: any use of its storage throws.
const storageSwitchedOff = () => {
  Object.defineProperty(window, 'localStorage', {
    configurable: true,
    get() { throw new DOMException('The page may not use storage', 'SecurityError'); },
  });
};
// A full storage, or one that refuses every write, as private modes do: reads work.
const writesRefused = () => {
  Storage.prototype.setItem = function () { throw new DOMException('The quota has been exceeded', 'QuotaExceededError'); };
};

const server = await serve(site);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchBrowser();

// A fresh phone's page with `before` done ahead of the page's own scripts (the
// storage's contents, and what the browser does with it).
async function withPage(before, body) {
  const context = await browser.newContext({ ...phone, serviceWorkers: 'block' });
  try {
    for (const [script, argument] of before) await context.addInitScript(script, argument);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    await body(page, await playerOn(page));
    assert.deepEqual(errors, [], 'the page failed');
  } finally {
    await context.close();
  }
}
const stored = (page, key) => page.evaluate((name) => Storage.prototype.getItem.call(window.localStorage, name), key);
const notices = (page) => page.evaluate(() => window.sidethinkTest.notices());
const savingNotices = async (page) => (await notices(page)).filter((line) => line.startsWith('Progress cannot be saved'));
// Level 1 played to its end, as a player does: its progress is what a save would keep.
async function solveLevelOne(page, player) {
  await player.tap('Play');
  await player.sceneIs('Level 1');
  await player.closeAnyAdvert();
  await player.tap('Ant');
  await player.sceneIs('Next Level');
}
// The storage's contents before the page's first script, only on the first load.
const storedBefore = (values) => {
  if (sessionStorage.getItem('sidethink-test-stored')) return;
  sessionStorage.setItem('sidethink-test-stored', '1');
  for (const [key, text] of Object.entries(values)) localStorage.setItem(key, text);
};

const failures = await runCases([
  ['storage switched off for the page: the game plays, and the player is told once that progress is not kept', () => withPage([[storageSwitchedOff]], async (page, player) => {
    await page.goto(address);
    await player.sceneIs('Menu');
    assert.deepEqual(await savingNotices(page), ['Progress cannot be saved: the browser keeps no data for this page']);
    await solveLevelOne(page, player);
    assert.equal((await savingNotices(page)).length, 1, 'told again: ' + await notices(page));
  })],

  ['writes refused in the middle of play: the solved level is not kept, and the player is told once', () => withPage([], async (page, player) => {
    await page.goto(address);
    await player.sceneIs('Menu');
    await page.waitForFunction((key) => localStorage.getItem(key) !== null, storageKey, { timeout });
    await page.evaluate(writesRefused);
    await solveLevelOne(page, player);
    await page.waitForFunction(() => window.sidethinkTest.notices().length > 0, null, { timeout });
    assert.deepEqual(await savingNotices(page), ['Progress cannot be saved: the browser\'s storage is full or locked']);
    assert.equal(JSON.parse(await stored(page, storageKey)).values.LastLevel, 1, 'the level was kept after all');
    await player.tapUntilScene('Continue', 'Level 2');
    assert.equal((await savingNotices(page)).length, 1, 'told again: ' + await notices(page));
  })],

  ['an unreadable text that cannot be kept aside is left as it is, through a whole level and a reload', () =>
    withPage([[storedBefore, { [storageKey]: unreadable }], [writesRefused]], async (page, player) => {
      await page.goto(address);
      await player.sceneIs('Menu');
      assert.equal(await stored(page, setAsideKey), null);
      assert.deepEqual(await savingNotices(page), ['Progress cannot be saved: the browser\'s storage is full or locked']);
      await solveLevelOne(page, player);
      assert.equal(await stored(page, storageKey), unreadable, 'written over');
      await page.reload();
      await player.sceneIs('Menu');
      assert.equal(await stored(page, storageKey), unreadable, 'written over');
    })],

  ...[
    { what: 'a second unreadable text is kept beside the first, not over it',
      before: { [setAsideKey]: 'an earlier unreadable text', [storageKey]: unreadable },
      after: { [setAsideKey]: 'an earlier unreadable text', [setAsideKey + '-2']: unreadable, [setAsideKey + '-3']: null } },
    { what: 'a text already kept aside (the page reloaded before it could save) is not kept again',
      before: { [setAsideKey]: 'an earlier unreadable text', [setAsideKey + '-2']: unreadable, [storageKey]: unreadable },
      after: { [setAsideKey]: 'an earlier unreadable text', [setAsideKey + '-2']: unreadable, [setAsideKey + '-3']: null } },
  ].map((c) => [c.what, () => withPage([[storedBefore, c.before]], async (page, player) => {
    await page.goto(address);
    await player.sceneIs('Menu');
    for (const [key, text] of Object.entries(c.after)) assert.equal(await stored(page, key), text, key);
    const readable = JSON.parse(await stored(page, storageKey));
    assert.equal(readable.values.points, 120, 'the readable values were not saved again: ' + JSON.stringify(readable));
    assert.deepEqual(await savingNotices(page), []);
  })]),
]);

await browser.close();
server.close();
report('web storage test', failures, 'storage switched off, writes refused in play, an unreadable text that cannot be kept aside left as it is, unreadable texts kept aside one beside another');
