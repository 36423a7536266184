// The site played offline: loads the game, waits for level 1 and for the service worker's copy (the
// game's large files fetched once on that first visit, not again by the worker), stops the server,
// reloads, and must reach level 1 again from that copy alone. Then a site the worker cannot keep (a
// file of its list missing) must still start the game. Exits non-zero on failure.
//
//   node offline.mjs DIR
// DIR is the built site (make web). CHROMIUM overrides the browser's path.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { LEVEL_START, openGame, stopServer } from './browser.mjs';

const dir = process.argv[2];
if (!dir || !fs.existsSync(path.join(dir, 'index.html'))) {
  console.error('web offline test: usage: node offline.mjs DIR (a built site: make web)');
  process.exit(2);
}
const site = path.resolve(dir);

async function withGame(folder, what, body) {
  const game = await openGame(folder, 'trailtown-web-offline-');
  try {
    return await body(game);
  } catch (err) {
    err.message = `${what}: ${err.message}\nconsole log:\n${game.log.lines.map((l) => `  ${l}`).join('\n')}`;
    throw err;
  } finally {
    await game.close();
  }
}

function offlineReload() {
  return withGame(site, 'offline reload', async (game) => {
    const { page, log } = game;
    // What the first visit fetched, the worker's install included (file sizes, uncompressed).
    const fetched = new Map();
    game.server.on('request', (req) => {
      const name = new URL(req.url, 'http://127.0.0.1').pathname;
      const file = path.join(site, name === '/' ? 'index.html' : name);
      const size = fs.existsSync(file) && fs.statSync(file).isFile() ? fs.statSync(file).size : 0;
      fetched.set(name, { count: (fetched.get(name)?.count ?? 0) + 1, size });
    });
    await page.goto(game.url, { waitUntil: 'load' });
    await log.waitFor(LEVEL_START(1), 'level 1 start');
    await log.waitFor(/^Offline copy ready$/, 'the service worker ready');
    for (const name of ['/trailtown.js', '/trailtown.wasm', '/trailtown.data']) {
      const count = fetched.get(name)?.count ?? 0;
      if (count !== 1) throw new Error(`${name} fetched ${count} times on the first visit (wanted once)`);
    }
    await stopServer(game.server);
    // The server is gone: the same address must not answer any more.
    const direct = await fetch(game.url).then(() => 'answered', () => 'refused');
    if (direct !== 'refused') throw new Error('the server still answers after it was stopped');

    log.lines = [];
    await page.reload({ waitUntil: 'load' });
    await log.waitFor(/^Scene loaded: GamePlay$/, 'game scene offline');
    const level = await log.waitFor(LEVEL_START(1), 'level 1 start offline');
    game.checkHealthy();
    const total = [...fetched.values()].reduce((sum, f) => sum + f.count * f.size, 0);
    const again = [...fetched.entries()].filter(([, f]) => f.count > 1).map(([name, f]) => `${name} ×${f.count}`);
    return [
      `with the server stopped: ${level}`,
      `first visit: ${total} B fetched${again.length ? ` (more than once: ${again.join(', ')})` : ''}`,
    ];
  });
}

function workerCannotInstall() {
  const broken = fs.mkdtempSync(path.join(os.tmpdir(), 'trailtown-web-offline-site-'));
  fs.cpSync(site, broken, { recursive: true });
  fs.rmSync(path.join(broken, 'icon-512.png'));
  return withGame(broken, 'a worker that cannot install', async (game) => {
    await game.page.goto(game.url, { waitUntil: 'load' });
    await game.log.waitFor(/^No offline copy: /, 'the install failure line');
    const level = await game.log.waitFor(LEVEL_START(1), 'level 1 start without the worker');
    return [`a worker that cannot install: ${level}`];
  }).finally(() => fs.rmSync(broken, { recursive: true, force: true }));
}

try {
  const lines = [...(await offlineReload()), ...(await workerCannotInstall())];
  console.log(`web offline test: ok\n${lines.map((l) => `  ${l}`).join('\n')}`);
} catch (err) {
  console.error(`web offline test: FAILED: ${err.message}`);
  process.exitCode = 1;
}
