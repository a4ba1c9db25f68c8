// The browser build on a phone's page in Chromium, with the browser's normal rule that sound
// starts only after a gesture: the start screen draws at the screen's own pixels, sound runs
// after the first tap, mouse and pen taps land too, a touch drag shoots (one stroke spent, one
// buzz), the first PLAY takes the whole screen and play keeps the screen awake, the back
// gesture is the back key and YES on its question leaves the page, the best score survives a
// reload, the clip of a game at device scale 3 is the game as drawn, SAVE PICTURE goes to a
// share sheet where there is one, bad addresses say why on the page, the log's levels reach the
// console's, the loading bar follows the compressed bytes, a sideways phone is asked to turn, the manifest has no installability errors, the page plays
// with the server gone, a new build replaces the cached one on the next visit, nothing is
// logged as an error, and without WebGL the software renderer fills the canvas.
// Usage: node tests/web/touch_test.mjs BUILD_DIR   (what scripts/web --build-only made)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve, launch, launchPersistent, phonePage, waitForGame, distinctColours, meanBrightness, touchDrag, kShapes } from '../../web/page_driver.mjs';
import { check, finish, probe, tap, tapUntil, waitFor, kGameState } from './harness.mjs';

const dir = process.argv[2] || 'build/web/game';
const kTall = kShapes.find((s) => s.name === '390x844@3');
const kSideways = kShapes.find((s) => s.name.includes('landscape'));

// Helpers the conditions use inside the page, and a record of the buzzes asked for.
const kPageHelpers = () => {
  window.shows = (name) => Module.ccall('fairway_control', 'number', ['string', 'number'], [name, 0]) >= 0;
  window.state = () => Module._fairway_game_state();
  window.buzzes = [];
  const vibrate = navigator.vibrate ? navigator.vibrate.bind(navigator) : () => true;
  navigator.vibrate = (pattern) => { window.buzzes.push(pattern); return vibrate(pattern); };
};

let server = await serve(dir);
const browser = await launch();
try {
  const { context, page, errors } = await phonePage(browser, kTall);
  const consoleLines = [];
  page.on('console', (msg) => consoleLines.push({ type: msg.type(), text: msg.text() }));
  await page.addInitScript(kPageHelpers);
  // A page before the game's, for the back gesture to go back to.
  await page.goto(server.url + 'LICENSE-DejaVu.txt');

  // Until the first tap the page is only read through the DevTools protocol without a gesture:
  // playwright's own evaluate counts as one, which would let the sound start by itself.
  const cdp = await context.newCDPSession(page);
  const quiet = async (expression) =>
    (await cdp.send('Runtime.evaluate', { expression, returnByValue: true, userGesture: false })).result.value;
  const quietWait = async (expression, timeout) => {
    const until = Date.now() + timeout;
    for (let value; !(value = await quiet(expression));) {
      if (Date.now() > until) throw new Error(`gave up waiting for ${expression}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  };

  await check('the start screen draws at the screen\'s own pixels', async () => {
    await page.goto(server.url);
    await quietWait('!!(window.Module && Module.calledRun && Module._fairway_game_state && Module._fairway_game_state() === 0)', 30000);
    await quietWait('Module.canvas.width === 1170 && Module.canvas.height === 2532', 15000);
  });

  await check('no sound before a gesture; the first tap on PLAY starts it, the game and the full screen', async () => {
    assert.equal(await quiet('navigator.userActivation.hasBeenActive'), false, 'the page had a gesture already');
    assert.notEqual(await quiet('Module.SDL2.audioContext.state'), 'running');
    await quietWait("Module.ccall('fairway_control', 'number', ['string', 'number'], ['PlayButton', 0]) > 0", 15000);
    const [x, y] = await quiet("[0, 1].map((t) => Module.ccall('fairway_control', 'number', ['string', 'number'], ['PlayButton', t]))");
    await page.touchscreen.tap(x * 390, 75.3 + y * 693.3);
    await quietWait('Module._fairway_game_state() === 1', 15000);
    await quietWait("Module.SDL2.audioContext.state === 'running'", 15000);
    await quietWait('!!document.fullscreenElement', 15000);
    // The page's size may change with the full screen; leave it for the taps to come.
    await page.evaluate(() => document.exitFullscreen());
    await waitFor(page, () => !document.fullscreenElement && innerHeight === 844, (done) => done, 15000);
  });

  await check('the game fills the page with its picture', async () => {
    const colours = await distinctColours(page);  // a screenshot: playwright's own gesture, so after the tap
    assert.ok(colours > 20, `only ${colours} colours on the page`);
  });

  await check('the player may zoom the page', async () => {
    const viewport = await page.evaluate(() => document.querySelector('meta[name=viewport]').content);
    assert.doesNotMatch(viewport, /user-scalable\s*=\s*no|maximum-scale\s*=\s*1(\D|$)/, viewport);
  });

  await check('the log\'s INFO lines are console log lines, not warnings', async () => {
    const info = consoleLines.filter((l) => l.text.startsWith('INFO: '));
    assert.ok(info.length > 0, 'no INFO line seen');
    assert.deepEqual([...new Set(info.map((l) => l.type))], ['log']);
  });

  await check('play keeps the screen awake, the pause menu lets it go', async () => {
    await waitFor(page, () => Module.fairwayWake && Module.fairwayWake.wanted, (w) => w, 15000);
    await tap(page, 'PauseButton', () => shows('Resume') && !Module.fairwayWake.wanted);
    await tap(page, 'Resume', () => Module.fairwayWake.wanted);
  });

  await check('a touch drag shoots: the strokes drop by one, with a buzz', async () => {
    const before = await probe(page, 'strokes');
    assert.ok(before > 0, `strokes before the shot: ${before}`);
    const view = { x: 0, y: 75, w: 390, h: 693 };
    let after = before;
    // The ball has to come to rest on the tee first; a drag before that is no shot.
    for (let attempt = 0; attempt < 8 && after === before; ++attempt) {
      await touchDrag(page, { x: view.x + 0.55 * view.w, y: view.y + 0.58 * view.h },
                      { x: view.x + 0.35 * view.w, y: view.y + 0.69 * view.h });
      after = await waitFor(page, () => Module._fairway_strokes(), (s) => s !== before, 3000).catch(() => before);
    }
    assert.equal(after, before - 1);
    assert.ok((await page.evaluate(() => window.buzzes)).length > 0, 'no buzz for the shot');
  });

  await check('mouse and pen taps land where the controls are drawn', async () => {
    await tap(page, 'PauseButton', () => shows('Resume'), { how: 'mouse' });
    await tap(page, 'Resume', () => !shows('Resume'), { how: 'pen' });
  });

  await check('the back gesture asks to leave, Escape closes the question', async () => {
    await tap(page, 'PauseButton', () => shows('Home'));
    await tap(page, 'Home', () => state() === 0);
    await waitFor(page, () => shows('PlayButton'), (s) => s, 10000);
    const sky = { left: 0.1, top: 0.15, right: 0.9, bottom: 0.3 };
    const bright = await meanBrightness(page, sky);
    await page.evaluate(() => history.back());
    await waitFor(page, () => Module._fairway_alert_button(0, 0), (x) => x > 0, 15000);
    // The dimming fades in over a few frames after the question's buttons are placed.
    let asked = await meanBrightness(page, sky);
    for (const until = Date.now() + 10000; asked >= bright * 0.7 && Date.now() < until;) {
      await new Promise((r) => setTimeout(r, 50));
      asked = await meanBrightness(page, sky);
    }
    assert.ok(asked < bright * 0.7, `the screen did not dim for the question (${bright.toFixed(0)} -> ${asked.toFixed(0)})`);
    assert.equal(new URL(page.url()).pathname, '/', 'the page itself was left');
    await page.keyboard.press('Escape');
    await waitFor(page, () => Module._fairway_alert_button(0, 0), (x) => x < 0, 15000);
    assert.equal(await probe(page, 'game_state'), kGameState.Prepare);
  });

  await check('the best score of a sunk hole survives a reload', async () => {
    await page.goto(server.url + '?autoplay&seed=1&skill=1.0');  // a fraction: the float parsing
    await waitForGame(page);
    const best = await waitFor(page, () => Module._fairway_best_score(), (b) => b > 0, 90000);
    // The frame that stored it asked for the save directory to be copied out; wait for that.
    await waitFor(page, () => !Module.fairwaySyncState.running && !Module.fairwaySyncState.again &&
                               Module.fairwaySyncState.done > 0, (idle) => idle, 10000);
    await page.goto(server.url);
    await waitForGame(page);
    const kept = await probe(page, 'best_score');
    assert.ok(kept >= best, `best score ${best} before the reload, ${kept} after`);
  });

  await check('YES on the exit question leaves the page, as a back does', async () => {
    await page.goto(server.url + 'LICENSE-DejaVu.txt');
    await page.goto(server.url);
    await waitForGame(page);
    await waitFor(page, () => shows('PlayButton'), (s) => s, 10000);  // the start screen takes the back key
    await page.evaluate(() => history.back());
    const [x, y] = await waitFor(page, () => [Module._fairway_alert_button(0, 0), Module._fairway_alert_button(0, 1)],
                                 ([bx]) => bx > 0, 15000);
    await page.touchscreen.tap(x * 390, 75 + y * 693.3);
    await page.waitForURL(/LICENSE-DejaVu\.txt$/, { timeout: 10000 });
  });

  await check('nothing is logged as an error', async () => {
    assert.deepEqual(errors, []);
  });
  await context.close();

  await check('the clip of a game at the screen\'s own pixels is the game as drawn, frame after frame', async () => {
    const { context: c, page: p, errors: e } = await phonePage(browser, kTall);
    await p.addInitScript(kPageHelpers);
    await p.goto(server.url + '?autoplay&seed=1');
    await waitForGame(p);
    await waitFor(p, () => state() === 1 && Module._fairway_recorded_frames(), (n) => n >= 150, 60000);
    await p.evaluate(() => Module._fairway_end_game());
    await waitFor(p, () => state(), (s) => s === kGameState.GameOver, 20000);
    const clip = await p.evaluate(() => ({ frames: Module._fairway_clip_frames(), centiseconds: Module._fairway_clip_centiseconds(),
                                          distances: [1, 2, 3].map((n) => Module._fairway_clip_distance(n)) }));
    // Three seconds at least, recorded at 30 frames a second: a frame that arrives too late is
    // left out (its neighbour shows longer), which a machine busy with other work does often.
    assert.ok(clip.centiseconds >= 290, `a clip of ${clip.centiseconds / 100} s`);
    assert.ok(clip.frames >= clip.centiseconds * 0.3 / 3, `${clip.frames} frames in ${clip.centiseconds / 100} s`);
    // The frames just before the last are the picture shrunk, give or take a moment of play.
    for (const d of clip.distances) assert.ok(d >= 0 && d < 20, `the frames before the last stray ${clip.distances.map((x) => x.toFixed(1)).join(', ')} from the picture`);
    assert.deepEqual(e, []);
    await c.close();
  });

  await check('SAVE PICTURE goes to the share sheet where the browser has one', async () => {
    const { context: c, page: p, errors: e } = await phonePage(browser, kShapes[0]);
    // This browser has no share sheet of its own; one that takes files records what it is given.
    await p.addInitScript(() => {
      window.shared = [];
      navigator.canShare = (data) => !!(data && data.files && data.files.length);
      navigator.share = (data) => { window.shared.push(...data.files.map((f) => [f.name, f.type, f.size])); return Promise.resolve(); };
    });
    await p.addInitScript(kPageHelpers);
    await p.goto(server.url + '?seed=3');
    await waitForGame(p);
    await tap(p, 'PlayButton', () => state() === 1);
    await waitFor(p, () => Module._fairway_recorded_frames(), (n) => n >= 5, 10000);  // something to share
    await p.evaluate(() => Module._fairway_end_game());
    await waitFor(p, () => state(), (s) => s === kGameState.GameOver, 20000);
    // The share screen opens on SHARE, which takes taps a moment after it shows.
    await tapUntil(p, 'ShareButton', () => shows('SavePicture'));
    await tap(p, 'SavePicture', () => window.shared.length > 0, { timeout: 10000 });
    const [[name, type, size]] = await p.evaluate(() => window.shared);
    assert.match(name, /^EndlessFairway-.*\.png$/);
    assert.equal(type, 'image/png');
    assert.ok(size > 1000, `a picture of ${size} bytes`);
    assert.deepEqual(e, []);
    await c.close();
  });

  await check('a bad address says why on the page, with a link to the game without options', async () => {
    const { context: c, page: p } = await phonePage(browser, kShapes[0]);
    for (const [query, expected] of [['?seed=abc', /seed/], ['?holes=-1', /holes/], ['?level=99', /level/],
                                     ['?%ZZ', /%ZZ|option/], ['?help', /Usage/]]) {
      await p.goto(server.url + query);
      const said = await waitFor(p, () => document.getElementById('problem')?.textContent || '', (t) => t !== '', 20000)
        .catch(() => { throw new Error(`${query}: nothing on the page`); });
      assert.match(said, expected, `${query} says "${said}"`);
      assert.equal(await p.evaluate(() => document.getElementById('overlay').hidden), false, `${query}: the message is hidden`);
      assert.equal(await p.evaluate(() => document.getElementById('plain').getAttribute('href')), '/', `${query}: the link`);
    }
    await c.close();
  });

  await check('a sideways phone is asked to turn upright; an upright one is not', async () => {
    for (const [shape, expected] of [[kSideways, true], [kTall, false]]) {
      const { context: c, page: p } = await phonePage(browser, shape);
      await p.goto(server.url + '?seed=1');
      const showing = await p.evaluate(() => getComputedStyle(document.getElementById('upright')).display !== 'none');
      assert.equal(showing, expected, `at ${shape.name}`);
      await c.close();
    }
  });

  await check('the loading bar follows the compressed bytes as they arrive', async () => {
    // A slow connection, so that the bar has time to move.
    const slow = await serve(dir, { kbPerSecond: 600 });
    const { context: c, page: p } = await phonePage(browser, kShapes[0]);
    const encodings = {};
    p.on('response', (r) => { encodings[new URL(r.url()).pathname] = r.headers()['content-encoding'] || 'none'; });
    await p.addInitScript(() => {
      window.bar = [];
      const sample = () => {
        const fill = document.getElementById('fill');
        if (fill) window.bar.push([parseFloat(fill.style.width) || 0, performance.now()]);
        if (!window.Module || !Module.calledRun) setTimeout(sample, 50);
      };
      sample();
    });
    await p.goto(slow.url);
    await waitForGame(p, 60000);
    await slow.close();
    assert.equal(encodings['/fairway.wasm'], 'br', 'the code came without brotli');
    const bar = await p.evaluate(() => window.bar);
    // The code's last byte, as the page's resource timing saw it. The bar fills as the bytes are
    // read, and its last step may be sampled a moment before the timing entry records the end:
    // a sample more than a sampling period and a half before that end is early.
    const arrivedAt = await p.evaluate(() => performance.getEntriesByType('resource')
      .find((e) => new URL(e.name).pathname.endsWith('/fairway.wasm')).responseEnd);
    const early = bar.filter(([, at]) => at < arrivedAt - 75).map(([w]) => w);
    assert.ok(early.some((w) => w > 10 && w < 90), `the bar never stood between 10% and 90%: ${early.slice(-5)}`);
    assert.ok(early.every((w) => w < 100), 'the bar was full before the code arrived');
    await c.close();
  });

  await check('the manifest has no installability errors; the page plays with the server gone', async () => {
    // A profile on disk: a private window is never offered an install.
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fairway-profile-'));
    const c = await launchPersistent(profile, kShapes[0]);
    const p = c.pages()[0] || await c.newPage();
    const e = [];
    p.on('console', (msg) => { if (msg.type() === 'error') e.push(msg.text()); });
    await p.addInitScript(kPageHelpers);
    await p.goto(server.url + '?seed=5');
    await waitForGame(p);
    await p.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await c.newCDPSession(p);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    // The cache is filled once the worker is installed and in charge of the page.
    await waitFor(p, () => caches.keys().then((k) => Promise.all(k.map((n) => caches.open(n).then((cache) => cache.keys()))))
      .then((lists) => lists.flat().length), (n) => n >= 10, 20000);
    await server.close();
    server = null;
    await p.reload();
    await waitForGame(p);
    await tap(p, 'PlayButton', () => state() === 1);
    assert.deepEqual(e, []);
    await c.close();
    fs.rmSync(profile, { recursive: true, force: true });
  });
  await check('a new build replaces the cached one on the next visit, and plays with the server gone', async () => {
    // Build B is this build under another name (its page and its worker), served where A was.
    const root = fs.mkdtempSync(path.join(os.tmpdir(), 'fairway-builds-'));
    const [a, b] = ['a', 'b'].map((name) => path.join(root, name));
    fs.cpSync(dir, a, { recursive: true });
    fs.cpSync(dir, b, { recursive: true });
    const buildA = /kBuild = '([0-9a-f]+)'/.exec(fs.readFileSync(path.join(a, 'index.html'), 'utf8'))[1];
    const buildB = [...buildA].reverse().join('') === buildA ? 'f' + buildA.slice(1) : [...buildA].reverse().join('');
    for (const name of ['index.html', 'sw.js']) {
      const file = path.join(b, name);
      fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replaceAll(buildA, buildB));
      for (const copy of ['.gz', '.br']) fs.rmSync(file + copy, { force: true });
    }
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fairway-profile-'));
    const c = await launchPersistent(profile, kShapes[0]);
    let site = await serve(a);
    try {
      const p = c.pages()[0] || await c.newPage();
      await p.addInitScript(kPageHelpers);
      const build = () => p.evaluate(() => document.documentElement.dataset.build);
      const cachesHeld = () => caches.keys().then((names) => names.filter((n) => n.startsWith('fairway-')));
      await p.goto(site.url);
      await waitForGame(p);
      await waitFor(p, cachesHeld, (names) => names.length === 1 && names[0] === 'fairway-' + buildA, 30000);
      await site.close();

      site = await serve(b, { port: Number(new URL(site.url).port) });
      await p.goto(site.url);
      await waitForGame(p);
      assert.equal(await build(), buildB, 'the second visit runs the cached build');
      await waitFor(p, cachesHeld, (names) => names.length === 1 && names[0] === 'fairway-' + buildB, 30000);
      await site.close();
      site = null;
      await p.reload();
      await waitForGame(p);
      assert.equal(await build(), buildB, 'offline, the page is not the new build');
      await tap(p, 'PlayButton', () => state() === 1);
    } finally {
      await c.close();
      if (site) await site.close();
      fs.rmSync(profile, { recursive: true, force: true });
      fs.rmSync(root, { recursive: true, force: true });
    }
  });
} finally {
  await browser.close();
  if (server) await server.close();
}

// Without WebGL the page says so, and SDL's software renderer fills the whole canvas.
server = await serve(dir);
const plain = await launch({ webgl: false });
try {
  const { page, errors } = await phonePage(plain);
  await check('without WebGL: a notice, and the start screen fills the canvas', async () => {
    await page.goto(server.url);
    await waitForGame(page);
    await page.waitForFunction(() => Module._fairway_control && Module.ccall('fairway_control', 'number', ['string', 'number'], ['PlayButton', 0]) > 0);
    assert.equal(await page.evaluate(() => document.getElementById('notice').hidden), false);
    for (const [name, part] of Object.entries({
      'top left': { left: 0, top: 0, right: 0.5, bottom: 0.5 }, 'top right': { left: 0.5, top: 0, right: 1, bottom: 0.5 },
      'bottom left': { left: 0, top: 0.5, right: 0.5, bottom: 0.85 }, 'bottom right': { left: 0.5, top: 0.5, right: 1, bottom: 0.85 },
    })) {
      const colours = await distinctColours(page, part);
      assert.ok(colours > 5, `the ${name} quarter shows ${colours} colours`);
    }
    assert.deepEqual(errors, []);
  });
} finally {
  await plain.close();
  await server.close();
}
finish('browser');
