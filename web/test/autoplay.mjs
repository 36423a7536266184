// The bot's run in the browser: `?autoplay&levels=A-B&seed=N` must win every level (the program's
// "Autoplay: <level> (level N) won" lines, in order) and end with exit code 0; the saved store is then
// read out of the page's file system and written to STORE, for compare_store.py against the desktop's.
// Exits non-zero on any failure.
//
//   node autoplay.mjs SITE STORE [--levels A-B] [--seed N]
import fs from 'node:fs';
import path from 'node:path';
import { ConsoleLog, launchPhone, serve } from './browser.mjs';

// Per level, on a loaded two-core machine with ~250 ms pictures; a level takes seconds.
const LEVEL_WAIT_MS = 180000;
const STORE_PATH = '/persistent/trailtown/prefs.sqlite';

function parseArgs(argv) {
  const args = { levels: '1-40', seed: '1' };
  const rest = [];
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--levels' || argv[i] === '--seed') args[argv[i].slice(2)] = argv[++i];
    else rest.push(argv[i]);
  }
  [args.site, args.store] = rest;
  const m = /^(\d+)-(\d+)$/.exec(args.levels ?? '');
  if (!args.store || !m || !/^\d+$/.test(args.seed ?? '')) {
    console.error('usage: node autoplay.mjs SITE STORE [--levels A-B] [--seed N]');
    process.exit(2);
  }
  args.first = +m[1];
  args.last = +m[2];
  return args;
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const site = await serve(path.resolve(args.site));
  const log = new ConsoleLog(LEVEL_WAIT_MS);
  const phone = await launchPhone('trailtown-web-autoplay-');
  const started = Date.now();
  try {
    // A level the bot gives up on, or the page failing, ends the wait at once.
    let fail;
    const failure = new Promise((resolve, reject) => {
      fail = reject;
    });
    failure.catch(() => {});
    const add = (line) => {
      log.add(line);
      if (/^\[error\] Autoplay: |^page error: /.test(line)) fail(new Error(line));
    };
    phone.page.on('console', (msg) => add(msg.text()));
    phone.page.on('pageerror', (err) => add(`page error: ${err.message}`));
    const url = `http://127.0.0.1:${site.address().port}/?autoplay&levels=${args.levels}&seed=${args.seed}`;
    await phone.page.goto(url, { waitUntil: 'load' });
    for (let n = args.first; n <= args.last; ++n) {
      const won = new RegExp(`^Autoplay: \\S+ \\(level ${n}\\) won in \\d+ attempts?$`);
      const line = await Promise.race([log.waitFor(won, `level ${n} won`), failure]);
      console.log(`web autoplay: ${line} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    }
    const end = await Promise.race([log.waitFor(/^trailtown: run over \(exit code \d+\)$/, 'the end of the run'), failure]);
    if (end !== 'trailtown: run over (exit code 0)') throw new Error(end);
    const bytes = await phone.page.evaluate((file) => Array.from(FS.readFile(file)), STORE_PATH);
    fs.writeFileSync(args.store, Buffer.from(bytes));
    console.log(`web autoplay: levels ${args.levels} won in ${((Date.now() - started) / 1000).toFixed(1)} s; ` +
                `store (${bytes.length} B) in ${args.store}`);
  } catch (err) {
    console.error(`web autoplay: FAILED: ${err.message}\nlast console lines:\n` +
                  log.lines.slice(-15).map((l) => `  ${l}`).join('\n'));
    process.exitCode = 1;
  } finally {
    await phone.close();
    site.close();
  }
}

await main();
// Waits that lost to a failure would hold the process until their time-outs.
process.exit(process.exitCode ?? 0);
