// What a first visit downloads: every file of the built site, each compressed with
// Debian's brotli at quality 11, as a server would send it.
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';

// The whole first visit must fit in this many bytes, compressed.
export const firstVisitLimit = 400 * 1000;

export function firstVisitSizes(site) {
  const files = readdirSync(site).filter((name) => statSync(join(site, name)).isFile()).sort();
  const sizes = files.map((name) => {
    const raw = readFileSync(join(site, name));
    const compressed = execFileSync('brotli', ['-q', '11', '-c'], { input: raw, maxBuffer: 64 * 1024 * 1024 });
    return { name, raw: raw.length, compressed: compressed.length };
  });
  return { sizes, total: sizes.reduce((sum, file) => sum + file.compressed, 0) };
}

export function printSizes({ sizes, total }, out = console.log) {
  for (const file of sizes)
    out(`${file.name.padEnd(24)} ${String(file.raw).padStart(9)} bytes, ${String(file.compressed).padStart(8)} compressed`);
  out(`${'first visit'.padEnd(24)} ${''.padStart(9)}        ${String(total).padStart(8)} compressed (limit ${firstVisitLimit})`);
}
