// Storage that cannot be used: for each way the browser's IndexedDB can fail (missing, refusing to
// open, refusing writes), the page shows its message and level 1 is reached anyway; with storage that
// works, no message. Exits non-zero on any failure.
//
//   node storage.mjs DIR
// DIR is the built site (make web). CHROMIUM overrides the browser's path.
import fs from 'node:fs';
import path from 'node:path';
import { LEVEL_START, openGame } from './browser.mjs';

// How long after level 1 starts a write refusal may take to show (the first saves come with the level).
const SETTLE_MS = 3000;

const dir = process.argv[2];
if (!dir || !fs.existsSync(path.join(dir, 'index.html'))) {
  console.error('web storage test: usage: node storage.mjs DIR (a built site: make web)');
  process.exit(2);
}

// Each case's page script, run before the site's own.
const CASES = [
  { name: 'storage works', message: false, breakStorage: () => {} },
  {
    name: 'no IndexedDB (some private windows)',
    message: true,
    breakStorage: () => Object.defineProperty(window, 'indexedDB', { value: undefined }),
  },
  {
    name: 'IndexedDB refuses to open',
    message: true,
    breakStorage: () => {
      IDBFactory.prototype.open = () => {
        throw new DOMException('The user denied permission to access the database.', 'SecurityError');
      };
    },
  },
  {
    name: 'IndexedDB refuses writes (storage full)',
    message: true,
    breakStorage: () => {
      IDBObjectStore.prototype.put = () => {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    },
  },
];

async function runCase(c) {
  const game = await openGame(path.resolve(dir), 'trailtown-web-storage-', {
    beforeLoad: (page) => page.evaluateOnNewDocument(c.breakStorage),
  });
  const { page, log } = game;
  try {
    await page.goto(game.url, { waitUntil: 'load' });
    const level = await log.waitFor(LEVEL_START(1), 'level 1 start');
    await new Promise((resolve) => setTimeout(resolve, SETTLE_MS));
    // The message goes by itself after a while: whether it was shown is what the page recorded.
    const box = await page.evaluate(() => {
      const el = document.getElementById('storage-message');
      return { shown: el.dataset.shown === '1' && el.textContent.trim().length > 0, detail: el.title };
    });
    if (box.shown !== c.message) {
      throw new Error(`the storage message was ${box.shown ? 'shown' : 'not shown'} (wanted ${c.message ? 'shown' : 'none'})`);
    }
    game.checkHealthy();
    return `${c.name}: ${level.replace(/-+/, ' ')}${box.shown ? `, message shown (${box.detail})` : ', no message'}`;
  } catch (err) {
    err.message = `${c.name}: ${err.message}\nconsole log:\n${log.lines.map((l) => `  ${l}`).join('\n')}`;
    throw err;
  } finally {
    await game.close();
  }
}

const results = [];
let failed = 0;
for (const c of CASES) {
  try {
    results.push(await runCase(c));
  } catch (err) {
    console.error(`web storage test: FAILED: ${err.message}`);
    failed += 1;
  }
}
if (failed) process.exitCode = 1;
else console.log(`web storage test: ok\n${results.map((r) => `  ${r}`).join('\n')}`);
