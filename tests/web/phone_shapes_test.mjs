// Every control of the start screen (with the gift, the balls, the scores and the awards), the
// settings (every switch and link on its two pages, the contact panel), the worlds, the pause menu, the game-over
// and share screens, tapped by touch at the middle of where the page draws it, on each phone shape (web/page_driver.mjs kShapes), each in a fresh browser profile:
// each tap does what the control is for. The page asks the game where each control is.
// Usage: node tests/web/phone_shapes_test.mjs BUILD_DIR   (what scripts/web --build-only made)
import assert from 'node:assert/strict';
import { serve, launch, phonePage, waitForGame, kShapes } from '../../web/page_driver.mjs';
import { check, finish, probe, tap, tapUntil, tapView, waitFor, kGameState } from './harness.mjs';

const dir = process.argv[2] || 'build/web/game';
const server = await serve(dir);
const browser = await launch();

// Helpers the conditions below use inside the page.
const kPageHelpers = () => {
  window.shows = (name) => Module.ccall('fairway_control', 'number', ['string', 'number'], [name, 0]) >= 0;
  window.state = () => Module._fairway_game_state();
  // The pages the game opens (in a new tab) are recorded instead.
  window.opened = [];
  window.open = (address) => { window.opened.push(String(address)); return null; };
};

try {
  for (const shape of kShapes) {
    // One phone asks for less motion: the settings' switch starts on there, off elsewhere.
    const lessMotion = shape === kShapes[1];
    const { context, page, errors } = await phonePage(browser, shape, lessMotion ? { reducedMotion: 'reduce' } : {});
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(server.url).origin });
    await page.addInitScript(kPageHelpers);
    const at = (what) => `${what} at ${shape.name}`;
    await page.goto(server.url + '?seed=7');
    await waitForGame(page);

    await check(at('the settings: every switch, the contact panel and CLOSE'), async () => {
      await tap(page, 'SettingsButton', () => shows('SoundOn'));
      await tap(page, 'SoundOn', () => shows('SoundOff') && Module._fairway_sound_on() === 0);
      await tap(page, 'SoundOff', () => shows('SoundOn') && Module._fairway_sound_on() === 1);
      await tap(page, 'MusicOn', () => shows('MusicOff'));
      await tap(page, 'MusicOff', () => shows('MusicOn'));
      await tap(page, 'PreviewOn', () => shows('PreviewOff'));
      await tap(page, 'PreviewOff', () => shows('PreviewOn'));
      await tap(page, 'GhostsOn', () => shows('GhostsOff'));
      await tap(page, 'GhostsOff', () => shows('GhostsOn'));
      if (lessMotion) {  // the page's functions run in the page: the names are written out in each
        await tap(page, 'ReducedMotionOn', () => shows('ReducedMotionOff'));
        await tap(page, 'ReducedMotionOff', () => shows('ReducedMotionOn'));
      } else {
        await tap(page, 'ReducedMotionOff', () => shows('ReducedMotionOn'));
        await tap(page, 'ReducedMotionOn', () => shows('ReducedMotionOff'));
      }
      await tap(page, 'VibrationOn', () => shows('VibrationOff'));
      await tap(page, 'VibrationOff', () => shows('VibrationOn'));
      // Full screen stays off for the rest: it would change the page's size under the taps.
      await tap(page, 'FullscreenOn', () => shows('FullscreenOff'));
      // The links are on the MORE page.
      await tap(page, 'MoreTab', () => shows('Contact') && !shows('SoundOn'));
      await tap(page, 'Contact', () => shows('Copy'));
      await tap(page, 'Copy', null);
      const copied = await waitFor(page, () => navigator.clipboard.readText(), (t) => t.includes('@'), 15000);
      assert.match(copied, /@/, 'the support address is on the clipboard');
      await tap(page, 'Back', () => !shows('Copy') && shows('Contact'));
      await tap(page, 'GameTab', () => shows('SoundOn') && !shows('Contact'));
      await tap(page, 'Close', () => !shows('SoundOn') && shows('PlayButton'));
    });

    await check(at('the settings\' links: RATE and MORE GAMES say where the store is, FACEBOOK and TWITTER open theirs'), async () => {
      await tap(page, 'SettingsButton', () => shows('SoundOn'));
      await tap(page, 'MoreTab', () => shows('Rate'));
      for (const [name, expected] of [['Rate', /RATE US|OPENING THE STORE/], ['MoreGames', /MORE GAMES|OPENING THE STORE/]]) {
        await tap(page, name, null);
        await waitFor(page, () => Module.UTF8ToString(Module._fairway_settings_note()), (note) => expected.test(note), 10000)
          .catch((error) => { throw new Error(`${name}: ${error.message}`); });
      }
      for (const [name, address] of [['Facebook', /facebook/i], ['Twitter', /twitter|x\.com/i]]) {
        const before = await page.evaluate(() => window.opened.length);
        await tap(page, name, null);
        const opened = await waitFor(page, () => window.opened, (o) => o.length > before, 10000)
          .catch((error) => { throw new Error(`${name} opened nothing: ${error.message}`); });
        assert.match(opened.at(-1), address);
      }
      await tap(page, 'Close', () => !shows('Rate') && shows('PlayButton'));
    });

    await check(at('the start screen: GIFT and COLLECT, BALLS and back, SCORES and BACK, AWARDS and CLOSE'), async () => {
      await tap(page, 'GiftButton', () => shows('Collect'));
      await tap(page, 'Collect', () => !shows('Collect') && shows('PlayButton'));
      await tap(page, 'CharactersButton', () => shows('BackButton') && !shows('PlayButton'));
      await tap(page, 'BackButton', () => shows('PlayButton'));
      // SCORES: the world leaderboard, which asks for ONLINE first; BACK closes it.
      await tap(page, 'LeaderboardButton', () => Module._fairway_board_state() === 0 && shows('BoardTurnOn'));
      await tap(page, 'BoardBack', () => Module._fairway_board_state() === -1 && shows('PlayButton'));
      for (const [name, view] of [['AchievementsButton', 2]]) {
        await tap(page, name, null);
        await waitFor(page, () => Module._fairway_services_page(), (p) => p === view, 10000)
          .catch((error) => { throw new Error(`${name} opened no view: ${error.message}`); });
        const close = await waitFor(page, () => [0, 1].map((t) => Module._fairway_services_close(t)), ([x]) => x >= 0, 5000);
        // A tap while the view still fades in may come before its buttons take taps: again then.
        let closed = false;
        for (let attempt = 0; attempt < 5 && !closed; ++attempt) {
          await tapView(page, close);
          closed = await waitFor(page, () => Module._fairway_services_page() === 0 && shows('PlayButton'), (c) => c, 2000)
            .catch(() => false);
        }
        assert.ok(closed, `CLOSE of ${name}'s view did not close it`);
      }
    });

    await check(at('the worlds: LEVELS opens them, CLOSE closes them'), async () => {
      await tap(page, 'LevelsButton', () => shows('Close'));
      await tap(page, 'Close', () => !shows('Close') && shows('PlayButton'));
    });

    await check(at('PLAY, then pause and RESUME'), async () => {
      await tap(page, 'PlayButton', () => state() === 1);
      await tap(page, 'PauseButton', () => shows('Resume'));
      await tap(page, 'Resume', () => !shows('Resume') && state() === 1);
    });

    await check(at('SHARE opens the share screen: SAVE PICTURE, COPY MESSAGE, SAVE CLIP, CLOSE; SHARE opens it again'), async () => {
      await waitFor(page, () => Module._fairway_recorded_frames(), (n) => n >= 5, 10000);  // something to share
      await page.evaluate(() => Module._fairway_end_game());
      await waitFor(page, () => state(), (s) => s === kGameState.GameOver, 20000);
      // The game-over screen first; the share screen opens only on SHARE.
      await waitFor(page, () => shows('ShareButton'), (s) => s, 20000);
      assert.equal(await page.evaluate(() => shows('SavePicture')), false, 'the share screen opened by itself');
      await tapUntil(page, 'ShareButton', () => shows('SavePicture'));
      const [picture] = await Promise.all([page.waitForEvent('download', { timeout: 10000 }),
                                           tap(page, 'SavePicture', null, { timeout: 10000 })]);
      assert.match(picture.suggestedFilename(), /^EndlessFairway-.*\.png$/);
      await tap(page, 'CopyMessage', () => Module.UTF8ToString(Module._fairway_share_status()).startsWith('Message copied'));
      const message = await page.evaluate(() => navigator.clipboard.readText());
      assert.match(message, /Endless Fairway|score/i, `the clipboard holds "${message}"`);
      const [clip] = await Promise.all([page.waitForEvent('download', { timeout: 30000 }), tap(page, 'SaveClip', null)]);
      assert.match(clip.suggestedFilename(), /^EndlessFairway-.*\.gif$/);
      await tap(page, 'Close', () => !shows('SavePicture') && shows('ShareButton'));
      await tap(page, 'ShareButton', () => shows('SavePicture'));
      await tap(page, 'Close', () => !shows('SavePicture') && shows('RestartButton'));
    });

    await check(at('RESTART plays again; the pause menu\'s HOME goes back to the start screen'), async () => {
      await tap(page, 'RestartButton', () => state() === 1);
      await tap(page, 'PauseButton', () => shows('Home'));
      await tap(page, 'Home', () => state() === 0 && shows('PlayButton'));
    });

    await check(at('nothing is logged as an error'), async () => assert.deepEqual(errors, []));
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
finish('phone shape');
