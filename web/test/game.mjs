// Drives the game's web build in headless Chromium as a phone: loads the site, waits for the program's
// console lines that the game scene is loaded and level 1 has started, lets the first frames of the
// level draw, and takes a screenshot. With --play, then plays level 1 by touch from an input recording
// of the trail (tools/trailreplay: a press on the crowd, a drag through its paint point to its parking,
// a release, on the 720×1280 picture the phone's canvas has), waits for the level's win line and takes
// a second screenshot, taps "No thanks" and waits for level 2, then reloads the page and waits for
// level 2 again (the saved progress, back from the browser's storage). Exits non-zero on any failure.
//
//   node game.mjs DIR [--screenshot FILE] [--play RECORDING [--walk-screenshot FILE] [--win-screenshot FILE]]
// DIR is the site (index.html, trailtown.js, .wasm, .data). CHROMIUM overrides the browser's path.
import fs from 'node:fs';
import path from 'node:path';
import { ConsoleLog, framePeriods, launchPhone, percentile, serve } from './browser.mjs';

const WAIT_MS = 60000;
// Frames of the level drawn before the screenshot: the splash's fade has ended by then.
const SETTLE_MS = 1500;
const WALK_MS = 1000;
// Animation frames timed on level 1, for the frame period: two seconds at 60 fps, enough for a p95.
const FRAMES_MEASURED = 120;

function usage(message) {
  console.error(`web game test: ${message}\nusage: node game.mjs DIR [--screenshot FILE]`);
  process.exit(2);
}

function parseArgs(argv) {
  let dir = null;
  let screenshot = null;
  let walkScreenshot = null;
  let play = null;
  let winScreenshot = null;
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--screenshot' || argv[i] === '--play' || argv[i] === '--win-screenshot' ||
      argv[i] === '--walk-screenshot') {
      if (i + 1 >= argv.length) usage(`${argv[i]} needs a file`);
      const value = argv[++i];
      if (argv[i - 1] === '--screenshot') screenshot = value;
      else if (argv[i - 1] === '--play') play = value;
      else if (argv[i - 1] === '--walk-screenshot') walkScreenshot = value;
      else winScreenshot = value;
    } else if (dir === null) {
      dir = argv[i];
    } else {
      usage(`unexpected argument '${argv[i]}'`);
    }
  }
  if (dir === null) usage('no folder given');
  if (!fs.existsSync(path.join(dir, 'index.html'))) usage(`${dir} has no index.html: build it first (make web)`);
  if (play !== null && !fs.existsSync(play)) usage(`no recording ${play}`);
  return {
    dir: path.resolve(dir),
    screenshot: path.resolve(screenshot ?? path.join(dir, 'level1.png')),
    play,
    winScreenshot: path.resolve(winScreenshot ?? path.join(dir, 'win.png')),
    walkScreenshot: walkScreenshot && path.resolve(walkScreenshot),
  };
}


// The recording's touches: "trailtown-input 1", then a frame a line: seconds, x, y (pixels of a
// 720×1280 picture, y up), and h (held), p (pressed), r (released) or "-".
const PICTURE = { width: 720, height: 1280 };
// The win panel's "No thanks" button on that picture, y down (docs/screenshots/web-level1-win.png).
const NO_THANKS = { x: 360, y: 877 };
function readTouches(file) {
  const lines = fs.readFileSync(file, 'utf8').split('\n').filter((l) => l.length > 0);
  if (lines[0] !== 'trailtown-input 1') throw new Error(`${file} is not an input recording`);
  return lines.slice(1).map((line, i) => {
    const [seconds, x, y, flags] = line.split(' ');
    if (flags === undefined || Number.isNaN(+x) || Number.isNaN(+y) || Number.isNaN(+seconds)) {
      throw new Error(`${file}:${i + 2}: not a frame: ${line}`);
    }
    return { x: +x, y: +y, held: flags.includes('h'), released: flags.includes('r') };
  });
}

// One touch event a frame: down where the finger first holds, moves while it holds, up at the release.
async function playTouches(page, touches) {
  const box = await (await page.$('#canvas')).boundingBox();
  const cdp = await page.createCDPSession();
  const nextFrame = () => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
  let down = false;
  for (const t of touches) {
    const point = {
      x: box.x + (t.x * box.width) / PICTURE.width,
      y: box.y + ((PICTURE.height - t.y) * box.height) / PICTURE.height,
    };
    if (t.held) {
      await cdp.send('Input.dispatchTouchEvent', { type: down ? 'touchMove' : 'touchStart', touchPoints: [point] });
      down = true;
    } else if (down && t.released) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      down = false;
    }
    await nextFrame();
  }
  if (down) await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const server = await serve(args.dir);
  // The driver plays the board: the privacy prompt would hold its presses.
  const url = `http://127.0.0.1:${server.address().port}/?consent-prompt=skip`;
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
    const periods = await framePeriods(page, FRAMES_MEASURED);
    await page.screenshot({ path: args.screenshot });
    let won = null;
    let reloaded = null;
    let next = null;
    if (args.play) {
      await playTouches(page, readTouches(args.play));
      if (args.walkScreenshot) {
        // The crowd sets off when its trail is done: a second later it is on its way.
        await new Promise((resolve) => setTimeout(resolve, WALK_MS));
        await page.screenshot({ path: args.walkScreenshot });
      }
      won = await log.waitFor(/^GA_ Data String Complete :Level_1$/, 'level 1 won');
      await new Promise((resolve) => setTimeout(resolve, SETTLE_MS));
      await page.screenshot({ path: args.winScreenshot });
      // "No thanks" moves on and saves the next level; the page's storage must hand it back after a reload.
      const box = await (await page.$('#canvas')).boundingBox();
      await page.touchscreen.tap(
        box.x + (NO_THANKS.x * box.width) / PICTURE.width,
        box.y + (NO_THANKS.y * box.height) / PICTURE.height,
      );
      next = await log.waitFor(/^Current level number is ::-+ 2$/, 'level 2 start after "No thanks"');
      await new Promise((resolve) => setTimeout(resolve, SETTLE_MS));
      log.lines = [];
      await page.reload({ waitUntil: 'load' });
      reloaded = await log.waitFor(/^Current level number is ::-+ \d+$/, 'a level start after the reload');
      if (!/ 2$/.test(reloaded)) throw new Error(`after the reload: ${reloaded} (wanted level 2)`);
    }
    const aborted = log.lines.find((l) => /^(Aborted|RuntimeError|exception thrown)/.test(l));
    if (aborted) throw new Error(`the program stopped: ${aborted}`);
    if (errors.length) throw new Error(`page errors: ${errors.join('; ')}`);

    console.log('web game test: ok');
    console.log(`  page load ${((loaded - navigated) / 1000).toFixed(2)} s, level 1 at ${((levelAt - navigated) / 1000).toFixed(2)} s after navigation`);
    console.log(`  ${level}`);
    console.log(`  frame period on level 1: p50 ${percentile(periods, 50).toFixed(1)} ms, p95 ${percentile(periods, 95).toFixed(1)} ms`);
    console.log(`  screenshot ${args.screenshot}`);
    if (won) console.log(`  ${won}\n  screenshot ${args.winScreenshot}\n  ${next}\n  after a reload: ${reloaded}`);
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
