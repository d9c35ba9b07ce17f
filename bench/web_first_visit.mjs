// The phone-browser build's first visit: what each file weighs, compressed as a
// server would send it, and the time from navigation to the first drawn frame in
// headless chromium, on a phone's viewport (the median of a few fresh visits).
//   node bench/web_first_visit.mjs [SITE_FOLDER]
import { createRequire } from 'node:module';
import { firstVisitSizes, printSizes } from '../tests/web/first-visit.mjs';
import { serve } from '../scripts/serve-web.mjs';

const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const { chromium } = require('playwright-core');
const site = process.argv[2] || new URL('../build/web/site', import.meta.url).pathname;
const visits = 5;

printSizes(firstVisitSizes(site));

const server = await serve(site);
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox', '--mute-audio'] });
const times = [];
try {
  for (let i = 0; i < visits; ++i) {
    // A fresh context each time: nothing kept, as on a first visit.
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const page = await context.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    const handle = await page.waitForFunction(() => window.sidethinkTest && window.sidethinkTest.firstFrameAt(), null, { timeout: 30000 });
    times.push(await handle.jsonValue());
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
times.sort((a, b) => a - b);
console.log(`navigation to first frame: median ${times[Math.floor(times.length / 2)].toFixed(0)} ms over ${visits} fresh visits (${times.map((t) => t.toFixed(0)).join(', ')} ms)`);
