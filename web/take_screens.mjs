// Takes the README's pictures of the phone page: docs/web-start.png (the start screen) and
// docs/web-play.png (a game of the built-in player), at 405x720 and device scale 2.
// Usage: node web/take_screens.mjs [BUILD_DIR] [OUT_DIR]
import { serve, launch, phonePage, waitForGame } from './page_driver.mjs';

const dir = process.argv[2] || 'build/web/game';
const out = process.argv[3] || 'docs';
const server = await serve(dir);
const browser = await launch();
try {
  const { page } = await phonePage(browser);
  await page.goto(server.url + '?seed=1');
  await waitForGame(page);
  await page.waitForTimeout(1500);
  await page.screenshot({ path: `${out}/web-start.png` });
  await page.goto(server.url + '?autoplay&seed=1');
  await waitForGame(page);
  // Until the second hole is being aimed at: the built-in player presses, drags, then releases.
  await page.waitForFunction(() => Module._fairway_best_score() >= 1, null, { timeout: 60000 });
  await page.waitForTimeout(3200);
  await page.screenshot({ path: `${out}/web-play.png` });
} finally {
  await browser.close();
  await server.close();
}
