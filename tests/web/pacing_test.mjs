// The phone page's frame pacing: 30 s of autoplay at 390x844, device scale 3, keep the frame
// intervals at p99 under 20 ms. Asserted only where the machine is quiet enough for the figure
// to mean something. Here WebGL is drawn by SwiftShader on the processor, so the game's frame
// rate is what the other builds on the machine leave to the browser: the machine must be quiet
// (load average under 0.15 per core, before the run and after it) and a page that only clears a
// WebGL canvas of the same size must hold 60 frames a second (p99 under 17.5 ms) just before
// and just after the game's run. Otherwise the figures are printed and the check says why it
// was not asserted.
// Usage: node tests/web/pacing_test.mjs BUILD_DIR [SECONDS]
import assert from 'node:assert/strict';
import os from 'node:os';
import { serve, launch, phonePage, waitForGame, kShapes, timeFrameCallbacks, measurePacing, measureReference, spread } from '../../web/page_driver.mjs';
import { check, finish } from './harness.mjs';

const dir = process.argv[2] || 'build/web/game';
const seconds = Number(process.argv[3] || 30);
const shape = kShapes.find((s) => s.name === '390x844@3');
const kHolds60 = 17.5;  // ms: the p99 interval of a page that holds 60 frames a second
const ms = (t) => `${t.toFixed(1)} ms`;
const load = () => `load ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores`;
const kQuietLoadPerCore = 0.15;
const busy = () => os.loadavg()[0] > kQuietLoadPerCore * os.cpus().length;

const server = await serve(dir);
const browser = await launch();
try {
  await check(`${seconds} s of autoplay at ${shape.name}: frame intervals p99 under 20 ms where the machine holds 60`, async () => {
    if (busy()) {
      console.log(`     not asserted: the machine is busy (${load()})`);
      return;
    }
    const before = spread((await measureReference(browser, shape, 5)).intervals);
    if (before.p99 > kHolds60) {
      console.log(`     not asserted: a cleared canvas of this size does not hold 60 here (p99 ${ms(before.p99)}, ${load()})`);
      return;
    }
    const { page, context, errors } = await phonePage(browser, shape);
    await timeFrameCallbacks(page);
    await page.goto(server.url + '?autoplay&seed=1&continue');
    await waitForGame(page);
    await page.waitForTimeout(1000);  // past the first frames and the scene's start
    const game = await measurePacing(page, seconds);
    await context.close();
    const after = spread((await measureReference(browser, shape, 5)).intervals);
    const frames = spread(game.intervals), work = spread(game.callbacks);
    console.log(`     ${game.fps.toFixed(1)} frames/s, interval p50 ${ms(frames.p50)}, p99 ${ms(frames.p99)}, worst ${ms(frames.worst)}; ` +
                `the game's frame p50 ${ms(work.p50)}, p99 ${ms(work.p99)}; the reference p99 ${ms(before.p99)} and ${ms(after.p99)}; ${load()}`);
    assert.deepEqual(errors, []);
    if (after.p99 > kHolds60 || busy()) {
      console.log(`     not asserted: the machine got busy meanwhile (${load()}, the reference's p99 ${ms(after.p99)} after the run)`);
      return;
    }
    assert.ok(frames.p99 < 20, `frame intervals p99 ${ms(frames.p99)}`);
  });
} finally {
  await browser.close();
  await server.close();
}
finish('pacing');
