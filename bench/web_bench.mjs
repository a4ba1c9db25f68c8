// The browser build's download and frame pacing.
// Usage: node bench/web_bench.mjs [BUILD_DIR] [SECONDS] [SHAPE]   (after scripts/web --build-only;
// SHAPE one of web/page_driver.mjs kShapes by name, default 390x844@3)
// Sizes: fairway.wasm, fairway.js and fairway.data, raw and gzipped (level 9, as a server would
// send them). Pacing: headless Chromium on a touch page of SHAPE plays with the
// built-in player (?autoplay) for SECONDS (default 30); the intervals between animation frames
// give the frame rate held and the p50 / p99 / worst interval, beside the same figures of a page of
// the same size that only clears a WebGL canvas each frame (the machine's reference).
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { serve, launch, phonePage, waitForGame, kShapes } from '../web/page_driver.mjs';

const dir = process.argv[2] || 'build/web/game';
const seconds = Number(process.argv[3] || 30);
const shape = kShapes.find((s) => s.name === (process.argv[4] || '390x844@3'));
if (!shape) throw new Error(`no shape ${process.argv[4]}; one of: ${kShapes.map((s) => s.name).join(', ')}`);
const kB = (n) => (n / 1000).toFixed(0) + ' KB';

let rawTotal = 0, gzipTotal = 0;
console.log('download        raw        gzipped');
for (const name of ['fairway.wasm', 'fairway.js', 'fairway.data']) {
  const bytes = fs.readFileSync(path.join(dir, name));
  const gz = zlib.gzipSync(bytes, { level: 9 }).length;
  rawTotal += bytes.length;
  gzipTotal += gz;
  console.log(`${name.padEnd(14)} ${kB(bytes.length).padStart(8)}   ${kB(gz).padStart(8)}`);
}
console.log(`${'in all'.padEnd(14)} ${kB(rawTotal).padStart(8)}   ${kB(gzipTotal).padStart(8)}   (target: under 900 KB gzipped)`);

const server = await serve(dir);
const browser = await launch();
try {
  const { page, errors } = await phonePage(browser, shape);
  // The time each animation-frame callback takes: the game's frame (logic and drawing calls),
  // without what the browser does after it (compositing, the GPU process).
  await page.addInitScript(() => {
    const raf = window.requestAnimationFrame.bind(window);
    window.fairwayCallbackMs = [];
    window.requestAnimationFrame = (callback) => raf((now) => {
      const start = performance.now();
      callback(now);
      if (!callback.measuring) window.fairwayCallbackMs.push(performance.now() - start);
    });
  });
  await page.goto(server.url + '?autoplay&seed=1&continue');
  await waitForGame(page);
  await page.waitForTimeout(1000);  // past the first frames and the scene's start
  const result = await page.evaluate((ms) => new Promise((resolve) => {
    const times = [];
    const start = performance.now();
    window.fairwayCallbackMs.length = 0;
    function tick(now) {
      times.push(now);
      if (now - start < ms) requestAnimationFrame(tick);
      else resolve({ times, holes: Module._fairway_best_score(), callbackMs: window.fairwayCallbackMs.slice() });
    }
    tick.measuring = true;
    requestAnimationFrame(tick);
  }), seconds * 1000);
  const intervals = [];
  for (let i = 1; i < result.times.length; ++i) intervals.push(result.times[i] - result.times[i - 1]);
  const sorted = [...intervals].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const span = (result.times.at(-1) - result.times[0]) / 1000;
  const fps = intervals.length / span;
  const late = intervals.filter((t) => t > 25).length;
  console.log(`\npacing at ${shape.name} over ${span.toFixed(1)} s of autoplay (best score ${result.holes} by then):`);
  console.log(`frames per second ${fps.toFixed(1)} (target 60 held)`);
  console.log(`frame interval p50 ${at(0.5).toFixed(1)} ms, p99 ${at(0.99).toFixed(1)} ms (target under 20), worst ${sorted.at(-1).toFixed(1)} ms`);
  const when = intervals.map((t, i) => [t, i]).filter(([t]) => t > 25)
    .map(([t, i]) => `${t.toFixed(0)} ms at ${((result.times[i] - result.times[0]) / 1000).toFixed(1)} s`);
  console.log(`intervals over 25 ms: ${late} of ${intervals.length}${when.length ? ' (' + when.slice(0, 5).join(', ') + ')' : ''}`);
  const work = [...result.callbackMs].sort((a, b) => a - b);
  const workAt = (q) => work[Math.min(work.length - 1, Math.floor(q * work.length))];
  console.log(`animation-frame callbacks (the game's frame) p50 ${workAt(0.5).toFixed(2)} ms, p99 ${workAt(0.99).toFixed(2)} ms`);
  if (errors.length) console.log(`console errors: ${errors.join(' | ')}`);

  // The reference, in the same run and browser: a page of the same shape that only draws a
  // full-screen canvas each frame, what the machine's browser holds with almost no work.
  const { page: blank, context: blankContext } = await phonePage(browser, shape);
  await blank.setContent('<canvas id="c" style="position:fixed;inset:0;width:100vw;height:100vh"></canvas>');
  const reference = await blank.evaluate((ms) => new Promise((resolve) => {
    const canvas = document.getElementById('c');
    canvas.width = innerWidth * devicePixelRatio;
    canvas.height = innerHeight * devicePixelRatio;
    const gl = canvas.getContext('webgl');
    const times = [];
    const start = performance.now();
    function tick(now) {
      gl.clearColor((now / 1000) % 1, 0.5, 0.5, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      times.push(now);
      if (now - start < ms) requestAnimationFrame(tick);
      else resolve(times);
    }
    requestAnimationFrame(tick);
  }), seconds * 1000);
  const refIntervals = reference.slice(1).map((t, i) => t - reference[i]).sort((a, b) => a - b);
  const refAt = (q) => refIntervals[Math.min(refIntervals.length - 1, Math.floor(q * refIntervals.length))];
  console.log(`reference (a cleared WebGL canvas of the same size): frames per second ` +
              `${(refIntervals.length / ((reference.at(-1) - reference[0]) / 1000)).toFixed(1)}, ` +
              `p50 ${refAt(0.5).toFixed(1)} ms, p99 ${refAt(0.99).toFixed(1)} ms`);
  await blankContext.close();
} finally {
  await browser.close();
  await server.close();
}
