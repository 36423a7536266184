// Drives the game's web build in headless Chromium as a phone: loads the site, waits for the program's
// console lines that the game scene is loaded and level 1 has started, lets the first frames of the
// level draw, and takes a screenshot. Exits non-zero on any failure.
//
//   node game.mjs DIR [--screenshot FILE]
// DIR is the site (index.html, trailtown.js, .wasm, .data). CHROMIUM overrides the browser's path.
import fs from 'node:fs';
import path from 'node:path';
import { ConsoleLog, launchPhone, serve } from './browser.mjs';

const WAIT_MS = 60000;
// Frames of the level drawn before the screenshot: the splash's fade has ended by then.
const SETTLE_MS = 1500;

function usage(message) {
  console.error(`web game test: ${message}\nusage: node game.mjs DIR [--screenshot FILE]`);
  process.exit(2);
}

function parseArgs(argv) {
  let dir = null;
  let screenshot = null;
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--screenshot') {
      if (i + 1 >= argv.length) usage('--screenshot needs a file');
      screenshot = argv[++i];
    } else if (dir === null) {
      dir = argv[i];
    } else {
      usage(`unexpected argument '${argv[i]}'`);
    }
  }
  if (dir === null) usage('no folder given');
  if (!fs.existsSync(path.join(dir, 'index.html'))) usage(`${dir} has no index.html: build it first (make web)`);
  return { dir: path.resolve(dir), screenshot: path.resolve(screenshot ?? path.join(dir, 'level1.png')) };
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const server = await serve(args.dir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const log = new ConsoleLog(WAIT_MS);
  const errors = [];
  let phone = null;
  try {
    phone = await launchPhone('trailtown-web-game-');
    const { page } = phone;
    page.on('console', (msg) => log.add(msg.text()));
    page.on('pageerror', (err) => errors.push(err.message));
    const navigated = Date.now();
    await page.goto(url, { waitUntil: 'load' });
    const loaded = Date.now();

    await log.waitFor(/^Scene loaded: Splash$/, 'splash scene');
    await log.waitFor(/^Scene loaded: GamePlay$/, 'game scene');
    const level = await log.waitFor(/^Current level number is ::-+ 1$/, 'level 1 start');
    const levelAt = Date.now();
    await new Promise((resolve) => setTimeout(resolve, SETTLE_MS));
    await page.screenshot({ path: args.screenshot });
    const aborted = log.lines.find((l) => /^(Aborted|RuntimeError|exception thrown)/.test(l));
    if (aborted) throw new Error(`the program stopped: ${aborted}`);
    if (errors.length) throw new Error(`page errors: ${errors.join('; ')}`);

    console.log('web game test: ok');
    console.log(`  page load ${((loaded - navigated) / 1000).toFixed(2)} s, level 1 at ${((levelAt - navigated) / 1000).toFixed(2)} s after navigation`);
    console.log(`  ${level}`);
    console.log(`  screenshot ${args.screenshot}`);
  } catch (err) {
    console.error(`web game test: FAILED: ${err.message}`);
    console.error('console log:\n' + log.lines.map((l) => `  ${l}`).join('\n'));
    if (errors.length) console.error(`page errors: ${errors.join('; ')}`);
    process.exitCode = 1;
  } finally {
    if (phone) await phone.close();
    server.close();
  }
}

await main();
