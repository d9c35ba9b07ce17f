// Plays the phone-browser build in the system's headless chromium, as a phone
// would: a portrait viewport at pixel ratio 3, with touch. Real taps and drags go
// through the page's canvas to the game's own hit-testing; where to tap comes from
// the game's objects (the page's test look-ups in hosts/web/page.js).
//   node tests/web/play.mjs SITE_FOLDER [SCREENSHOT.png]
import { serve } from '../../scripts/serve-web.mjs';
import { firstVisitLimit, firstVisitSizes } from './first-visit.mjs';
import { launchBrowser, phone, playerOn, report, timeout } from './phone.mjs';
import assert from 'node:assert/strict';

const [site, screenshot] = process.argv.slice(2);
// The settings screen's Instagram button leads here (ads/settings.cpp); the test
// answers it itself, so nothing leaves the machine.
const instagramPage = 'https://www.instagram.com/sidethink.puzzles/?hl=en';
const standardGravity = 9.80665;

// The tests' look-ups of the canvas's pixels, added to each page: how many in a
// square about a point (CSS pixels) differ from what they were when `remember` was
// last called for it; a digest of a rectangle; how sharp its edges are.
const pixelLookUps = () => {
  const square = (x, y, half) => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    const scale = canvas.width / box.width;
    const side = Math.round(2 * half * scale);
    return canvas.getContext('2d').getImageData(Math.round((x - half - box.left) * scale), Math.round((y - half - box.top) * scale), side, side).data;
  };
  // The canvas's pixels under a rectangle of page pixels (a look-up's rect).
  const region = (rect) => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    const scale = canvas.width / box.width;
    const x = Math.round((rect.x - box.left) * scale), y = Math.round((rect.y - box.top) * scale);
    const width = Math.round(rect.width * scale), height = Math.round(rect.height * scale);
    return { width, height, data: canvas.getContext('2d').getImageData(x, y, width, height).data };
  };
  window.sidethinkPixels = {
    // A digest of what the rectangle shows, to tell two pictures apart or alike.
    digest(rect) {
      const { data } = region(rect);
      let hash = 2166136261;
      for (let i = 0; i < data.length; ++i) if (i % 4 !== 3) hash = Math.imul(hash ^ data[i], 16777619) >>> 0;
      return hash;
    },
    // How sharp the edges of a picture on a plain backdrop are: its ink is how far
    // a pixel is from the backdrop (the rectangle's corner), and the measure is the
    // mean of the steepest ink steps from one pixel to the next, as many as the
    // rectangle's outline has pixels (a sharp edge steps in one pixel, a soft one
    // over several). Also where the ink is: its first and last rows and columns.
    edges(rect) {
      const { width, height, data } = region(rect);
      const ink = (x, y) => {
        const i = 4 * (y * width + x);
        return Math.max(Math.abs(data[i] - data[0]), Math.abs(data[i + 1] - data[1]), Math.abs(data[i + 2] - data[2]));
      };
      const steps = [];
      const inked = { top: height, bottom: -1, left: width, right: -1 };
      for (let y = 0; y + 1 < height; ++y)
        for (let x = 0; x + 1 < width; ++x) {
          const here = ink(x, y);
          steps.push(Math.hypot(ink(x + 1, y) - here, ink(x, y + 1) - here));
          if (here > 96) {
            inked.top = Math.min(inked.top, y); inked.bottom = Math.max(inked.bottom, y);
            inked.left = Math.min(inked.left, x); inked.right = Math.max(inked.right, x);
          }
        }
      steps.sort((a, b) => b - a);
      const outline = 2 * (width + height);
      return { steepest: steps.slice(0, outline).reduce((sum, step) => sum + step, 0) / outline, inked, side: width };
    },
    remembered: null,
    remember(x, y, half) { this.remembered = square(x, y, half); },
    changed(x, y, half) {
      const now = square(x, y, half);
      let count = 0;
      for (let i = 0; i < now.length; i += 4)
        if (Math.abs(now[i] - this.remembered[i]) + Math.abs(now[i + 1] - this.remembered[i + 1]) + Math.abs(now[i + 2] - this.remembered[i + 2]) > 24) ++count;
      return count;
    },
  };
};

const server = await serve(site);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchBrowser();
const failures = [];
let step = 'loading';
let page = null;

try {
  const context = await browser.newContext(phone);
  await context.route('https://www.instagram.com/**', (route) => route.fulfill({ contentType: 'text/html', body: '<title>followed</title>' }));
  // What a phone's browser would do: note each new tab the page opens, and answer
  // the accelerometer's permission, as a phone that asks for one does once the
  // player allows it. Each is noted with whether a player's tap had just happened,
  // as both need one on a phone.
  await context.addInitScript(() => {
    window.sidethinkNoted = { opened: [], motionAsked: [] };
    const open = window.open;
    window.open = function (url, target) {
      window.sidethinkNoted.opened.push({ url: String(url), target: target, byTap: navigator.userActivation.isActive });
      return open.apply(window, arguments);
    };
    if (window.DeviceMotionEvent)
      window.DeviceMotionEvent.requestPermission = function () {
        window.sidethinkNoted.motionAsked.push({ byTap: navigator.userActivation.isActive });
        return Promise.resolve('granted');
      };
  });
  await context.addInitScript(pixelLookUps);
  page = await context.newPage();
  const problems = [];
  page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
  page.on('pageerror', (error) => problems.push(String(error)));
  const { touch, sceneIs, centreOf, tap, tapUntilScene, closeAnyAdvert } = await playerOn(page);

  const drag = async (from, to) => {
    const start = await centreOf(from);
    const end = await centreOf(to);
    await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [start] });
    for (let i = 1; i <= 12; ++i) {
      await page.waitForTimeout(30);
      const t = i / 12;
      await touch.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: start.x + (end.x - start.x) * t, y: start.y + (end.y - start.y) * t }] });
    }
    await page.waitForTimeout(60);
    await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  };
  const storedPreference = (key) => page.evaluate((name) => {
    const text = window.localStorage.getItem('sidethink.preferences');
    return text ? (JSON.parse(text).values[name] ?? 0) : 0;
  }, key);
  const storedPreferenceIs = (key, wanted) => page.waitForFunction(([name, value]) => {
    const text = window.localStorage.getItem('sidethink.preferences');
    return text !== null && JSON.parse(text).values[name] === value;
  }, [key, wanted], { timeout });
  // Kept as the game keeps them, so the next load starts from there.
  const storePreferences = (values) => page.evaluate((changed) => {
    const stored = JSON.parse(window.localStorage.getItem('sidethink.preferences'));
    Object.assign(stored.values, changed);
    window.localStorage.setItem('sidethink.preferences', JSON.stringify(stored));
  }, values);
  const musicRunning = () => page.waitForFunction(() => window.Module.sidethinkSound && window.Module.sidethinkSound.audio.state === 'running', null, { timeout });
  const musicGainIs = (wanted) => page.waitForFunction((value) => window.Module.sidethinkSound && window.Module.sidethinkSound.gain.gain.value === value, wanted, { timeout });
  // A phone's accelerometer reports about sixty times a second, in m/s², the push
  // that holds the phone up: lying face up that is 9.8 up out of the screen. The page
  // keeps sending the latest reading, as the phone would; `hold` sends a new one at
  // once and waits until the game has drawn a few frames with it.
  const startMotion = () => page.evaluate((gravity) => {
    window.sidethinkMotion = {
      reading: { x: 0, y: 0, z: gravity },
      send() { window.dispatchEvent(new DeviceMotionEvent('devicemotion', { accelerationIncludingGravity: this.reading, interval: 16 })); },
    };
    setInterval(() => window.sidethinkMotion.send(), 16);
  }, standardGravity);
  // Waits until the game has drawn that many more frames.
  const framesPass = async (frames) => {
    const from = await page.evaluate(() => window.sidethinkTest.framesDrawn());
    await page.waitForFunction((until) => window.sidethinkTest.framesDrawn() >= until, from + frames, { timeout });
  };
  const hold = async (reading, frames) => {
    const from = await page.evaluate((next) => {
      window.sidethinkMotion.reading = next;
      window.sidethinkMotion.send();
      return window.sidethinkTest.framesDrawn();
    }, reading);
    await page.waitForFunction((until) => window.sidethinkTest.framesDrawn() >= until, from + frames, { timeout });
  };

  step = 'the start screen';
  await page.goto(address);
  await sceneIs('Menu');

  // The emoji drawings: which emoji the page's last frame drew from them and which
  // from the font (hosts/web/page_emoji.js).
  const emojiReport = (on) => on.evaluate(() => window.Module.sidethinkEmoji.report());
  const emojiSettle = (on) => on.waitForFunction(() => {
    const report = window.Module.sidethinkEmoji.report();
    return (report.index === 'ready' || report.index === 'failed') && report.waiting.length === 0 && report.crisp.length + report.font.length > 0;
  }, null, { timeout });
  const logo = await centreOf('Logo').then(() => page.evaluate(() => window.sidethinkTest.rect('Logo')));
  step = 'the start screen\'s emoji are drawn from their drawings once they come, and only theirs are fetched';
  await emojiSettle(page);
  const shown = await emojiReport(page);
  const crispEmoji = shown.drawings > 0;
  if (crispEmoji) {
    assert.deepEqual(shown.font, [], 'drawn from the font: ' + shown.font);
    assert.ok(shown.crisp.includes('🤔'), 'the logo is not drawn from its drawing: ' + JSON.stringify(shown));
    assert.equal(shown.files.length, 1 + shown.crisp.length, 'the page fetched more than the start screen shows: ' + shown.files);
  } else {
    console.log('web test: the build has no emoji drawings (no emoji package); every emoji is drawn from the font');
  }
  step = 'a first visit, with the start screen\'s drawings, downloads at most the limit';
  const firstVisit = firstVisitSizes(site, shown.files);
  assert.ok(firstVisit.total <= firstVisitLimit, `a first visit downloads ${firstVisit.total} bytes compressed, more than ${firstVisitLimit}`);
  console.log(`web test: a first visit, with the ${shown.files.length} files of the start screen's drawings, downloads ${firstVisit.total} bytes compressed`);

  // The start screen once more, in a page of its own with its drawings' files served
  // as `routes` says (path -> what to answer), and no service worker, which would
  // answer from what it keeps: the logo's picture once the page is done with it.
  const startScreenWith = async (routes) => {
    const other = await browser.newContext({ ...phone, serviceWorkers: 'block' });
    try {
      await other.addInitScript(pixelLookUps);
      for (const [path, answer] of Object.entries(routes)) await other.route(address + path, answer);
      const otherPage = await other.newPage();
      const errors = [];
      otherPage.on('pageerror', (error) => errors.push(String(error)));
      await otherPage.goto(address);
      await otherPage.waitForFunction(() => window.sidethinkTest && window.sidethinkTest.scene() === 'Menu', null, { timeout });
      await emojiSettle(otherPage);
      await otherPage.waitForTimeout(100);
      const picture = await otherPage.evaluate((rect) => ({ digest: window.sidethinkPixels.digest(rect), edges: window.sidethinkPixels.edges(rect) }), logo);
      assert.deepEqual(errors, [], 'the page failed');
      return { ...picture, report: await emojiReport(otherPage) };
    } finally {
      await other.close();
    }
  };
  if (crispEmoji) {
    const thinking = 'emoji/1f914.svg';
    const index = (await page.evaluate(() => fetch('emoji/drawings.txt').then((response) => response.text())));
    const answer = (status, body) => (route) => route.fulfill({ status, contentType: 'image/svg+xml', body });
    step = 'with no drawings at all, every emoji is drawn from the font';
    const fromFont = await startScreenWith({ 'emoji/drawings.txt': (route) => route.fulfill({ contentType: 'text/plain', body: '' }) });
    assert.deepEqual(fromFont.report.crisp, []);
    assert.ok(fromFont.report.font.includes('🤔'));

    step = 'the logo, 340 pixels of the screen, has sharper edges from its drawing than the font\'s picture scaled up, in the same place';
    const crisp = await page.evaluate((rect) => ({ digest: window.sidethinkPixels.digest(rect), edges: window.sidethinkPixels.edges(rect) }), logo);
    const soft = fromFont.edges, sharp = crisp.edges;
    console.log(`web test: the logo's steepest edges, font ${soft.steepest.toFixed(1)}, drawing ${sharp.steepest.toFixed(1)}`);
    assert.ok(sharp.steepest > 1.3 * soft.steepest, `edges from the font ${soft.steepest}, from the drawing ${sharp.steepest}`);
    for (const side of ['top', 'bottom', 'left', 'right'])
      assert.ok(Math.abs(sharp.inked[side] - soft.inked[side]) <= 0.03 * soft.side, `the drawing's ink moved at the ${side}: ${JSON.stringify(soft.inked)} from the font, ${JSON.stringify(sharp.inked)} from the drawing`);

    const cases = [
      { what: 'no drawing of it in the index', routes: { 'emoji/drawings.txt': (route) => route.fulfill({ contentType: 'text/plain', body: index.split('\n').filter((line) => !line.endsWith(' 🤔')).join('\n') }) } },
      { what: 'its drawing missing', routes: { [thinking]: answer(404, '') } },
      { what: 'a drawing that is no SVG', routes: { [thinking]: answer(200, 'this is not a picture') } },
      { what: 'a drawing cut short', routes: { [thinking]: answer(200, '<svg viewBox="0 0 128 128" xmlns="http://www.w3.org/2000/svg"><path d="M0 0') } },
    ];
    for (const c of cases) {
      step = `the logo with ${c.what} is the font's picture, and the other emoji are still drawn from their drawings`;
      const shownThen = await startScreenWith(c.routes);
      assert.ok(shownThen.report.font.includes('🤔') && !shownThen.report.crisp.includes('🤔'), JSON.stringify(shownThen.report));
      assert.ok(shownThen.report.crisp.includes('⭐'), JSON.stringify(shownThen.report));
      assert.equal(shownThen.digest, fromFont.digest, 'the logo differs from the font\'s picture');
      assert.notEqual(crisp.digest, fromFont.digest);
    }
  }

  step = 'level 1, solved by tapping the ant';
  await tap('Play');
  await sceneIs('Level 1');
  step = 'the music starts with the first tap';
  await musicRunning();
  step = 'the page keeps the four composed sound effects, each under a second';
  await page.waitForFunction(() => (window.Module.sidethinkSound.effects || []).filter(Boolean).length === 4, null, { timeout });
  const effectSeconds = await page.evaluate(() => (window.Module.sidethinkSound.effects || []).map((buffer) => buffer.duration));
  assert.equal(effectSeconds.length, 4, 'four sound effects: ' + effectSeconds);
  assert.ok(effectSeconds.every((seconds) => seconds > 0.05 && seconds < 1), 'their lengths: ' + effectSeconds);
  step = 'level 1, solved by tapping the ant';
  await closeAnyAdvert();
  await tap('Ant');
  await sceneIs('Next Level');
  assert.equal(await storedPreference('LastLevel'), 2, 'the progress reached the browser storage');
  await tapUntilScene('Continue', 'Level 2');
  // Once the start screen's picture has faded out over the level.
  await framesPass(30);
  if (screenshot) await page.screenshot({ path: screenshot, scale: 'css' });

  step = 'a tap on nothing (the question, a label) shows a ripple there, which fades away';
  const question = await centreOf('Question');
  // Remembered once nothing moves there: the between-levels screen's confetti falls
  // over the whole screen for a while after the level opens.
  for (const until = Date.now() + timeout; ;) {
    await page.evaluate((at) => window.sidethinkPixels.remember(at.x, at.y, 25), question);
    await framesPass(12);
    if (await page.evaluate((at) => window.sidethinkPixels.changed(at.x, at.y, 25), question) === 0) break;
    assert.ok(Date.now() < until, 'the screen about the question never stood still');
  }
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [question] });
  await page.waitForFunction((at) => window.sidethinkPixels.changed(at.x, at.y, 25) > 40, question, { timeout, polling: 'raf' });
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForFunction((at) => window.sidethinkPixels.changed(at.x, at.y, 25) === 0, question, { timeout, polling: 'raf' });
  assert.equal(await page.evaluate(() => window.sidethinkTest.scene()), 'Level 2', 'the tap on nothing changed the scene');

  step = 'a still screen is left as it is: the game runs its frames, and draws none of them';
  for (const until = Date.now() + timeout; ;) {
    const painted = await page.evaluate(() => window.sidethinkTest.framesPainted());
    await framesPass(20);
    if (await page.evaluate(() => window.sidethinkTest.framesPainted()) === painted) break;
    assert.ok(Date.now() < until, 'the level\'s screen was drawn again and again while nothing on it moved');
  }

  step = 'a reload keeps the progress, and a mouse click plays as a tap does';
  await page.reload();
  await sceneIs('Menu');
  const play = await centreOf('Play');
  await page.mouse.click(play.x, play.y, { delay: 80 });
  await sceneIs('Level 2');

  step = 'level 2, solved by dragging the balloon down to the couple';
  await drag('Speck', 'Couple');
  await sceneIs('Next Level');
  assert.equal(await storedPreference('LastLevel'), 3);

  step = 'a hidden tab draws nothing';
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const hiddenAt = await page.evaluate(() => window.sidethinkTest.framesDrawn());
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => window.sidethinkTest.framesDrawn()), hiddenAt, 'frames were drawn in a hidden tab');
  await page.evaluate(() => delete document.hidden);
  await page.waitForFunction((before) => window.sidethinkTest.framesDrawn() > before, hiddenAt, { timeout });

  step = 'offline after the first visit';
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  await sceneIs('Menu');
  step = 'offline, the service worker has kept every emoji drawing, and the start screen is drawn from them';
  if (crispEmoji) {
    await page.waitForFunction((count) => caches.keys().then((names) => Promise.all(names.map((name) => caches.open(name).then((cache) => cache.keys()))))
      .then((kept) => kept.flat().filter((request) => new URL(request.url).pathname.startsWith('/emoji/')).length === count), shown.drawings + 1, { timeout });
    await emojiSettle(page);
    const offline = await emojiReport(page);
    assert.deepEqual(offline.font, [], 'drawn from the font offline: ' + offline.font);
  }
  await context.setOffline(false);

  step = 'an unreadable stored value starts fresh and is kept aside';
  const unreadable = '{"format": 1, "values": {"LastLevel": "three"}}';
  await page.evaluate((text) => window.localStorage.setItem('sidethink.preferences', text), unreadable);
  await page.reload();
  await sceneIs('Menu');
  assert.equal(await page.evaluate(() => window.localStorage.getItem('sidethink.preferences.unreadable')), unreadable);
  assert.ok(Number.isInteger(await storedPreference('LastLevel')), 'the store was written again, without the value it could not read');
  await tap('Play');
  await sceneIs('Level 1');

  step = 'the settings screen mutes and unmutes the music';
  await page.reload();
  await sceneIs('Menu');
  await tap('Settings');
  await sceneIs('Settings');
  await musicRunning();
  await musicGainIs(1);
  await tap('Mute');
  await musicGainIs(0);
  await tap('Unmute');
  await musicGainIs(1);

  step = 'the settings screen\'s Instagram button opens the game\'s page in a new tab, for 25 points';
  const pointsBefore = await storedPreference('points');
  assert.equal(await storedPreference('insta'), 0, 'the Instagram reward starts untaken');
  const newTab = context.waitForEvent('page', { timeout });
  await tap('Instagram');
  const followed = await newTab;
  await followed.waitForURL(instagramPage, { timeout });
  assert.equal(await followed.evaluate(() => window.opener), null, 'the new tab can reach back into the game');
  await followed.close();
  assert.deepEqual(await page.evaluate(() => window.sidethinkNoted.opened), [{ url: instagramPage, target: '_blank', byTap: true }]);
  await storedPreferenceIs('insta', 1);
  assert.equal(await storedPreference('points'), pointsBefore + 25);
  await sceneIs('Settings');

  step = 'level 27, solved by shaking the phone';
  await storePreferences({ LastLevel: 27, enteredBefore: 1 });
  await page.reload();
  await sceneIs('Menu');
  await tap('Play');
  await sceneIs('Level 27');
  await closeAnyAdvert();
  await page.waitForFunction(() => window.sidethinkNoted.motionAsked.length > 0, null, { timeout });
  assert.deepEqual(await page.evaluate(() => window.sidethinkNoted.motionAsked), [{ byTap: true }], 'the accelerometer was asked for once, on the first tap');
  await startMotion();
  await hold({ x: 0, y: 0, z: standardGravity }, 30);
  assert.equal(await page.evaluate(() => window.sidethinkTest.scene()), 'Level 27', 'a phone lying still threw the dice');
  await hold({ x: 3 * standardGravity, y: 0, z: standardGravity }, 1);
  await hold({ x: 0, y: 0, z: standardGravity }, 1);
  await sceneIs('Next Level');
  assert.equal(await storedPreference('LastLevel'), 28);

  // A computer's browser has no accelerometer: the keyboard's S shakes, as on the desktop.
  step = 'level 27, solved by the keyboard\'s S';
  await storePreferences({ LastLevel: 27 });
  await page.reload();
  await sceneIs('Menu');
  await tap('Play');
  await sceneIs('Level 27');
  await closeAnyAdvert();
  await framesPass(30);
  assert.equal(await page.evaluate(() => window.sidethinkTest.scene()), 'Level 27', 'the dice were thrown before S was pressed');
  await page.keyboard.press('s');
  await sceneIs('Next Level');
  assert.equal(await storedPreference('LastLevel'), 28);

  step = 'no console errors';
  assert.deepEqual(problems, [], 'the page wrote errors to its console');
} catch (error) {
  const shown = page && await page.evaluate(() => window.sidethinkTest && window.sidethinkTest.scene()).catch(() => null);
  failures.push(`${step}: ${error.message} (the scene shown: ${shown})`);
} finally {
  await browser.close();
  server.close();
}

report('web test', failures, 'start screen, its emoji drawn crisp from their drawings (the font where a drawing is missing or broken), music after the first tap, level 1 by a tap, progress kept across a reload, a mouse click, a ripple on a tap on nothing, a still screen left undrawn, level 2 by a touch drag, nothing drawn while hidden, offline with the drawings kept, an unreadable store kept aside, mute and unmute from the settings, the Instagram page in a new tab for 25 points, level 27 by a shake and by the keyboard\'s S');
