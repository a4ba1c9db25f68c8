// The browser build's download and frame pacing.
// Usage: node bench/web_bench.mjs [BUILD_DIR] [SECONDS] [SHAPE]   (after scripts/web --build-only;
// SHAPE one of web/page_driver.mjs kShapes by name, default 390x844@3)
// Sizes: fairway.wasm, fairway.js and fairway.data, raw, gzipped (level 9) and as brotli (quality
// 11), the two copies the page's server sends. Pacing: headless Chromium on a touch page of SHAPE
// plays with the built-in player (?autoplay) for SECONDS (default 30); the intervals between
// animation frames give the frame rate held and the p50 / p99 / worst interval, beside the same
// figures of a page of the same size that only clears a WebGL canvas each frame (the machine's
// reference), and the load average the run ended at.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import os from 'node:os';
import { serve, launch, phonePage, waitForGame, kShapes, timeFrameCallbacks, measurePacing, measureReference, spread } from '../web/page_driver.mjs';

const dir = process.argv[2] || 'build/web/game';
const seconds = Number(process.argv[3] || 30);
const shape = kShapes.find((s) => s.name === (process.argv[4] || '390x844@3'));
if (!shape) throw new Error(`no shape ${process.argv[4]}; one of: ${kShapes.map((s) => s.name).join(', ')}`);
const kB = (n) => (n / 1000).toFixed(0) + ' KB';

let rawTotal = 0, gzipTotal = 0, brotliTotal = 0;
console.log('download        raw        gzipped    brotli (what web/serve.py sends a browser that takes it)');
for (const name of ['fairway.wasm', 'fairway.js', 'fairway.data']) {
  const bytes = fs.readFileSync(path.join(dir, name));
  const gz = zlib.gzipSync(bytes, { level: 9 }).length;
  // As web/finish-page.mjs makes the copies the page's server sends.
  const br = zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
                                                        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } }).length;
  rawTotal += bytes.length;
  gzipTotal += gz;
  brotliTotal += br;
  console.log(`${name.padEnd(14)} ${kB(bytes.length).padStart(8)}   ${kB(gz).padStart(8)}   ${kB(br).padStart(8)}`);
}
console.log(`${'in all'.padEnd(14)} ${kB(rawTotal).padStart(8)}   ${kB(gzipTotal).padStart(8)}   ${kB(brotliTotal).padStart(8)}   (target: under 900 KB gzipped)`);

const server = await serve(dir);
const browser = await launch();
try {
  const { page, errors } = await phonePage(browser, shape);
  await timeFrameCallbacks(page);
  await page.goto(server.url + '?autoplay&seed=1&continue');
  await waitForGame(page);
  await page.waitForTimeout(1000);  // past the first frames and the scene's start
  const result = await measurePacing(page, seconds);
  const holes = await page.evaluate(() => Module._fairway_best_score());
  const { intervals, fps } = result;
  const { p50, p99, worst } = spread(intervals);
  const span = (result.times.at(-1) - result.times[0]) / 1000;
  const late = intervals.filter((t) => t > 25).length;
  console.log(`\npacing at ${shape.name} over ${span.toFixed(1)} s of autoplay (best score ${holes} by then):`);
  console.log(`frames per second ${fps.toFixed(1)} (target 60 held)`);
  console.log(`frame interval p50 ${p50.toFixed(1)} ms, p99 ${p99.toFixed(1)} ms (target under 20), worst ${worst.toFixed(1)} ms`);
  const when = intervals.map((t, i) => [t, i]).filter(([t]) => t > 25)
    .map(([t, i]) => `${t.toFixed(0)} ms at ${((result.times[i] - result.times[0]) / 1000).toFixed(1)} s`);
  console.log(`intervals over 25 ms: ${late} of ${intervals.length}${when.length ? ' (' + when.slice(0, 5).join(', ') + ')' : ''}`);
  const work = spread(result.callbacks);
  console.log(`animation-frame callbacks (the game's frame) p50 ${work.p50.toFixed(2)} ms, p99 ${work.p99.toFixed(2)} ms, worst ${work.worst.toFixed(1)} ms`);
  if (errors.length) console.log(`console errors: ${errors.join(' | ')}`);

  // The reference, in the same run and browser (see measureReference).
  const reference = await measureReference(browser, shape, seconds);
  const ref = spread(reference.intervals);
  console.log(`reference (a cleared WebGL canvas of the same size): frames per second ${reference.fps.toFixed(1)}, ` +
              `p50 ${ref.p50.toFixed(1)} ms, p99 ${ref.p99.toFixed(1)} ms`);
  console.log(`load average ${os.loadavg().map((l) => l.toFixed(1)).join(' ')} on ${os.cpus().length} cores`);
} finally {
  await browser.close();
  await server.close();
}
