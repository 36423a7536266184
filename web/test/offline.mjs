// The site played offline: loads the game, waits for level 1 and for the service worker's copy, stops
// the server, reloads, and must reach level 1 again from that copy alone. Exits non-zero on failure.
//
//   node offline.mjs DIR
// DIR is the built site (make web). CHROMIUM overrides the browser's path.
import fs from 'node:fs';
import path from 'node:path';
import { LEVEL_START, openGame, stopServer } from './browser.mjs';

const dir = process.argv[2];
if (!dir || !fs.existsSync(path.join(dir, 'index.html'))) {
  console.error('web offline test: usage: node offline.mjs DIR (a built site: make web)');
  process.exit(2);
}

const game = await openGame(path.resolve(dir), 'trailtown-web-offline-');
const { page, log } = game;
try {
  await page.goto(game.url, { waitUntil: 'load' });
  await log.waitFor(LEVEL_START(1), 'level 1 start');
  await log.waitFor(/^Offline copy ready$/, 'the service worker ready');
  await stopServer(game.server);
  // The server is gone: the same address must not answer any more.
  const direct = await fetch(game.url).then(() => 'answered', () => 'refused');
  if (direct !== 'refused') throw new Error('the server still answers after it was stopped');

  log.lines = [];
  await page.reload({ waitUntil: 'load' });
  await log.waitFor(/^Scene loaded: GamePlay$/, 'game scene offline');
  const level = await log.waitFor(LEVEL_START(1), 'level 1 start offline');
  game.checkHealthy();
  console.log(`web offline test: ok\n  with the server stopped: ${level}`);
} catch (err) {
  console.error(`web offline test: FAILED: ${err.message}`);
  console.error('console log:\n' + log.lines.map((l) => `  ${l}`).join('\n'));
  process.exitCode = 1;
} finally {
  await game.close();
}
