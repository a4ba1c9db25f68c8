// The world leaderboard in the browser, against the real server started here on 127.0.0.1 and
// serving the page itself, as scripts/server does: the page's game, played to its end by the
// built-in player with ONLINE on, is sent with the browser's fetch to the page's own origin, the
// server plays it and keeps it, and SCORES on the next visit shows it on TODAY's board. And the
// name panel's typing on a phone, through the page's own field that raises the keyboard.
// Usage: node tests/web/board_test.mjs BUILD_DIR FAIRWAY_SERVER
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, phonePage, waitForGame } from '../../web/page_driver.mjs';
import { check, finish, tap, waitFor } from './harness.mjs';

const [dir = 'build/web/game', serverBinary] = process.argv.slice(2);
if (!serverBinary) {
  console.error('usage: node tests/web/board_test.mjs BUILD_DIR FAIRWAY_SERVER');
  process.exit(2);
}

// The server on a free port; its first line says which.
function startServer() {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'fairway-board-'));
  const child = spawn(serverBinary, ['--host', '127.0.0.1', '--port', '0', '--db', `sqlite:${data}/boards.db`, '--static', dir],
                      { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('fairway-server did not start within 60 s')), 60000);
    child.once('exit', (code) => reject(new Error(`fairway-server ended (${code})`)));
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /127\.0\.0\.1:(\d+)/.exec(out);
      if (!m) return;
      clearTimeout(timer);
      child.stdout.removeAllListeners('data');
      child.stdout.resume();
      resolve({ url: `http://127.0.0.1:${m[1]}/`, stop: () => { child.kill('SIGTERM'); fs.rmSync(data, { recursive: true, force: true }); } });
    });
  });
}

const today = new Date().toISOString().slice(0, 10);  // the day's board is the UTC day's
const server = await startServer();
const browser = await launch();
try {
  const { context, page, errors } = await phonePage(browser);
  await check("a day's game played in the page reaches the server through fetch", async () => {
    await page.goto(`${server.url}?autoplay&headless&daily&player-name=Ann`);
    await waitFor(page, () => fetch(`/v1/daily/${new Date().toISOString().slice(0, 10)}/top`)
      .then((r) => r.json()).then((b) => b.rows.map((row) => row.name)).catch(() => []),
    (names) => names.includes('Ann'), 180000);
    const board = await (await fetch(`${server.url}v1/daily/${today}/top`)).json();
    assert.equal(board.rows.length, 1);
    assert.equal(board.rows[0].holes, 9);
  });

  await check('SCORES on the next visit shows the game on TODAY, read with fetch', async () => {
    await page.goto(server.url);
    await waitForGame(page);
    await tap(page, 'LeaderboardButton', () => Module._fairway_board_state() >= 0);
    const state = await waitFor(page, () => Module._fairway_board_state(), (s) => s !== 1, 30000);
    assert.equal(state, 2, `the board's state is ${state}, not its rows`);
    const names = await page.evaluate(() => Module.UTF8ToString(Module._fairway_board_names()));
    assert.deepEqual(names.split('\n').filter(Boolean), ['Ann']);
    assert.deepEqual(errors.filter((e) => !/favicon/.test(e)), []);
  });
  await context.close();

  await check("the name panel raises a phone's keyboard and takes its typing, once each", async () => {
    const { context, page } = await phonePage(browser);
    try {
      await page.goto(server.url);
      await waitForGame(page);
      const shows = (name) => page.evaluate((n) => Module.ccall('fairway_control', 'number', ['string', 'number'], [n, 0]) >= 0, name);
      const focused = () => page.evaluate(() => document.activeElement && document.activeElement.id === 'keyboard');
      await tap(page, 'SettingsButton', () => Module.ccall('fairway_control', 'number', ['string', 'number'], ['OnlineOff', 0]) >= 0);
      await tap(page, 'OnlineOff', () => Module.ccall('fairway_control', 'number', ['string', 'number'], ['Ok', 0]) >= 0);
      await tap(page, 'NameBox', null);
      await waitFor(page, () => document.activeElement && document.activeElement.id, (id) => id === 'keyboard', 10000);
      // A phone's keyboard sends text with no key events (insertText), its erasure as a key the
      // game must not take twice.
      await page.keyboard.insertText('Beax');
      await page.keyboard.press('Backspace');
      const typed = await waitFor(page, () => Module.UTF8ToString(Module._fairway_name_typed()), (t) => t === 'Bea', 10000);
      assert.equal(typed, 'Bea');
      await tap(page, 'Ok', () => Module.UTF8ToString(Module._fairway_online_name()) === 'Bea');
      await waitFor(page, () => document.activeElement && document.activeElement.id, (id) => id !== 'keyboard', 10000);
      assert.ok(!(await focused()), 'the keyboard goes with the panel');
      assert.ok(await shows('OnlineOn'));
    } finally {
      await context.close();
    }
  });
} finally {
  await browser.close();
  server.stop();
}
finish('leaderboard');
