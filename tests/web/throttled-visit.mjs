// A phone's first visit on a slow link, as the browser test and the benchmark make
// it: a fresh phone in headless chromium on 1.6 Mbit/s with 150 ms latency (chromium's
// own network emulation), through the project's server. What it finds: the bytes
// that crossed the wire for what the page asked for before its first frame, when
// that frame came, what the screen showed early on, and what the server sent a
// second time once the service worker had kept the game.
import { phone, timeout } from './phone.mjs';

export const slowLink = { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 };
// The screen's early look is taken this long after the navigation starts.
export const earlyLookAt = 300;

// Counts what the server sends: each answer's path, status and body bytes, in order.
export function countAnswers(server) {
  const answers = [];
  server.on('request', (request, response) => {
    response.on('finish', () => answers.push({
      path: new URL(request.url, 'http://localhost').pathname,
      status: response.statusCode,
      bytes: Number(response.getHeader('Content-Length') || 0),
    }));
  });
  return answers;
}

// The bytes of answers (200) to paths that had been answered already.
export function bytesSentAgain(answers) {
  const seen = new Set();
  let again = 0;
  for (const answer of answers) {
    if (answer.status === 200 && seen.has(answer.path)) again += answer.bytes;
    if (answer.status === 200) seen.add(answer.path);
  }
  return again;
}

// The share of a screenshot's pixels that differ from its top-left pixel: 0 for a
// blank screen. Worked out by the page itself, which reads PNG.
export function inkedShare(page, png) {
  return page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const picture = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(picture.width, picture.height);
    const context = canvas.getContext('2d');
    context.drawImage(picture, 0, 0);
    const data = context.getImageData(0, 0, picture.width, picture.height).data;
    let inked = 0;
    for (let i = 0; i < data.length; i += 4)
      if (Math.abs(data[i] - data[0]) + Math.abs(data[i + 1] - data[1]) + Math.abs(data[i + 2] - data[2]) > 30) ++inked;
    return inked / (data.length / 4);
  }, png.toString('base64'));
}

// One fresh visit on the slow link; `answers` is the server's count (countAnswers),
// emptied first.
export async function visitOnSlowLink(browser, address, answers) {
  answers.length = 0;
  const context = await browser.newContext(phone);
  try {
    const page = await context.newPage();
    const network = await context.newCDPSession(page);
    await network.send('Network.enable');
    await network.send('Network.emulateNetworkConditions', { offline: false, ...slowLink });
    await page.goto(address, { waitUntil: 'commit' });
    await page.waitForFunction((at) => performance.now() >= at, earlyLookAt, { timeout, polling: 10 });
    const early = { at: await page.evaluate(() => performance.now()), png: await page.screenshot() };
    early.gameRunning = await page.evaluate(() => Boolean(window.sidethinkTest && window.sidethinkTest.firstFrameAt()));
    const firstFrameAt = await (await page.waitForFunction(() => window.sidethinkTest && window.sidethinkTest.firstFrameAt(), null, { timeout: 60000 })).jsonValue();
    // Everything asked for before the first frame, whole, headers and all, as it crossed the wire.
    const beforeFirstFrame = await page.evaluate((until) => performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
      .filter((entry) => entry.startTime < until)
      .map((entry) => ({ name: new URL(entry.name).pathname, bytes: entry.transferSize })), firstFrameAt);
    const shownEarly = await inkedShare(page, early.png);
    // The worker is ready once it has kept every file: what it asked for again is answered by then.
    await page.evaluate(() => navigator.serviceWorker.ready);
    return {
      firstFrameAt,
      beforeFirstFrame,
      bytesBeforeFirstFrame: beforeFirstFrame.reduce((sum, entry) => sum + entry.bytes, 0),
      early: { at: early.at, inked: shownEarly, gameRunning: early.gameRunning },
      sentAgain: bytesSentAgain(answers),
    };
  } finally {
    await context.close();
  }
}
