// Shared by the browser test and the benchmark: serves a built page on 127.0.0.1 and opens it in
// Debian's Chromium through playwright-core, in a phone-sized touch context.
import { spawn } from 'node:child_process';
import path from 'node:path';
import readline from 'node:readline';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));

// The page's own server (web/serve.py, with its compressed copies) for dir on a free port (or
// `port`), no faster than kbPerSecond when given; resolves to { url, close }. close() stops it
// and resolves once it has exited.
export function serve(dir, { kbPerSecond = 0, port = 0 } = {}) {
  const args = [path.join(here, 'serve.py'), dir, String(port), ...(kbPerSecond ? [String(kbPerSecond)] : [])];
  const server = spawn('python3', args, { stdio: ['ignore', 'pipe', 'inherit'] });
  const exited = new Promise((resolve) => server.once('exit', resolve));
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('web/serve.py did not start within 20 s')), 20000);
    server.once('exit', (code) => reject(new Error(`web/serve.py ended (${code})`)));
    readline.createInterface({ input: server.stdout }).once('line', (url) => {
      clearTimeout(timer);
      resolve({ url, close: () => { server.kill('SIGTERM'); return exited; } });
    });
  });
}

// Headless Chromium with the browser's normal rule that sound starts only after a gesture:
// WebGL on the CPU (SwiftShader) where there is no GPU; { webgl: false } takes WebGL away, as
// on a browser without it.
function browserArgs(webgl) {
  return ['--no-sandbox',
          ...(webgl ? ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'] : ['--disable-webgl', '--disable-3d-apis'])];
}
const kChromium = () => process.env.CHROMIUM || '/usr/bin/chromium';
export function launch({ webgl = true } = {}) {
  return chromium.launch({ executablePath: kChromium(), headless: true, args: browserArgs(webgl) });
}

// The same in a profile kept in `dir`, as a phone of that shape: a browser's private window (each
// context of launch()) is never offered to install a page.
export function launchPersistent(dir, shape) {
  return chromium.launchPersistentContext(dir, { executablePath: kChromium(), headless: true, args: browserArgs(true),
    viewport: { width: shape.width, height: shape.height }, deviceScaleFactor: shape.scale, hasTouch: true, isMobile: true });
}

// The phones the page is tried on, in CSS pixels: the page's first shape (9:16) and the shapes
// of phones sold today, upright and one sideways.
export const kShapes = [
  { name: '405x720@2', width: 405, height: 720, scale: 2 },
  { name: '390x844@3', width: 390, height: 844, scale: 3 },
  { name: '360x800@3', width: 360, height: 800, scale: 3 },
  { name: '412x915@2.625', width: 412, height: 915, scale: 2.625 },
  { name: '844x390@3 landscape', width: 844, height: 390, scale: 3 },
];

// A phone (405x720 CSS pixels at device scale 2 unless told), touch. Console errors and page
// errors are collected in the returned list.
export async function phonePage(browser, shape = kShapes[0], options = {}) {
  const context = await browser.newContext({ viewport: { width: shape.width, height: shape.height },
                                              deviceScaleFactor: shape.scale, hasTouch: true, isMobile: true,
                                              ...options });
  const page = await context.newPage();
  const errors = [];
  page.on('console', (msg) => { if (msg.type() === 'error') errors.push(msg.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('response', (response) => { if (response.status() >= 400) errors.push(`${response.status()} ${response.url()}`); });
  return { context, page, errors };
}

// Where the game's upright 9:16 view is drawn on a page of that size, in CSS pixels: the largest
// such rectangle that fits, in the middle.
export function viewOnPage(width, height) {
  let w = width, h = width * 16 / 9;
  if (h > height) { h = height; w = height * 9 / 16; }
  return { x: (width - w) / 2, y: (height - h) / 2, w, h };
}

// Waits until the game runs (main started and a few frames drawn).
export async function waitForGame(page, timeout = 30000) {
  await page.waitForFunction(() => window.Module && Module.calledRun && Module._fairway_game_state &&
                             Module._fairway_game_state() >= 0, null, { timeout });
}

// The pixels of a PNG that Chromium wrote (8-bit RGB or RGBA, not interlaced): { width, height, rgba }.
export function decodePng(buffer) {
  let offset = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('latin1', offset + 4, offset + 8);
    const data = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || (data[9] !== 2 && data[9] !== 6) || data[12] !== 0) throw new Error('unexpected PNG format');
      channels = data[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let p = line[x];
      if (filter === 1) p += a;
      else if (filter === 2) p += b;
      else if (filter === 3) p += (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = p & 255;
    }
  }
  const rgba = Buffer.alloc(width * height * 4, 255);
  for (let i = 0; i < width * height; ++i) pixels.copy(rgba, i * 4, i * channels, i * channels + 3);
  return { width, height, rgba };
}

// How many different colours the page shows, counted on a coarse grid of the screenshot; in
// the part of it given as fractions of its width and height (all of it by default).
export async function distinctColours(page, part = { left: 0, top: 0, right: 1, bottom: 1 }) {
  const { width, height, rgba } = decodePng(await page.screenshot());
  const seen = new Set();
  for (let y = Math.floor(part.top * height); y < part.bottom * height; y += 8) {
    for (let x = Math.floor(part.left * width); x < part.right * width; x += 8) {
      const i = (y * width + x) * 4;
      seen.add((rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2]);
    }
  }
  return seen.size;
}

// The mean brightness (0 to 255) of a part of the page, given as fractions of its size.
export async function meanBrightness(page, part) {
  const { width, height, rgba } = decodePng(await page.screenshot());
  let sum = 0, count = 0;
  for (let y = Math.floor(part.top * height); y < part.bottom * height; y += 4) {
    for (let x = Math.floor(part.left * width); x < part.right * width; x += 4) {
      const i = (y * width + x) * 4;
      sum += (rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3;
      ++count;
    }
  }
  return count ? sum / count : 0;
}

// A touch drag through the DevTools protocol (touchStart, moves, touchEnd), in CSS pixels.
export async function touchDrag(page, from, to, steps = 12) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove',
      touchPoints: point({ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t }) });
    await page.waitForTimeout(16);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// Frame pacing. Before the page loads: the time each animation-frame callback takes (the
// game's frame: logic and drawing calls, without what the browser does after it).
export async function timeFrameCallbacks(page) {
  await page.addInitScript(() => {
    const raf = window.requestAnimationFrame.bind(window);
    window.fairwayCallbackMs = [];
    window.requestAnimationFrame = (callback) => raf((now) => {
      const start = performance.now();
      callback(now);
      if (!callback.measuring) window.fairwayCallbackMs.push(performance.now() - start);
    });
  });
}

// The figures of a list of milliseconds: { count, p50, p99, worst }.
export function spread(ms) {
  const sorted = [...ms].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { count: sorted.length, p50: at(0.5), p99: at(0.99), worst: sorted.at(-1) };
}

// The intervals between the page's animation frames over `seconds`, and the callbacks' times
// (after timeFrameCallbacks): { fps, intervals, callbacks, times }.
export async function measurePacing(page, seconds) {
  const result = await page.evaluate((ms) => new Promise((resolve) => {
    const times = [];
    const start = performance.now();
    if (window.fairwayCallbackMs) window.fairwayCallbackMs.length = 0;
    function tick(now) {
      times.push(now);
      if (now - start < ms) requestAnimationFrame(tick);
      else resolve({ times, callbackMs: (window.fairwayCallbackMs || []).slice() });
    }
    tick.measuring = true;
    requestAnimationFrame(tick);
  }), seconds * 1000);
  const intervals = result.times.slice(1).map((t, i) => t - result.times[i]);
  const span = (result.times.at(-1) - result.times[0]) / 1000;
  return { fps: intervals.length / span, intervals, callbacks: result.callbackMs, times: result.times };
}

// The machine's reference, in the same browser: a page of the shape that only clears a
// full-screen WebGL canvas each frame, what the browser holds with almost no work.
export async function measureReference(browser, shape, seconds) {
  const { page, context } = await phonePage(browser, shape);
  await page.setContent('<meta name="viewport" content="width=device-width,initial-scale=1">' +
                        '<canvas id="c" style="position:fixed;inset:0;width:100vw;height:100vh"></canvas>');
  await page.evaluate(() => {
    const canvas = document.getElementById('c');
    canvas.width = innerWidth * devicePixelRatio;
    canvas.height = innerHeight * devicePixelRatio;
    const gl = canvas.getContext('webgl');
    const draw = (now) => {
      gl.clearColor((now / 1000) % 1, 0.5, 0.5, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      requestAnimationFrame(draw);
    };
    requestAnimationFrame(draw);
  });
  const pacing = await measurePacing(page, seconds);
  await context.close();
  return pacing;
}
