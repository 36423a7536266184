// The page's life as the game's: the first tap lets the browser's audio start; a hidden page pauses the
// game (its log line, audio suspended, no frames run) and a visible one resumes it (the line, audio
// running, frames again). The page's hiding is emulated (visibilityState and its event), so the browser
// itself would go on running the page: frames that stop are the game's doing. Frames are counted by
// the main loop's own hook (Module.postMainLoop), whatever timing it uses.
// Page reads go through CDP without a user gesture, so that only the tap can unlock the audio.
//
//   node lifecycle.mjs DIR
// DIR is the built site (make web). CHROMIUM overrides the browser's path.
import fs from 'node:fs';
import path from 'node:path';
import { LEVEL_START, openGame } from './browser.mjs';

// Long enough for several frames at today's software-WebGL frame period (~250 ms).
const WATCH_MS = 2000;

const dir = process.argv[2];
if (!dir || !fs.existsSync(path.join(dir, 'index.html'))) {
  console.error('web lifecycle test: usage: node lifecycle.mjs DIR (a built site: make web)');
  process.exit(2);
}

function emulateVisibility() {
  window.__hidden = false;
  Object.defineProperty(document, 'visibilityState', { get: () => (window.__hidden ? 'hidden' : 'visible') });
  Object.defineProperty(document, 'hidden', { get: () => window.__hidden });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const game = await openGame(path.resolve(dir), 'trailtown-web-lifecycle-', {
  beforeLoad: (page) => page.evaluateOnNewDocument(emulateVisibility),
});
const { page, log } = game;
try {
  const cdp = await page.createCDPSession();
  const read = async (expression) => {
    const r = await cdp.send('Runtime.evaluate', { expression, returnByValue: true, userGesture: false });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.text}`);
    return r.result.value;
  };
  const audioState = () => read("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'");
  const framesIn = async (ms) => {
    const before = await read('window.__frames');
    await sleep(ms);
    return (await read('window.__frames')) - before;
  };
  const setHidden = (hidden) =>
    read(`window.__hidden = ${hidden}; document.dispatchEvent(new Event('visibilitychange')); true`);
  const expect = (what, got, wanted) => {
    if (got !== wanted) throw new Error(`${what}: ${got} (wanted ${wanted})`);
  };

  await page.goto(game.url, { waitUntil: 'load' });
  await log.waitFor(LEVEL_START(1), 'level 1 start');
  await read('window.__frames = 0; Module.postMainLoop = () => { window.__frames += 1; }; true');
  expect('audio before any touch', await audioState(), 'suspended');
  // A tap on the grass at the board's left edge: nothing there to press.
  await page.touchscreen.tap(12, 320);
  await sleep(300);
  expect('audio after the first tap', await audioState(), 'running');

  const shownFrames = await framesIn(WATCH_MS);
  if (shownFrames < 2) throw new Error(`only ${shownFrames} frames in ${WATCH_MS} ms while shown`);

  await setHidden(true);
  await log.waitFor(/^Paused: the page is hidden$/, 'the pause line');
  await sleep(300); // a frame already under way ends
  const hiddenFrames = await framesIn(WATCH_MS);
  expect('frames while hidden', hiddenFrames, 0);
  expect('audio while hidden', await audioState(), 'suspended');

  await setHidden(false);
  await log.waitFor(/^Resumed: the page is visible$/, 'the resume line');
  const resumedFrames = await framesIn(WATCH_MS);
  if (resumedFrames < 2) throw new Error(`only ${resumedFrames} frames in ${WATCH_MS} ms after the resume`);
  expect('audio after the resume', await audioState(), 'running');
  // One pause and one resume per change: a second "visible" is not another resume.
  await setHidden(false);
  await sleep(300);
  expect('resume lines', log.lines.filter((l) => /^Resumed:/.test(l)).length, 1);
  game.checkHealthy();
  console.log('web lifecycle test: ok');
  console.log(`  frames in ${WATCH_MS} ms: ${shownFrames} shown, ${hiddenFrames} hidden, ${resumedFrames} after the resume`);
} catch (err) {
  console.error(`web lifecycle test: FAILED: ${err.message}`);
  console.error('console log:\n' + log.lines.map((l) => `  ${l}`).join('\n'));
  process.exitCode = 1;
} finally {
  await game.close();
}
