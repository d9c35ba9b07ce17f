// The game's page and the floor's (bench/web_floor.cpp, a page that only draws one
// frame) visited in turns, each in a chromium started afresh, on a phone's viewport:
// the time from navigation to the first drawn frame, where the game's went (the marks
// its page makes, hosts/web/page.js), and what the page's renderer holds once the
// first frame's work has settled, and again once the game's service worker has kept
// every file. Each round visits each page; the figures are each round's ratio, game
// over floor. Several builds of the game (this one and main's, each from its own
// site folder) can go in the same rounds, so that each meets the same load.
//   node bench/web_beside_floor.mjs ROUNDS SITE_FOLDER [SITE_FOLDER...]
// The floor is the one the build put beside the first site (floor/).
import { readFileSync, readdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const { chromium } = require('playwright-core');

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Memory is read from this long after the first frame, when the work a first frame
// starts (the start screen's emoji drawings) has settled: the median of a few
// readings a little apart, as one reading can catch a collection half done.
export const settleMs = 1500;
const readings = 5;
const readingGapMs = 100;

function childrenOf() {
  const children = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      // The parent's id follows the command's name, which sits in brackets and may hold spaces.
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(name));
    } catch { /* gone already */ }
  }
  return children;
}

// The memory of the renderer processes started by the browser `root`: their
// anonymous resident pages (and any swapped out), what the browser itself counts as
// a process's private footprint. Not the pages mapped from files (code, fonts),
// shared with other processes or dropped at will, nor the shared memory in which
// the canvas hands each new picture to the compositor: those 11 MiB pictures
// counted as the renderer's own or not by whether the compositor still had them
// mapped at the moment of reading, and moved the floor by 12 MiB from one visit to
// the next. Summed for the page (its frames and workers), and with the renderer of
// the browser's own interface (its omnibox's popup, a page headless chromium keeps
// in a process of its own whatever page is visited).
function rendererMemory(root) {
  const children = childrenOf();
  const memory = { page: 0, withBrowserUi: 0, processes: 0 };
  const waiting = [root];
  while (waiting.length) {
    const pid = waiting.pop();
    for (const child of children.get(pid) || []) {
      waiting.push(child);
      try {
        const command = readFileSync(`/proc/${child}/cmdline`, 'utf8');
        if (!command.includes('--type=renderer')) continue;
        const status = readFileSync(`/proc/${child}/status`, 'utf8');
        let bytes = 0;
        for (const kind of ['RssAnon', 'VmSwap'])
          bytes += Number((new RegExp(`^${kind}:\\s+(\\d+) kB`, 'm').exec(status) || [0, 0])[1]) * 1024;
        memory.withBrowserUi += bytes;
        if (command.includes('--top-chrome-webui')) continue;
        memory.page += bytes;
        ++memory.processes;
      } catch { /* gone already */ }
    }
  }
  return memory;
}

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function settledMemory(page, root) {
  const taken = [];
  for (let i = 0; i < readings; ++i) {
    if (i) await page.waitForTimeout(readingGapMs);
    taken.push(rendererMemory(root));
  }
  return { page: median(taken.map((m) => m.page)), withBrowserUi: median(taken.map((m) => m.withBrowserUi)), processes: taken[0].processes };
}

// One fresh visit of `url`: its first frame (as `firstFrame` reads it on the page),
// the page's marks, and the renderers' memory `settleMs` later; for a page with a
// service worker, the memory again once it has kept every file.
async function visit({ url, firstFrame, worker }) {
  // No spare renderer kept ready for a next page: only the page's own are counted.
  const server = await chromium.launchServer({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--mute-audio', '--disable-features=SpareRendererForSitePerProcess'],
  });
  try {
    const browser = await chromium.connect(server.wsEndpoint());
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await page.goto(url);
    const handle = await page.waitForFunction(firstFrame, null, { timeout: 30000 });
    const firstFrameAt = await handle.jsonValue();
    const marks = await page.evaluate(() => Object.fromEntries(performance.getEntriesByType('mark')
      .filter((mark) => mark.name.startsWith('sidethink: ')).map((mark) => [mark.name.slice('sidethink: '.length), mark.startTime])));
    await page.waitForTimeout(settleMs);
    const root = server.process().pid;
    const settled = await settledMemory(page, root);
    let kept = null;
    if (worker) {
      await page.evaluate(() => Promise.race([navigator.serviceWorker.ready,
        new Promise((ready, never) => setTimeout(() => never(new Error('the service worker never had every file')), 30000))]));
      await page.waitForTimeout(500);
      kept = await settledMemory(page, root);
    }
    await browser.close();
    return { firstFrameAt, marks, memory: settled, memoryWithWorker: kept || settled };
  } finally {
    await server.close();
  }
}

const gameFirstFrame = () => window.sidethinkTest && window.sidethinkTest.firstFrameAt();
const floorFirstFrame = () => window.floorFirstFrameAt;

// `games`: [{ name, url }], each visited once a round beside the floor, in an order
// that turns about, so that none always goes first on a machine whose load drifts.
export async function besideFloor(games, floorUrl, rounds) {
  const pages = [{ name: 'floor', url: floorUrl, firstFrame: floorFirstFrame, worker: false },
    ...games.map((game) => ({ ...game, firstFrame: gameFirstFrame, worker: true }))];
  const results = [];
  for (let i = 0; i < rounds; ++i) {
    const round = {};
    for (let k = 0; k < pages.length; ++k) {
      const visited = pages[(i + k) % pages.length];
      round[visited.name] = await visit(visited);
    }
    results.push(round);
  }
  return results;
}

export function summarise(results, names = ['game']) {
  const spread = (values) => `median ${median(values).toFixed(2)}x (${Math.min(...values).toFixed(2)}-${Math.max(...values).toFixed(2)})`;
  const mib = (bytes) => (bytes / 1048576).toFixed(1);
  const ms = (values) => median(values).toFixed(0);
  const lines = [];
  const floor = results.map((r) => r.floor);
  for (const name of names) {
    const game = results.map((r) => r[name]);
    const ratio = (of) => results.map((r) => of(r[name]) / of(r.floor));
    lines.push(`beside the floor, ${name}, ${results.length} rounds, navigation to first frame: ${ms(game.map((v) => v.firstFrameAt))} ms, floor ${ms(floor.map((v) => v.firstFrameAt))} ms; ratio ${spread(ratio((v) => v.firstFrameAt))}`);
    const phases = Object.keys(game[0].marks).map((mark) => `${mark} ${ms(game.map((v) => v.marks[mark]))}`);
    lines.push(`  ${name}'s page, median ms from navigation: ${phases.join(', ')}, first frame ${ms(game.map((v) => v.firstFrameAt))}`);
    lines.push(`  renderer memory ${settleMs} ms after the first frame, the page's own (${game[0].memory.processes} and ${floor[0].memory.processes} processes): ${mib(median(game.map((v) => v.memory.page)))} MiB, floor ${mib(median(floor.map((v) => v.memory.page)))} MiB; ratio ${spread(ratio((v) => v.memory.page))}`);
    lines.push(`  the same with the browser's own interface's renderer: ${mib(median(game.map((v) => v.memory.withBrowserUi)))} MiB, floor ${mib(median(floor.map((v) => v.memory.withBrowserUi)))} MiB; ratio ${spread(ratio((v) => v.memory.withBrowserUi))}`);
    lines.push(`  the page's own once its service worker has kept every file: ${mib(median(game.map((v) => v.memoryWithWorker.page)))} MiB; ratio ${spread(ratio((v) => v.memoryWithWorker.page))}, with the browser's interface ${spread(ratio((v) => v.memoryWithWorker.withBrowserUi))}`);
  }
  return lines;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [rounds, ...sites] = process.argv.slice(2);
  if (!Number(rounds) || !sites.length) {
    console.error('usage: node bench/web_beside_floor.mjs ROUNDS SITE_FOLDER [SITE_FOLDER...]');
    process.exit(2);
  }
  const { serve } = await import('../scripts/serve-web.mjs');
  const servers = await Promise.all([join(dirname(resolve(sites[0])), 'floor'), ...sites].map((folder) => serve(folder)));
  const address = (server) => `http://127.0.0.1:${server.address().port}/`;
  // Each build by its folder's path, as given.
  const games = sites.map((site, i) => ({ name: sites.length > 1 ? site : 'game', url: address(servers[i + 1]) }));
  try {
    const results = await besideFloor(games, address(servers[0]), Number(rounds));
    for (const line of summarise(results, games.map((g) => g.name))) console.log(line);
  } finally {
    for (const server of servers) server.close();
  }
}
