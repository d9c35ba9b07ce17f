// A phone's first visit, from the first paint: the page shows the game's name and a
// loading bar from its own HTML and CSS while the game has not come yet, and goes
// when the game draws; on a slow link, what crosses the wire before the first frame
// stays within the limit, the screen early on is not blank, and the service worker
// keeps what the page fetched without having it sent again. (How long it all takes
// is measured by bench/web_first_visit.mjs, not asserted.)
//   node tests/web/loading.mjs SITE_FOLDER
import { serve } from '../../scripts/serve-web.mjs';
import { launchBrowser, phone, playerOn, report, runCases, timeout } from './phone.mjs';
import { countAnswers, inkedShare, visitOnSlowLink } from './throttled-visit.mjs';
import assert from 'node:assert/strict';

const [site] = process.argv.slice(2);
// What may cross the wire before the first frame.
const firstFrameLimit = 300 * 1000;

const server = await serve(site);
const answers = countAnswers(server);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchBrowser();

const failures = await runCases([
  ['while the game has not come, the page shows its name and a loading bar; they go once it draws', async () => {
    const context = await browser.newContext({ ...phone, serviceWorkers: 'block' });
    try {
      // The compiled game is held back until the page has been looked at.
      let release;
      const held = new Promise((done) => { release = done; });
      await context.route(address + 'sidethink.wasm', async (route) => { await held; await route.continue(); });
      const page = await context.newPage();
      await page.goto(address);
      await page.waitForFunction(() => Number(document.getElementById('loader-bar').getAttribute('aria-valuenow')) > 0, null, { timeout });
      const loader = await page.evaluate(() => {
        const shown = (id) => {
          const box = document.getElementById(id).getBoundingClientRect();
          return box.width > 0 && box.height > 0 && getComputedStyle(document.getElementById(id)).visibility === 'visible';
        };
        return { text: document.getElementById('loader').innerText.trim(), bar: shown('loader-bar'), fill: shown('loader-fill'), running: window.sidethinkTest.firstFrameAt() !== null };
      });
      assert.deepEqual(loader, { text: 'sidethink', bar: true, fill: true, running: false });
      const inked = await inkedShare(page, await page.screenshot());
      assert.ok(inked > 0.002, `the screen is blank before the game comes (${inked} of it inked)`);
      release();
      await (await playerOn(page)).sceneIs('Menu');
      assert.equal(await page.evaluate(() => document.getElementById('loader').hidden), true, 'the loader stayed over the game');
    } finally {
      await context.close();
    }
  }],

  ...['sidethink.wasm', 'sidethink.data', 'sidethink.js'].map((file) => [`${file} missing: the loader stays and says the game could not be loaded`, async () => {
    const context = await browser.newContext({ ...phone, serviceWorkers: 'block' });
    try {
      await context.route(address + file, (route) => route.fulfill({ status: 404, body: '' }));
      const page = await context.newPage();
      await page.goto(address);
      await page.waitForFunction(() => document.getElementById('loader-problem').textContent !== '', null, { timeout });
      assert.match(await page.evaluate(() => document.getElementById('loader').innerText), /sidethink\s+The game could not be loaded/);
    } finally {
      await context.close();
    }
  }]),

  ['on a slow link, at most the limit crosses the wire before the first frame, the screen is not blank early on, and nothing is sent again for the service worker', async () => {
    const visit = await visitOnSlowLink(browser, address, answers);
    const files = visit.beforeFirstFrame.map((entry) => `${entry.name} ${entry.bytes}`).join(', ');
    assert.ok(visit.bytesBeforeFirstFrame <= firstFrameLimit, `${visit.bytesBeforeFirstFrame} bytes before the first frame, more than ${firstFrameLimit}: ${files}`);
    for (const name of ['/', '/sidethink.wasm', '/sidethink.data', '/sidethink.js'])
      assert.ok(visit.beforeFirstFrame.some((entry) => entry.name === name && entry.bytes > 0), `${name} is not among what came before the first frame: ${files}`);
    assert.ok(visit.early.inked > 0.002, `the screen at ${visit.early.at.toFixed(0)} ms is blank`);
    assert.equal(visit.sentAgain, 0, 'sent again once the page had it: ' + JSON.stringify(answers));
    console.log(`web loading test: ${visit.bytesBeforeFirstFrame} bytes crossed the wire before the first frame (limit ${firstFrameLimit})`);
  }],
]);

await browser.close();
server.close();
report('web loading test', failures, 'the game\'s name and a loading bar before the game comes, gone once it draws, and a word on it when a file is missing; on a slow link the bytes before the first frame within the limit, the screen early on not blank, nothing sent again for the service worker');
