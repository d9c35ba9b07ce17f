// The phone-browser build's first visit: what each file weighs, compressed as a
// server would send it, the time from navigation to the first drawn frame in
// headless chromium, on a phone's viewport (the median of a few fresh visits), and
// to the frame that first draws every emoji of the start screen from its drawing;
// with what those drawings add, and what the service worker fetches besides, in the
// background, to keep every drawing for offline play. Then a few fresh visits on a
// phone's slow link (1.6 Mbit/s, 150 ms): the time to the first frame, what crossed
// the wire before it, what the screen showed 300 ms in, and what was sent again for
// the service worker. Last, side by side with the floor (bench/web_floor.cpp, in the
// build's floor/ beside the site), in turns: the time to the first frame, where it
// went, and the renderer's memory, each round's ratio (bench/web_beside_floor.mjs,
// which also runs alone, and can take several builds into the same rounds).
//   node bench/web_first_visit.mjs [SITE_FOLDER] [ROUNDS]
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { drawingSizes, firstVisitSizes, printSizes } from '../tests/web/first-visit.mjs';
import { serve } from '../scripts/serve-web.mjs';
import { besideFloor, summarise } from './web_beside_floor.mjs';
import { countAnswers, earlyLookAt, slowLink, visitOnSlowLink } from '../tests/web/throttled-visit.mjs';

const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const { chromium } = require('playwright-core');
const site = process.argv[2] || new URL('../build/web/site', import.meta.url).pathname;
const visits = 5;
const slowVisits = 3;
const floorRounds = Number(process.argv[3] || 12);
// The build writes the floor's page beside the site.
const floorSite = join(dirname(resolve(site)), 'floor');

const server = await serve(site);
const answers = countAnswers(server);
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox', '--mute-audio'] });
const firstFrames = [];
const crispFrames = [];
let asked = [];
const slow = [];
try {
  for (let i = 0; i < visits; ++i) {
    // A fresh context each time: nothing kept, as on a first visit.
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const page = await context.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    const handle = await page.waitForFunction(() => window.sidethinkTest && window.sidethinkTest.firstFrameAt(), null, { timeout: 30000 });
    firstFrames.push(await handle.jsonValue());
    // Polled each frame: the first frame whose emoji all come from drawings.
    const crisp = await page.waitForFunction(() => {
      const report = window.Module.sidethinkEmoji.report();
      if (report.index === 'failed' || (report.index === 'ready' && report.drawings === 0)) return { at: null, files: report.files };
      return report.index === 'ready' && report.waiting.length === 0 && report.crisp.length > 0 && { at: performance.now(), files: report.files };
    }, null, { timeout: 30000, polling: 'raf' });
    const found = await crisp.jsonValue();
    if (found.at !== null) crispFrames.push(found.at);
    asked = found.files;
    await context.close();
  }
  for (let i = 0; i < slowVisits; ++i) slow.push(await visitOnSlowLink(browser, `http://127.0.0.1:${server.address().port}/`, answers));
} finally {
  await browser.close();
}
const floorServer = await serve(floorSite);
let beside;
try {
  beside = await besideFloor([{ name: 'game', url: `http://127.0.0.1:${server.address().port}/` }], `http://127.0.0.1:${floorServer.address().port}/`, floorRounds);
} finally {
  floorServer.close();
  server.close();
}

printSizes(firstVisitSizes(site, asked));
const drawings = drawingSizes(site);
console.log(`first visit without the start screen's drawings: ${firstVisitSizes(site).total} compressed`);
console.log(`the start screen's drawings: ${asked.length} files, counted above; every drawing and the index, which the service worker fetches in the background: ${drawings.sizes.length} files, ${drawings.total} bytes compressed`);
const median = (times) => times.slice().sort((a, b) => a - b)[Math.floor(times.length / 2)];
const list = (times) => times.map((t) => t.toFixed(0)).join(', ');
console.log(`navigation to first frame: median ${median(firstFrames).toFixed(0)} ms over ${visits} fresh visits (${list(firstFrames)} ms)`);
if (crispFrames.length)
  console.log(`navigation to the start screen drawn crisp: median ${median(crispFrames).toFixed(0)} ms over ${crispFrames.length} fresh visits (${list(crispFrames)} ms)`);
else
  console.log('no emoji drawings in this build: every emoji is drawn from the font');
const slowLine = `${slowLink.downloadThroughput * 8 / 1e6} Mbit/s, ${slowLink.latency} ms`;
console.log(`on a slow link (${slowLine}), navigation to first frame: median ${median(slow.map((v) => v.firstFrameAt)).toFixed(0)} ms over ${slow.length} fresh visits (${list(slow.map((v) => v.firstFrameAt))} ms)`);
console.log(`on a slow link, crossed the wire before the first frame: ${slow.map((v) => v.bytesBeforeFirstFrame).join(', ')} bytes`);
for (const visit of slow)
  console.log(`on a slow link, the screen ${visit.early.at.toFixed(0)} ms in (looked at from ${earlyLookAt} ms): ${(100 * visit.early.inked).toFixed(1)} % of it inked, ${visit.early.gameRunning ? 'the game' : 'the loader'}`);
console.log(`on a slow link, sent again for the service worker once the page had it: ${slow.map((v) => v.sentAgain).join(', ')} bytes`);
for (const line of summarise(beside)) console.log(line);
