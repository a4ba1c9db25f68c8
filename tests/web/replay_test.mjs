// The same replay gives the same game in every build: games recorded by the native game (an
// endless one, a level, the day's course of a fixed date, one with a continue) are played back
// by each native build given and by the browser build in Chromium (?replay=NAME&headless, the
// file served beside the page), and every summary's figures and verdict are compared with the
// recording's. Then a replay picked with the page's file picker is watched as a dropped one is.
// Usage: node tests/web/replay_test.mjs BUILD_DIR NATIVE_GAME [NATIVE_GAME...]
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve, launch, phonePage, waitForGame } from '../../web/page_driver.mjs';
import { check, finish, waitFor } from './harness.mjs';

const [dir = 'build/web/game', recorder, ...players] = process.argv.slice(2);
if (!recorder) {
  console.error('usage: node tests/web/replay_test.mjs BUILD_DIR NATIVE_GAME [NATIVE_GAME...]');
  process.exit(2);
}

const kGames = [
  { name: 'endless', args: ['--seed', '7', '--holes', '6'] },
  { name: 'level', args: ['--seed', '2', '--level', '1'] },
  { name: 'daily', args: ['--daily', '2027-01-05'] },
  { name: 'continue', args: ['--seed', '3', '--skill', '0.3', '--continue', '--holes', '60'] },
];

// "replay: holes 6 strokes 14 frames 9000 ... result same (recorded holes 6 strokes 14 frames 9000)":
// the figures and the verdict, without the wall clock's.
function figures(line) {
  const m = /^replay: holes (\d+) strokes (\d+) frames (\d+) .* result (\w+) \(recorded holes (\d+) strokes (\d+) frames (\d+)\)/.exec(line || '');
  if (!m) throw new Error(`not a replay summary: ${JSON.stringify(line)}`);
  return { holes: +m[1], strokes: +m[2], frames: +m[3], result: m[4], recorded: `${m[5]}/${m[6]}/${m[7]}` };
}

// Recorded beside the page, each over a save of its own.
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'fairway-replays-'));
const served = path.join(dir, 'test-replays');
fs.rmSync(served, { recursive: true, force: true });
fs.mkdirSync(served);
const native = {};
for (const game of kGames) {
  const file = path.join(served, `${game.name}.fairway`);
  execFileSync(recorder, ['--headless', '--autoplay', '--data-dir', path.join(work, game.name), '--record', file, ...game.args],
               { stdio: ['ignore', 'ignore', 'ignore'] });
  native[game.name] = figures(execFileSync(recorder, ['--headless', '--replay', file], { stdio: ['ignore', 'pipe', 'ignore'] })
                                .toString().split('\n').find((l) => l.startsWith('replay: ')));
}

const server = await serve(dir);
const browser = await launch();
try {
  for (const game of kGames) {
    const file = path.join(served, `${game.name}.fairway`);
    await check(`${game.name}: the recording's own build plays it back the same`, async () => {
      assert.equal(native[game.name].result, 'same', JSON.stringify(native[game.name]));
    });
    for (const player of players) {
      await check(`${game.name}: ${player} plays it back the same`, async () => {
        const out = execFileSync(player, ['--headless', '--replay', file], { stdio: ['ignore', 'pipe', 'ignore'] }).toString();
        assert.deepEqual(figures(out.split('\n').find((l) => l.startsWith('replay: '))), native[game.name]);
      });
    }
    await check(`${game.name}: the browser build plays it back the same`, async () => {
      const { context, page } = await phonePage(browser);
      try {
        await page.goto(`${server.url}?replay=test-replays/${game.name}.fairway&headless`);
        const line = await waitFor(page, () => window.Module && Module.calledRun && Module._fairway_replay_summary
          ? Module.UTF8ToString(Module._fairway_replay_summary()) : '', (l) => l !== '', 120000);
        assert.deepEqual(figures(line), native[game.name]);
      } finally {
        await context.close();
      }
    });
  }

  await check('a replay picked on the page is watched, as a dropped one is', async () => {
    const { context, page, errors } = await phonePage(browser);
    try {
      await page.goto(server.url);
      await waitForGame(page);
      await page.waitForSelector('#open-replay', { state: 'visible', timeout: 20000 });
      assert.equal(await page.evaluate(() => Module._fairway_watching()), 0);
      const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#open-replay')]);
      await chooser.setFiles(path.join(served, 'endless.fairway'));
      await waitFor(page, () => Module._fairway_watching(), (v) => v === 1, 20000);
      // The watched game is played: its first shot is struck, and the strokes change.
      const first = await waitFor(page, () => Module._fairway_strokes(), (v) => v >= 0, 20000);
      await waitFor(page, () => Module._fairway_strokes(), (v) => v !== first, 60000);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
} finally {
  await browser.close();
  await server.close();
  fs.rmSync(work, { recursive: true, force: true });
}
finish('replay');
