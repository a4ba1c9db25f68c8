// What the browser tests share: named checks that report and go on, waits on a condition with a
// bound, and taps on the game's controls where the page draws them.
import { viewOnPage } from '../../web/page_driver.mjs';

export const kGameState = { Prepare: 0, Playing: 1, GameOver: 4 };

export const failures = [];
export async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    console.log(`ok   ${name} (${Date.now() - started} ms)`);
  } catch (error) {
    failures.push(name);
    console.log(`FAIL ${name}: ${error.message}`);
  }
}
export function finish(what) {
  if (failures.length) {
    console.log(`web: ${failures.length} ${what} check(s) failed: ${failures.join('; ')}`);
    process.exit(1);
  }
  console.log(`web: all ${what} checks passed`);
}

export const probe = (page, name) => page.evaluate((n) => Module['_fairway_' + n](), name);

// Polls `what` in the page until `predicate` holds of its value; throws after `timeout` ms.
export async function waitFor(page, what, predicate, timeout, arg) {
  const until = Date.now() + timeout;
  for (;;) {
    const value = await page.evaluate(what, arg);
    if (predicate(value)) return value;
    if (Date.now() > until) throw new Error(`gave up waiting; last value ${JSON.stringify(value)}`);
    await page.waitForTimeout(50);
  }
}

// Where the control of that object name is drawn on the page, in CSS pixels, once it shows and
// takes taps (the game says where it put it, as a fraction of its view).
export async function controlOnPage(page, name, timeout = 20000) {
  const at = await waitFor(page, (n) => [Module.ccall('fairway_control', 'number', ['string', 'number'], [n, 0]),
                                         Module.ccall('fairway_control', 'number', ['string', 'number'], [n, 1])],
                           ([x, y]) => x >= 0 && y >= 0, timeout, name)
    .catch(() => { throw new Error(`${name} is not on the screen`); });
  const size = page.viewportSize();
  const view = viewOnPage(size.width, size.height);
  return { x: view.x + at[0] * view.w, y: view.y + at[1] * view.h };
}

export const shown = (page, name) =>
  page.evaluate((n) => Module.ccall('fairway_control', 'number', ['string', 'number'], [n, 0]) >= 0, name);

// Taps the middle of the control by touch (or by `how`: 'mouse', 'pen'), then waits for the
// condition `done` (a function of the page) to hold.
export async function tap(page, name, done, { how = 'touch', timeout = 20000 } = {}) {
  const at = await controlOnPage(page, name);
  if (how === 'touch') {
    await page.touchscreen.tap(at.x, at.y);
  } else if (how === 'mouse') {
    await page.mouse.click(at.x, at.y);
  } else {
    const cdp = await page.context().newCDPSession(page);
    for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased']) {
      await cdp.send('Input.dispatchMouseEvent', { type, x: at.x, y: at.y, button: type === 'mouseMoved' ? 'none' : 'left',
                                                   buttons: type === 'mousePressed' ? 1 : 0, clickCount: 1, pointerType: 'pen' });
    }
    await cdp.detach();
  }
  if (done) {
    await waitFor(page, done, (v) => v, timeout).catch(async () => {
      const state = await page.evaluate(() => Module._fairway_game_state());
      throw new Error(`a tap on ${name} at (${at.x.toFixed(0)}, ${at.y.toFixed(0)}) did nothing (game state ${state})`);
    });
  }
}

// A button that takes taps only a moment after it shows (SHARE on the game-over screen): tapped
// again until `done` holds.
export async function tapUntil(page, name, done, { tries = 20 } = {}) {
  for (let attempt = 1; ; ++attempt) {
    try {
      return await tap(page, name, done, { timeout: 1000 });
    } catch (e) {
      if (attempt >= tries) throw e;
    }
  }
}

// Taps by touch the point of the view at [x, y], fractions of it from its left and its top (a
// control the game draws itself, as its services' views do, says where it is that way).
export async function tapView(page, [x, y]) {
  const size = page.viewportSize();
  const view = viewOnPage(size.width, size.height);
  await page.touchscreen.tap(view.x + x * view.w, view.y + y * view.h);
}
