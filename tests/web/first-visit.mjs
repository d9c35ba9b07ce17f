// What a first visit downloads: every file of the built site's own folder, and the
// files in its subfolders that the page asks for while it shows the first screen
// (`asked`: the emoji drawings that screen shows, and their index), each compressed
// with Debian's brotli at quality 11, as a server would send it. The rest of the
// drawings come later, each when its emoji is first shown, or in the background
// when the service worker keeps them for offline play (drawingSizes).
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';

// The whole first visit must fit in this many bytes, compressed.
export const firstVisitLimit = 400 * 1000;

// The build's compressed copies of the files (FILE.br, FILE.gz) are the files as sent.
const isCompressedCopy = (name) => name.endsWith('.br') || name.endsWith('.gz');

export function firstVisitSizes(site, asked = []) {
  const files = readdirSync(site).filter((name) => !isCompressedCopy(name) && statSync(join(site, name)).isFile()).sort();
  return compressedSizes(site, files.concat(asked.filter((name) => !files.includes(name))));
}

// Every emoji drawing of the site and their index, as the service worker fetches them.
export function drawingSizes(site) {
  const folder = join(site, 'emoji');
  const files = readdirSync(folder).filter((name) => name.endsWith('.svg') || name === 'drawings.txt').sort();
  return compressedSizes(site, files.map((name) => 'emoji/' + name));
}

function compressedSizes(site, files) {
  const sizes = files.map((name) => {
    const raw = readFileSync(join(site, name));
    const compressed = execFileSync('brotli', ['-q', '11', '-c'], { input: raw, maxBuffer: 64 * 1024 * 1024 });
    return { name, raw: raw.length, compressed: compressed.length };
  });
  return { sizes, total: sizes.reduce((sum, file) => sum + file.compressed, 0) };
}

export function printSizes({ sizes, total }, out = console.log, what = `first visit`, limit = firstVisitLimit) {
  for (const file of sizes)
    out(`${file.name.padEnd(24)} ${String(file.raw).padStart(9)} bytes, ${String(file.compressed).padStart(8)} compressed`);
  out(`${what.padEnd(24)} ${''.padStart(9)}        ${String(total).padStart(8)} compressed${limit ? ` (limit ${limit})` : ''}`);
}
