// Fails when a first visit would download more than the limit, compressed.
//   node tests/web/size.mjs SITE_FOLDER
import { firstVisitLimit, firstVisitSizes, printSizes } from './first-visit.mjs';

const measured = firstVisitSizes(process.argv[2]);
if (!measured.sizes.some((file) => file.name.endsWith('.wasm'))) {
  console.error('web size test: no game in the site folder ' + process.argv[2]);
  process.exit(1);
}
if (measured.total > firstVisitLimit) {
  printSizes(measured, console.error);
  console.error(`web size test failed: a first visit downloads ${measured.total} bytes compressed, more than ${firstVisitLimit}`);
  process.exit(1);
}
console.log(`web size test passed: a first visit downloads ${measured.total} bytes compressed (limit ${firstVisitLimit})`);
