// Plays the phone-browser build as a player who cannot see the screen: on a phone's
// viewport in headless chromium, with nothing but the page's accessibility tree.
// Buttons are found by their role and name, as a screen reader finds them, and
// pressed from the keyboard, as a keyboard or a switch does (a screen reader's
// press is the same click on the same button); what the screen says (the question,
// the choices, "Solved") is read from the tree. No coordinates, and no look at the
// game's objects, but to check that the buttons lie over their pictures. Then every
// scene, and the boxes that open over them, is walked for a control without a name
// in chromium's own accessibility tree.
//   node tests/web/access.mjs SITE_FOLDER
import { serve } from '../../scripts/serve-web.mjs';
import { launchBrowser, phone, report, runCases, timeout } from './phone.mjs';
import assert from 'node:assert/strict';

const [site] = process.argv.slice(2);
const server = await serve(site);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchBrowser();
const context = await browser.newContext({ ...phone, serviceWorkers: 'block' });
const page = await context.newPage();
const problems = [];
page.on('pageerror', (error) => problems.push(String(error)));
page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });

// What a screen reader finds on the page.
const button = (name) => page.getByRole('button', { name, exact: true });
const heading = (name) => page.getByRole('heading', { level: 1, name, exact: true });
const said = page.getByRole('log', { name: 'What changed' });
const screenText = () => page.getByRole('main').ariaSnapshot();
const press = (name) => button(name).press('Enter');

// Chromium's accessibility tree itself, and the name of what has the focus there.
const tree = await page.context().newCDPSession(page);
async function focusedName() {
  const { nodes } = await tree.send('Accessibility.getFullAXTree');
  // The page itself is focused too, round whatever has the focus within it.
  const focused = nodes.filter((node) => node.role?.value !== 'RootWebArea' && node.properties?.some((property) => property.name === 'focused' && property.value.value));
  return focused.at(-1)?.name?.value ?? '';
}

// Waits until `check` (which may throw) holds, as a player waits for the screen.
async function until(what, check) {
  const end = Date.now() + timeout;
  for (let last; ;) {
    try {
      if (await check()) return;
    } catch (error) {
      last = error;
    }
    if (Date.now() > end) throw new Error(`${what} never came${last ? ': ' + last.message : ''}\n${await screenText()}`);
    await page.waitForTimeout(50);
  }
}
const shows = (name) => until(`the screen "${name}"`, () => heading(name).isVisible());
const hears = (line) => until(`"${line}" in the live region`, async () => (await said.ariaSnapshot()).includes(`- paragraph: ${line}`));
const reads = (text) => until(`"${text}" on the screen`, async () => (await screenText()).includes(text));

// The start screen as a returning player comes back to it, with these stored values.
async function backToMenu(values) {
  await page.evaluate((kept) => {
    const stored = JSON.parse(window.localStorage.getItem('sidethink.preferences'));
    Object.assign(stored.values, { enteredBefore: 1, ...kept });
    window.localStorage.setItem('sidethink.preferences', JSON.stringify(stored));
  }, values);
  await page.reload();
  await shows('Menu');
}
const storedPoints = () => page.evaluate(() => JSON.parse(window.localStorage.getItem('sidethink.preferences')).values.points ?? 0); // a key never written reads 0
// A level reached as a returning player does: the progress kept, then Play. An odd
// level may open with an advert over it, which a player closes first.
async function openLevel(level) {
  await backToMenu({ LastLevel: level });
  await press('Play');
  await shows(`Level ${level}`);
  await closeAnyAdvert();
}
// The last presses of a level, and what a player hears and sees then.
async function solvedBy(...presses) {
  for (const name of presses) await press(name);
  await hears('Solved');
  await shows('Next Level');
}
const advertClose = () => page.getByRole('button', { name: 'Close', exact: true });
async function closeAnyAdvert() {
  if (!await advertClose().count()) return;
  await advertClose().press('Enter');
  await until('the advert closed', async () => !await advertClose().count());
}
// A solved level is held in sight a moment and the between-levels screen fades in:
// a press on Continue before it takes presses is pressed again, as a player would.
async function continueTo(name) {
  await until(`the press on Continue that opens "${name}"`, async () => {
    if (await button('Continue').count()) await press('Continue');
    await page.waitForTimeout(200);
    return heading(name).isVisible();
  });
}

await page.goto(address);
await shows('Menu');

const failures = await runCases([
  ['level 1, by a tap: the question and the animals are read, the elephant is not it, the ant is', async () => {
    await openLevel(1);
    await reads('paragraph: Tap the smallest animal.');
    for (const animal of ['elephant', 'mouse', 'cat']) assert.ok(await button(animal).count(), `no ${animal} to press`);
    assert.equal(await button('Shake').count(), 0, 'a shake offered where nothing listens for one');
    await press('elephant');
    await hears('Not that one');
    await press('ant');
    await hears('Solved');
  }],

  ['the between-levels screen says the level was solved, and Continue opens the next level', async () => {
    await shows('Next Level');
    await reads('paragraph: Solved!');
    await hears('Solved!');
    await continueTo('Level 2');
  }],

  ['level 2, by a drag: the dot is picked up, put back, picked up again and put on the couple', async () => {
    await openLevel(2);
    await reads('paragraph: Their balloon flew away. Bring it back to them.');
    await press('Pick up the Speck');
    // The places it may go, and the way back; the screen's own buttons wait.
    await until('the places to put it', () => button('Put it on the Couple').isVisible());
    assert.ok(await button('Put it on the Cloud left').count());
    assert.equal(await button('Skip 50').count(), 0, 'a button offered as a place');
    await press('Put the Speck back');
    await until('the dot put back', () => button('Pick up the Speck').isVisible());
    assert.equal(await heading('Level 2').count(), 1);
    await solvedBy('Pick up the Speck', 'Put it on the Couple');
  }],

  ['level 6, by a keypad: 3 is not it, 2 is', async () => {
    await openLevel(6);
    await reads('Mia ate all but two of these five apples.');
    for (const key of ['1', '2', '3', '4', '5']) assert.ok(await button(key).count(), `no key ${key}`);
    await press('3');
    await reads('paragraph: "3"');
    assert.equal(await heading('Level 6').count(), 1, 'the level was left on a 3');
    await solvedBy('2');
  }],

  ['level 8, by the cells: the cat is picked up off its cushion and put in the box', async () => {
    await openLevel(8);
    await reads('Give it the present it loves most.');
    await solvedBy('Pick up the Cat', 'Put it on the Box');
  }],

  ['level 27, by a shake: the layer offers one, and it throws the dice', async () => {
    await openLevel(27);
    await reads('paragraph: Roll a double six.');
    await solvedBy('Shake');
  }],

  ['the focus stays with the player: on to the places and back to the picture put down, into the hint box and back; Escape puts back and closes', async () => {
    await openLevel(2);
    await press('Pick up the Speck');
    await until('the focus on the first place', async () => (await focusedName()).startsWith('Put it on the '));
    await page.keyboard.press('Escape');
    await until('the focus back on the dot put back', async () => await focusedName() === 'Pick up the Speck');
    await press('Pick up the Speck');
    await press('Put it on the Cloud left');
    await until('the focus back on the dot put down', async () => await focusedName() === 'Pick up the Speck');
    await press('Pick up the Speck');
    await press('Put the Speck back');
    await until('the focus back on the dot put back', async () => await focusedName() === 'Pick up the Speck');
    await press('Hint 25');
    await until('the focus in the hint box', async () => await focusedName() === 'Got it');
    await page.keyboard.press('Escape');
    await until('the focus back on Hint', async () => await focusedName() === 'Hint 25');
    assert.equal(await heading('Level 2').count(), 1, 'Escape left the level');
  }],

  ['a still screen changes nothing in the layer from frame to frame', async () => {
    await openLevel(6);
    await page.waitForTimeout(500);
    const changes = await page.evaluate(async () => {
      let count = 0;
      const watch = new MutationObserver((records) => { count += records.length; });
      watch.observe(document.getElementById('access'), { subtree: true, childList: true, attributes: true, characterData: true });
      const from = window.sidethinkTest.framesDrawn();
      await new Promise((done) => { const wait = () => (window.sidethinkTest.framesDrawn() >= from + 60 ? done() : requestAnimationFrame(wait)); wait(); });
      watch.disconnect();
      return count;
    });
    assert.equal(changes, 0, `${changes} changes to the layer over 60 frames of a still screen`);
  }],

  ['the layer\'s buttons lie over the pictures they press, where a focus ring shows, and the question where it is drawn', async () => {
    await openLevel(1);
    const question = page.getByRole('paragraph').filter({ hasText: 'Tap the smallest animal.' });
    for (const [name, found, object] of [['elephant', button('elephant'), 'Elephant'], ['Hint 25', button('Hint 25'), 'Hint Button'], ['the question', question, 'Question']]) {
      const box = await found.boundingBox();
      const drawn = await page.evaluate((named) => window.sidethinkTest.rect(named), object);
      assert.ok(drawn, `no ${object} drawn`);
      for (const side of ['x', 'y', 'width', 'height'])
        assert.ok(Math.abs(box[side] - drawn[side]) <= 1.5, `${name}'s ${side}: ${box[side]} over a picture at ${drawn[side]}`);
    }
  }],
]);

// Every control in chromium's accessibility tree, and whether it has a name there.
const interactive = new Set(['button', 'link', 'checkbox', 'radio', 'switch', 'slider', 'spinbutton', 'textbox', 'combobox', 'menuitem', 'tab', 'image', 'img']);
async function unlabelled(where) {
  const { nodes } = await tree.send('Accessibility.getFullAXTree');
  return nodes.filter((node) => !node.ignored)
    .filter((node) => interactive.has(node.role?.value) || node.properties?.some((property) => property.name === 'focusable' && property.value.value))
    .filter((node) => node.role?.value !== 'RootWebArea' && !(node.name?.value || '').trim())
    .map((node) => `${where}: a ${node.role?.value} without a name`);
}
const walkFailures = await runCases([
  ['no scene, and no box over one, has a control without a name in chromium\'s accessibility tree', async () => {
    const found = [];
    const look = async (where) => { await page.waitForTimeout(150); found.push(...await unlabelled(where)); };
    await openLevel(1);
    await page.reload();
    await shows('Menu');
    await look('Menu');
    for (const [pressed, scene] of [['Settings', 'Settings'], ['How to play', 'How']]) {
      await page.reload();
      await shows('Menu');
      await press(pressed);
      await shows(scene);
      await look(scene);
    }
    for (let level = 1; level <= 30; ++level) {
      await openLevel(level);
      await look(`Level ${level}`);
    }
    // Level 30 is solved by its counter's OK at 0, which it shows from the start.
    await press('OK');
    await shows('Finish');
    await look('Finish');
    await openLevel(1);
    await press('Hint 25');
    await until('the hint box', () => button('Got it').isVisible());
    await look('the hint box on Level 1');
    await press('Got it');
    await press('ant');
    await shows('Next Level');
    await look('Next Level');
    await openLevel(2);
    await press('Levels');
    await shows('Levels');
    await look('Levels');
    assert.deepEqual(found, []);
  }],
]);

// The adverts, on a page whose simulated network answers at once (the page's testAds
// switch, in a settings file's form), so that every advert has loaded once the start
// screen shows the banner, which was asked for with them: the odd level opens with
// its interstitial, and the offer of points shows the rewarded advert.
const withAdverts = (testAds) => `${address}?testAds=${encodeURIComponent(JSON.stringify({ fill: 'always', loadLatencySeconds: 0, ...testAds }))}`;
async function openLevelOverAdverts(level, testAds, values) {
  await page.goto(withAdverts(testAds));
  await backToMenu({ LastLevel: level, ...values });
  await until('the banner, once every advert has loaded', () => button('Test advert').isVisible());
  await press('Play');
  await shows(`Level ${level}`);
}
// The points on the level's top bar open the offer, and Watch shows the advert: the
// focus goes to its Close, and the level's buttons are not offered while it is up.
async function watchAdvertFor(points) {
  await press(`${points} points`);
  await reads('paragraph: Watch a short advert and get 10 points.');
  await press('Watch');
  await until('the rewarded advert', () => advertClose().isVisible());
  await reads('paragraph: Test rewarded advert');
  assert.deepEqual(await unlabelled('the rewarded advert'), []);
  assert.equal(await button('Hint 25').count(), 0, 'the level\'s Hint offered under the advert');
  await until('the focus on the advert\'s Close', async () => await focusedName() === 'Close');
}
// Enter on the focused Close, as a keyboard player closes it; the level's buttons come
// back, and the focus with them on the points that opened the offer.
async function closeAdvertBackTo(points) {
  await page.keyboard.press('Enter');
  await until('the advert closed', async () => !await advertClose().count() && await button('Hint 25').isVisible());
  const shown = await page.getByRole('button', { name: / points$/ }).allInnerTexts();
  assert.deepEqual(shown, [`${points} points`], 'the points on the top bar once the advert closed');
  await until('the focus back on the points', async () => await focusedName() === `${points} points`);
}
const advertFailures = await runCases([
  ['an odd level opens with its interstitial over it, whose Close takes it away and gives the level back', async () => {
    await openLevelOverAdverts(1, {}, {});
    await until('the interstitial', () => advertClose().isVisible());
    await reads('Test interstitial advert');
    assert.deepEqual(await unlabelled('the interstitial'), []);
    assert.equal(await button('ant').count(), 0, 'the level\'s ant offered under the advert');
    await advertClose().press('Enter');
    await until('the interstitial closed', async () => !await advertClose().count());
    await solvedBy('ant');
  }],

  ['a rewarded advert closed at once pays nothing', async () => {
    await openLevelOverAdverts(2, { rewardAfterSeconds: 600 }, { points: 0 });
    await watchAdvertFor(0);
    await reads('paragraph: Reward in 600 s');
    await closeAdvertBackTo(0);
    assert.equal(await storedPoints(), 0);
    assert.ok(!(await said.ariaSnapshot()).includes('+10 points'), 'a reward said for an advert closed at once');
  }],

  ['a rewarded advert watched to its end pays 10 points, said and shown at once, and kept once it is closed', async () => {
    await openLevelOverAdverts(2, { rewardAfterSeconds: 0 }, { points: 0 });
    await watchAdvertFor(0);
    await reads('paragraph: Reward earned');
    await reads('paragraph: 10 points');
    await closeAdvertBackTo(10);
    await hears('+10 points');
    assert.equal(await storedPoints(), 10);
  }],

  ['a testAds switch the game cannot use is said on the console, and the game starts all the same', async () => {
    const warned = [];
    const listen = (message) => warned.push(message.text());
    page.on('console', listen);
    await page.goto(`${address}?testAds=${encodeURIComponent('{"fill": "sometimes"}')}`);
    await shows('Menu');
    page.off('console', listen);
    assert.ok(warned.some((line) => line.includes('the page\'s testAds') && line.includes('"fill" must be')), `no word of the bad switch: ${warned.join('; ')}`);
  }],
]);

report('web accessibility test', [...failures, ...walkFailures, ...advertFailures, ...(problems.length ? [`the page wrote errors: ${problems.join('; ')}`] : [])],
  'levels 1 (a tap), 2 (a drag), 6 (a keypad), 8 (cells) and 27 (a shake) and the between-levels screen played with the accessibility tree only; the focus kept with the player, and Escape, as the layer changes; a still screen leaves the layer alone; its buttons over their pictures; no unlabelled control on any scene; an interstitial and a rewarded advert closed by their Close, paying as watched');
await browser.close();
server.close();
