// The game's page and the floor's (bench/web_floor.cpp, a page that only draws one
// frame) visited in turns, each in a chromium started afresh, on a phone's viewport:
// the time from navigation to the first drawn frame, and what the page's renderer
// processes hold a moment after it: their private pages, summed (a page shared with
// other programs, such as the browser's own code, would count by how many others
// share it, which other chromiums on the machine change from one visit to the next). Each round
// visits both; the figures are each round's ratio, game over floor.
import { readFileSync, readdirSync } from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const { chromium } = require('playwright-core');

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Memory is read this long after the first frame: the work a first frame starts (the
// first emoji drawings, the service worker) has mostly settled by then.
export const settleMs = 1500;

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

// The renderer processes started by the browser `root`, and their private bytes, summed.
function rendererMemory(root) {
  const children = childrenOf();
  const renderers = [];
  const waiting = [root];
  while (waiting.length) {
    const pid = waiting.pop();
    for (const child of children.get(pid) || []) {
      waiting.push(child);
      try {
        if (readFileSync(`/proc/${child}/cmdline`, 'utf8').includes('--type=renderer')) renderers.push(child);
      } catch { /* gone already */ }
    }
  }
  let bytes = 0;
  for (const pid of renderers) {
    try {
      const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
      for (const kind of ['Private_Clean', 'Private_Dirty'])
        bytes += Number(new RegExp(`^${kind}:\\s+(\\d+) kB`, 'm').exec(rollup)[1]) * 1024;
    } catch { /* gone already */ }
  }
  return { bytes, processes: renderers.length };
}

// One fresh visit of `url`: its first frame (as `firstFrame` reads it on the page) and
// the renderers' memory `settleMs` later.
async function visit(url, firstFrame) {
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
    await page.waitForTimeout(settleMs);
    const memory = rendererMemory(server.process().pid);
    await browser.close();
    return { firstFrameAt, ...memory };
  } finally {
    await server.close();
  }
}

const gameFirstFrame = () => window.sidethinkTest && window.sidethinkTest.firstFrameAt();
const floorFirstFrame = () => window.floorFirstFrameAt;

export async function besideFloor(gameUrl, floorUrl, rounds) {
  const results = [];
  for (let i = 0; i < rounds; ++i) {
    // Turn about, so that neither always goes first on a machine whose load drifts.
    const round = {};
    const order = i % 2 === 0 ? ['game', 'floor'] : ['floor', 'game'];
    for (const which of order)
      round[which] = which === 'game' ? await visit(gameUrl, gameFirstFrame) : await visit(floorUrl, floorFirstFrame);
    results.push(round);
  }
  return results;
}

export function summarise(results) {
  const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const spread = (values) => `median ${median(values).toFixed(2)}x (${Math.min(...values).toFixed(2)}-${Math.max(...values).toFixed(2)})`;
  const mib = (bytes) => (bytes / 1048576).toFixed(1);
  const times = results.map((r) => r.game.firstFrameAt / r.floor.firstFrameAt);
  const memory = results.map((r) => r.game.bytes / r.floor.bytes);
  return [
    `beside the floor, ${results.length} rounds, navigation to first frame: game median ${median(results.map((r) => r.game.firstFrameAt)).toFixed(0)} ms, floor ${median(results.map((r) => r.floor.firstFrameAt)).toFixed(0)} ms; ratio ${spread(times)}`,
    `beside the floor, renderer memory ${settleMs} ms after the first frame: game median ${mib(median(results.map((r) => r.game.bytes)))} MiB, floor ${mib(median(results.map((r) => r.floor.bytes)))} MiB (${results[0].game.processes} and ${results[0].floor.processes} renderer processes); ratio ${spread(memory)}`,
  ];
}
