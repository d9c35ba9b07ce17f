// A tiny static server for the phone-browser build, on this machine only: it serves
// the files of one folder and nothing else, and fetches nothing. It answers as the
// site should be served anywhere: the build's brotli or gzip copy of a file when the
// browser takes it (FILE.br, FILE.gz beside FILE), with a validator, so a browser
// that has a file already is told in a few bytes that it is still current.
//   node scripts/serve-web.mjs FOLDER [PORT]
import { createServer } from 'node:http';
import { readFile, realpath, stat } from 'node:fs/promises';
import { createHash } from 'node:crypto';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};

// The copies the build writes, smallest first.
const encodings = [{ name: 'br', suffix: '.br' }, { name: 'gzip', suffix: '.gz' }];

// How much an Accept-Encoding header ("br;q=1.0, gzip;q=0.8, *;q=0.1") wants each
// coding: its weight, "*"'s for one not named, 0 for one it refuses.
function encodingWeights(header) {
  const weights = new Map();
  for (const part of (header || '').split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    const q = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
    const weight = q ? Number(q.slice(2)) : 1;
    weights.set(name, Number.isFinite(weight) ? weight : 0);
  }
  return (name) => (weights.has(name) ? weights.get(name) : weights.get('*') || 0);
}

// Whether `path` is in the folder once every link on the way is followed: a link
// in the folder that leads out of it names no file of the site.
async function inFolder(realRoot, path) {
  try {
    const real = await realpath(path);
    return real === realRoot || real.startsWith(realRoot + sep);
  } catch {
    return false;
  }
}

// A copy that is older than its file was left by an earlier build: never sent.
async function currentCopy(realRoot, file, suffix, original) {
  try {
    const copy = await stat(file + suffix);
    return copy.isFile() && copy.mtimeMs >= original.mtimeMs && (await inFolder(realRoot, file + suffix)) ? copy : null;
  } catch {
    return null;
  }
}

// Each answer's validator is a hash of the bytes sent, kept while the file is unchanged.
const validators = new Map();
function validatorOf(path, details, body) {
  const version = `${details.size} ${details.mtimeMs}`;
  const known = validators.get(path);
  if (known && known.version === version) return known.tag;
  const tag = '"' + createHash('sha256').update(body).digest('base64url').slice(0, 27) + '"';
  validators.set(path, { version, tag });
  return tag;
}

// True when the browser's copy is still current (If-None-Match, else If-Modified-Since).
function stillCurrent(request, validator, modified) {
  const tags = request.headers['if-none-match'];
  if (tags !== undefined)
    return tags.trim() === '*' || tags.split(',').some((tag) => tag.trim().replace(/^W\//, '') === validator);
  const since = Date.parse(request.headers['if-modified-since'] || '');
  return Number.isFinite(since) && Math.floor(modified.getTime() / 1000) * 1000 <= since;
}

async function answer(root, realRoot, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  } catch {
    response.writeHead(400).end();
    return;
  }
  const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
  if (path.includes('\0') || (file !== root && !file.startsWith(root + sep))) {
    response.writeHead(403).end();
    return;
  }
  let original;
  try {
    original = await stat(file);
  } catch {
    original = null;
  }
  if (!original || !original.isFile()) {
    response.writeHead(404).end();
    return;
  }
  if (!(await inFolder(realRoot, file))) {
    response.writeHead(403).end();
    return;
  }
  const weight = encodingWeights(request.headers['accept-encoding']);
  // The one the browser wants most, brotli before gzip when it wants both alike.
  const wanted = encodings.filter(({ name }) => weight(name) > 0).sort((a, b) => weight(b.name) - weight(a.name));
  let sent = { path: file, details: original, encoding: null };
  for (const { name, suffix } of wanted) {
    const copy = await currentCopy(realRoot, file, suffix, original);
    if (copy) {
      sent = { path: file + suffix, details: copy, encoding: name };
      break;
    }
  }
  const body = await readFile(sent.path);
  const validator = validatorOf(sent.path, sent.details, body);
  const headers = {
    'Content-Type': types[extname(file)] || 'application/octet-stream',
    // Asked again each time, and answered in a few bytes while unchanged: a new
    // build is seen at once, and the service worker keeps the game for offline play.
    'Cache-Control': 'no-cache',
    ETag: validator,
    'Last-Modified': original.mtime.toUTCString(),
    Vary: 'Accept-Encoding',
  };
  if (stillCurrent(request, validator, original.mtime)) {
    response.writeHead(304, headers).end();
    return;
  }
  if (sent.encoding) headers['Content-Encoding'] = sent.encoding;
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
}

export async function serve(folder, port = 0, host = '127.0.0.1') {
  const root = resolve(folder);
  const realRoot = await realpath(root);
  const server = createServer((request, response) => {
    answer(root, realRoot, request, response).catch((error) => {
      console.error(`serve-web: ${request.url}: ${error.message}`);
      if (!response.headersSent) response.writeHead(500);
      response.end();
    });
  });
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, host, () => done(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node scripts/serve-web.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const server = await serve(folder, Number(port || 8080));
  console.log(`sidethink is served at http://localhost:${server.address().port}/ (Ctrl+C stops it)`);
}
