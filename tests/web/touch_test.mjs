// The browser build on a phone-sized touch page in Chromium: the start screen draws, the back
// gesture is the back key, a tap on PLAY starts a game, a touch drag shoots (one stroke spent),
// the best score of a sunk hole survives a reload, a saved picture is offered as a download,
// nothing is logged as an error, and without
// WebGL the software renderer fills the canvas.
// Usage: node tests/web/touch_test.mjs BUILD_DIR   (what scripts/web --build-only made)
import assert from 'node:assert/strict';
import { serve, launch, phonePage, waitForGame, distinctColours, meanBrightness, touchDrag } from '../../web/page_driver.mjs';

const dir = process.argv[2] || 'build/web/game';
const kGameState = { Prepare: 0, Playing: 1 };

const server = await serve(dir);
const browser = await launch();
const failures = [];
async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    console.log(`ok   ${name} (${Date.now() - started} ms)`);
  } catch (error) {
    failures.push(name);
    console.log(`FAIL ${name}: ${error.message}`);
  }
}
const probe = (page, name) => page.evaluate((n) => Module['_fairway_' + n](), name);
async function waitFor(page, what, predicate, timeout) {
  const until = Date.now() + timeout;
  for (;;) {
    const value = await page.evaluate(what);
    if (predicate(value)) return value;
    if (Date.now() > until) throw new Error(`gave up waiting; last value ${JSON.stringify(value)}`);
    await page.waitForTimeout(100);
  }
}

try {
  const { context, page, errors } = await phonePage(browser);

  await check('the start screen draws', async () => {
    await page.goto(server.url);
    await waitForGame(page);
    await page.waitForTimeout(500);
    assert.equal(await probe(page, 'game_state'), kGameState.Prepare);
    const colours = await distinctColours(page);
    assert.ok(colours > 20, `only ${colours} colours on the page`);
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(size, [810, 1440], 'the canvas has the screen\'s own pixels (device scale 2)');
  });

  await check('the back gesture is the back key: it asks to leave, Escape closes the question', async () => {
    // The question dims the screen around it; the sky above it shows that.
    const sky = { left: 0.1, top: 0.15, right: 0.9, bottom: 0.3 };
    const bright = await meanBrightness(page, sky);
    await page.evaluate(() => history.back());
    await page.waitForTimeout(600);
    const asked = await meanBrightness(page, sky);
    assert.ok(asked < bright * 0.7, `the screen did not dim for the question (${bright.toFixed(0)} -> ${asked.toFixed(0)})`);
    assert.equal(new URL(page.url()).origin + '/', server.url, 'the page itself was left');
    await page.keyboard.press('Escape');
    await page.waitForTimeout(600);
    const closed = await meanBrightness(page, sky);
    assert.ok(closed > bright * 0.9, `the question is still up (${closed.toFixed(0)} against ${bright.toFixed(0)})`);
    assert.equal(await probe(page, 'game_state'), kGameState.Prepare);
  });

  await check('a tap on PLAY starts the game', async () => {
    // Where the game has put PLAY; the view fills the 405x720 page exactly (both are 9:16).
    const [x, y] = await page.evaluate(() => [Module._fairway_play_button(0), Module._fairway_play_button(1)]);
    assert.ok(x > 0 && y > 0, 'no PLAY button on the start screen');
    await page.touchscreen.tap(x * 405, y * 720);
    await waitFor(page, () => Module._fairway_game_state(), (s) => s === kGameState.Playing, 5000);
  });

  await check('a touch drag shoots: the strokes drop by one', async () => {
    const before = await probe(page, 'strokes');
    assert.ok(before > 0, `strokes before the shot: ${before}`);
    let after = before;
    // The ball has to come to rest on the tee first; a drag before that is no shot.
    for (let attempt = 0; attempt < 5 && after === before; ++attempt) {
      await page.waitForTimeout(attempt === 0 ? 1500 : 1000);
      await touchDrag(page, { x: 220, y: 420 }, { x: 140, y: 500 });
      await page.waitForTimeout(300);
      after = await probe(page, 'strokes');
    }
    assert.equal(after, before - 1);
  });

  await check('the best score of a sunk hole survives a reload', async () => {
    // The built-in player takes the page's command line: ?autoplay is --autoplay.
    await page.goto(server.url + '?autoplay&seed=1&skill=1.0');  // a fraction: the float parsing
    await waitForGame(page);
    const best = await waitFor(page, () => Module._fairway_best_score(), (b) => b > 0, 60000);
    // The frame that stored it asked for the save directory to be copied out; wait for that.
    await waitFor(page, () => !Module.fairwaySyncState.running && !Module.fairwaySyncState.again &&
                               Module.fairwaySyncState.done > 0, (idle) => idle, 10000);
    await page.goto(server.url);
    await waitForGame(page);
    const kept = await probe(page, 'best_score');
    assert.ok(kept >= best, `best score ${best} before the reload, ${kept} after`);
  });

  await check('a saved picture is offered as a download', async () => {
    const [download, offered] = await Promise.all([
      page.waitForEvent('download', { timeout: 10000 }),
      page.evaluate(() => Module._fairway_offer_test_download()),
    ]);
    assert.equal(offered, 1, 'the page did not take the file');
    assert.match(download.suggestedFilename(), /^EndlessFairway-test.*\.png$/);
  });

  await check('nothing is logged as an error', async () => {
    assert.deepEqual(errors, []);
  });
  await context.close();
} finally {
  await browser.close();
}

// Without WebGL the page says so, and SDL's software renderer fills the whole canvas.
const plain = await launch({ webgl: false });
try {
  const { page, errors } = await phonePage(plain);
  await check('without WebGL: a notice, and the start screen fills the canvas', async () => {
    await page.goto(server.url);
    await waitForGame(page);
    await page.waitForTimeout(500);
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

if (failures.length) {
  console.log(`web: ${failures.length} browser check(s) failed: ${failures.join('; ')}`);
  process.exit(1);
}
console.log('web: all browser checks passed');
