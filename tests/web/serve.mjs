// The site as it ships, and the project's server as any static host should answer
// for it: the build's brotli and gzip copy beside every file, each the same bytes
// as its file; the copy the browser takes, sent as such; validators, and a browser's
// copy that is still current confirmed in a 304 with no body.
//   node tests/web/serve.mjs SITE_FOLDER
import { serve } from '../../scripts/serve-web.mjs';
import { report, runCases } from './phone.mjs';
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync, symlinkSync, utimesSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';

const [site] = process.argv.slice(2);

function filesUnder(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? filesUnder(path) : [path];
  });
}

// One request as a browser would make it, without the browser's own decoding.
function get(port, path, headers = {}, method = 'GET') {
  return new Promise((done, failed) => {
    const asked = request({ host: '127.0.0.1', port, path, method, headers }, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(parts) }));
    });
    asked.on('error', failed);
    asked.end();
  });
}
const unpacked = (answer) => {
  const coding = answer.headers['content-encoding'];
  return coding === 'br' ? brotliDecompressSync(answer.body) : coding === 'gzip' ? gunzipSync(answer.body) : answer.body;
};

// A small site of its own: a page with its two copies, and a file whose copies an
// earlier build left, older than it.
const fixture = mkdtempSync(join(tmpdir(), 'sidethink-serve-'));
const page = Buffer.from('<!doctype html><title>sidethink</title>' + ' the page'.repeat(200));
writeFileSync(join(fixture, 'index.html'), page);
writeFileSync(join(fixture, 'index.html.br'), brotliCompressSync(page));
writeFileSync(join(fixture, 'index.html.gz'), gzipSync(page));
const script = Buffer.from('console.log("a newer build");');
for (const suffix of ['.br', '.gz']) {
  writeFileSync(join(fixture, 'page.js' + suffix), suffix === '.br' ? brotliCompressSync('console.log("an older build");') : gzipSync('console.log("an older build");'));
  utimesSync(join(fixture, 'page.js' + suffix), new Date(2020, 0, 1), new Date(2020, 0, 1));
}
writeFileSync(join(fixture, 'page.js'), script);
// Links planted in the folder: one to a file out of it, and a brotli copy that
// leads out of it beside a file of the site's own.
const outside = mkdtempSync(join(tmpdir(), 'sidethink-outside-'));
writeFileSync(join(outside, 'secret.txt'), 'not the site\'s');
writeFileSync(join(outside, 'secret.txt.br'), brotliCompressSync('not the site\'s'));
symlinkSync(join(outside, 'secret.txt'), join(fixture, 'secret.txt'));
writeFileSync(join(fixture, 'style.txt'), 'the site\'s own');
symlinkSync(join(outside, 'secret.txt.br'), join(fixture, 'style.txt.br'));

const server = await serve(fixture);
const port = server.address().port;

const failures = await runCases([
  ['every file of the built site has a brotli and a gzip copy beside it, of the same bytes', () => {
    const files = filesUnder(site).filter((path) => !/\.(br|gz)$/.test(path));
    assert.ok(files.some((path) => path.endsWith('sidethink.wasm')), 'no game in ' + site);
    for (const path of files) {
      const original = readFileSync(path);
      assert.ok(brotliDecompressSync(readFileSync(path + '.br')).equals(original), relative(site, path) + '.br');
      assert.ok(gunzipSync(readFileSync(path + '.gz')).equals(original), relative(site, path) + '.gz');
    }
  }],

  ...[
    { accepts: 'gzip, deflate, br, zstd', sent: 'br' },
    { accepts: 'gzip, deflate', sent: 'gzip' },
    { accepts: 'br;q=0, gzip;q=0.5', sent: 'gzip' },
    { accepts: 'br;q=0.4, gzip;q=0.8', sent: 'gzip' },
    { accepts: '*', sent: 'br' },
    { accepts: 'identity', sent: undefined },
    { accepts: undefined, sent: undefined },
  ].map((c) => [`Accept-Encoding ${c.accepts}: the ${c.sent || 'plain'} file is sent, with its validators`, async () => {
    const answer = await get(port, '/', c.accepts === undefined ? {} : { 'Accept-Encoding': c.accepts });
    assert.equal(answer.status, 200);
    assert.equal(answer.headers['content-encoding'], c.sent);
    assert.equal(answer.headers['content-type'], 'text/html; charset=utf-8');
    assert.equal(answer.headers.vary, 'Accept-Encoding');
    assert.equal(Number(answer.headers['content-length']), answer.body.length);
    assert.ok(unpacked(answer).equals(page), 'not the page');
    assert.match(answer.headers.etag, /^"[^"]+"$/);
    assert.ok(answer.headers['last-modified']);
  }]),

  ['a browser\'s copy that is still current is confirmed in a 304 with no body, by either validator', async () => {
    const first = await get(port, '/', { 'Accept-Encoding': 'br' });
    for (const asked of [{ 'If-None-Match': first.headers.etag }, { 'If-None-Match': `"other", W/${first.headers.etag}` }, { 'If-Modified-Since': first.headers['last-modified'] }]) {
      const again = await get(port, '/', { 'Accept-Encoding': 'br', ...asked });
      assert.equal(again.status, 304, JSON.stringify(asked));
      assert.equal(again.body.length, 0);
      assert.equal(again.headers.etag, first.headers.etag);
    }
    // Another coding is another answer, with a validator of its own.
    const gzipped = await get(port, '/', { 'Accept-Encoding': 'gzip', 'If-None-Match': first.headers.etag });
    assert.equal(gzipped.status, 200);
    assert.notEqual(gzipped.headers.etag, first.headers.etag);
  }],

  ['a copy older than its file is never sent, and the validator changes with the file', async () => {
    const before = await get(port, '/page.js', { 'Accept-Encoding': 'br, gzip' });
    assert.equal(before.headers['content-encoding'], undefined);
    assert.ok(before.body.equals(script));
    writeFileSync(join(fixture, 'page.js'), 'console.log("a newer build still");');
    utimesSync(join(fixture, 'page.js'), new Date(), new Date(Date.now() + 5000));
    const after = await get(port, '/page.js', { 'If-None-Match': before.headers.etag });
    assert.equal(after.status, 200);
    assert.equal(after.body.toString(), 'console.log("a newer build still");');
  }],

  ['a copy that is a link out of the folder is never sent: the file itself is', async () => {
    const answer = await get(port, '/style.txt', { 'Accept-Encoding': 'br' });
    assert.equal(answer.status, 200);
    assert.equal(answer.headers['content-encoding'], undefined);
    assert.equal(answer.body.toString(), 'the site\'s own');
  }],

  ['HEAD answers the headers alone', async () => {
    const answer = await get(port, '/index.html', { 'Accept-Encoding': 'br' }, 'HEAD');
    assert.equal(answer.status, 200);
    assert.equal(answer.body.length, 0);
    assert.equal(answer.headers['content-encoding'], 'br');
  }],

  ...[
    { path: '/%E0%A4%A', status: 400, what: 'a path that is not UTF-8 percent-encoding' },
    { path: '/..%2f..%2f..%2fetc%2fpasswd', status: 403, what: 'a path out of the folder' },
    { path: '/secret.txt', status: 403, what: 'a link that leads out of the folder' },
    { path: '/missing.js', status: 404, what: 'a missing file' },
    { path: '/', method: 'POST', status: 405, what: 'a POST' },
  ].map((c) => [`${c.what} is refused (${c.status}), and the server answers on`, async () => {
    assert.equal((await get(port, c.path, {}, c.method || 'GET')).status, c.status);
    assert.equal((await get(port, '/')).status, 200);
  }]),
]);

server.close();
rmSync(fixture, { recursive: true, force: true });
rmSync(outside, { recursive: true, force: true });
report('web server test', failures, 'brotli and gzip copies of every file, sent by Accept-Encoding, validators and 304s, stale copies never sent, bad requests and links out of the folder refused');
