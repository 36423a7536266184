// Drives the web smoke build in headless Chromium as a phone: waits for the WebGL 2 context and the
// library checks in the program's console log, taps the canvas and clicks it, and checks that the
// touch and the mouse events arrived. Exits non-zero on any failure.
//
//   node smoke.mjs DIR [--screenshot FILE]
// DIR holds index.html, smoke.js and smoke.wasm. CHROMIUM overrides the browser's path.
import fs from 'node:fs';
import path from 'node:path';
import { ConsoleLog, launchPhone, serve } from './browser.mjs';

const WAIT_MS = 30000;

function usage(message) {
  console.error(`web smoke test: ${message}\nusage: node smoke.mjs DIR [--screenshot FILE]`);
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
  if (!fs.existsSync(path.join(dir, 'index.html'))) usage(`${dir} has no index.html: build it first`);
  return { dir: path.resolve(dir), screenshot: path.resolve(screenshot ?? path.join(dir, 'smoke.png')) };
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const started = Date.now();
  const server = await serve(args.dir);
  // Its picture is of the board, without the privacy prompt over it.
  const url = `http://127.0.0.1:${server.address().port}/?consent-prompt=skip`;
  const log = new ConsoleLog(WAIT_MS);
  const errors = [];
  let phone = null;
  try {
    phone = await launchPhone('trailtown-web-smoke-');
    const { page } = phone;
    page.on('console', (msg) => log.add(msg.text()));
    page.on('pageerror', (err) => errors.push(err.message));
    await page.goto(url, { waitUntil: 'load' });

    const gl = await log.waitFor(/^smoke: GL_VERSION .*WebGL 2\.0/, 'WebGL 2 context');
    const libs = await log.waitFor(/^smoke: libs /, 'library check');
    if (!libs.startsWith('smoke: libs ok')) throw new Error(libs);
    const frame = await log.waitFor(/^smoke: frame \d+ /, 'frame report');
    const pixel = frame.match(/pixel (\d+) (\d+) (\d+)$/);
    // The program clears to (0.2, 0.6, 0.4).
    if (!pixel || Math.abs(+pixel[1] - 51) > 2 || Math.abs(+pixel[2] - 153) > 2 || Math.abs(+pixel[3] - 102) > 2) {
      throw new Error(`the canvas is not the clear colour: ${frame}`);
    }

    const box = await (await page.$('#canvas')).boundingBox();
    const x = box.x + box.width / 2;
    const y = box.y + box.height / 2;
    await page.touchscreen.tap(x, y);
    const touch = await log.waitFor(/^smoke: touch down x=0\.[45]\d\d y=0\.[45]\d\d/, 'touch at the centre');
    await log.waitFor(/^smoke: touch up /, 'touch release');
    await page.mouse.click(x, y / 2);
    const mouse = await log.waitFor(/^smoke: mouse down x=\d+ y=\d+ button=1$/, 'mouse click');
    await page.screenshot({ path: args.screenshot });
    if (errors.length) throw new Error(`page errors: ${errors.join('; ')}`);

    console.log(`web smoke test: ok in ${((Date.now() - started) / 1000).toFixed(1)} s`);
    for (const line of [gl, libs, frame, touch, mouse]) console.log(`  ${line}`);
    console.log(`  screenshot ${args.screenshot}`);
  } catch (err) {
    console.error(`web smoke test: FAILED: ${err.message}`);
    console.error('console log:\n' + log.lines.map((l) => `  ${l}`).join('\n'));
    if (errors.length) console.error(`page errors: ${errors.join('; ')}`);
    process.exitCode = 1;
  } finally {
    if (phone) await phone.close();
    server.close();
  }
}

await main();
