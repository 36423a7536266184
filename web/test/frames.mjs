// The frame period of the web build on level 1, and where a frame's WebGL calls go. Loads the site in
// headless Chromium as the phone (360×640, touch), waits for level 1, lets it settle, then times the
// page's animation frames. With --count, every WebGL 2 method is wrapped in the page (before the
// program starts) and the calls a frame makes are counted by name, with the time the page spends in
// them; the wrapping costs time itself, so its frame period is not the one to report.
//
//   node frames.mjs DIR [--frames N] [--dpr R] [--count] [--trace FILE]
// DIR is the site. --dpr sets the phone's device pixel ratio (default 2; the page caps what it uses).
// --trace writes Chrome's trace of the timed frames (open it in chrome://tracing or Perfetto).
import fs from 'node:fs';
import path from 'node:path';
import { ConsoleLog, framePeriods, launchPhone, percentile, serve } from './browser.mjs';

const WAIT_MS = 60000;
const SETTLE_MS = 1500;

function usage(message) {
  console.error(`web frames: ${message}\nusage: node frames.mjs DIR [--frames N] [--dpr R] [--count] [--trace FILE]`);
  process.exit(2);
}

function parseArgs(argv) {
  const args = { dir: null, frames: 120, dpr: 2, count: false, trace: null };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) usage(`${a} needs a value`);
      return argv[++i];
    };
    if (a === '--frames') args.frames = Number.parseInt(value(), 10);
    else if (a === '--dpr') args.dpr = Number.parseFloat(value());
    else if (a === '--count') args.count = true;
    else if (a === '--trace') args.trace = path.resolve(value());
    else if (args.dir === null) args.dir = a;
    else usage(`unexpected argument '${a}'`);
  }
  if (args.dir === null) usage('no folder given');
  if (!(args.frames > 0)) usage('--frames needs a positive whole number');
  if (!(args.dpr > 0)) usage('--dpr needs a positive number');
  if (!fs.existsSync(path.join(args.dir, 'index.html'))) usage(`${args.dir} has no index.html: build it first (make web)`);
  args.dir = path.resolve(args.dir);
  return args;
}

// Runs in the page before its scripts: counts and times every WebGL 2 call by method name.
function hookWebGl() {
  const proto = WebGL2RenderingContext.prototype;
  const calls = {};
  let ms = 0;
  for (const name of Object.getOwnPropertyNames(proto)) {
    const desc = Object.getOwnPropertyDescriptor(proto, name);
    if (typeof desc.value !== 'function' || name === 'constructor') continue;
    const real = desc.value;
    proto[name] = function (...a) {
      const t = performance.now();
      try {
        return real.apply(this, a);
      } finally {
        ms += performance.now() - t;
        calls[name] = (calls[name] || 0) + 1;
      }
    };
  }
  window.__webgl = {
    take() {
      const out = { calls: { ...calls }, ms };
      for (const k of Object.keys(calls)) delete calls[k];
      ms = 0;
      return out;
    },
  };
}


async function main() {
  const args = parseArgs(process.argv.slice(2));
  const server = await serve(args.dir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const log = new ConsoleLog(WAIT_MS);
  let phone = null;
  try {
    phone = await launchPhone('trailtown-web-frames-');
    const { page } = phone;
    if (args.dpr !== 2) {
      await page.setViewport({ width: 360, height: 640, deviceScaleFactor: args.dpr, isMobile: true, hasTouch: true });
    }
    page.on('console', (msg) => log.add(msg.text()));
    if (args.count) await page.evaluateOnNewDocument(hookWebGl);
    await page.goto(url, { waitUntil: 'load' });
    await log.waitFor(/^Current level number is ::-+ 1$/, 'level 1 start');
    await new Promise((resolve) => setTimeout(resolve, SETTLE_MS));
    const size = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return `${c.width}x${c.height}`;
    });
    if (args.count) await page.evaluate(() => window.__webgl.take());
    if (args.trace) await page.tracing.start({ path: args.trace, categories: ['gpu', 'gpu.angle', 'viz', 'cc', 'skia', 'toplevel', 'blink', 'v8', 'disabled-by-default-gpu.service', 'disabled-by-default-devtools.timeline'] });
    const periods = await framePeriods(page, args.frames);
    if (args.trace) await page.tracing.stop();
    const mean = periods.reduce((a, b) => a + b, 0) / periods.length;
    console.log(`web frames: canvas ${size} at device pixel ratio ${args.dpr}, ${periods.length} frames`);
    console.log(`  frame period: p50 ${percentile(periods, 50).toFixed(1)} ms, p95 ${percentile(periods, 95).toFixed(1)} ms, mean ${mean.toFixed(1)} ms`);
    if (args.count) {
      const { calls, ms } = await page.evaluate(() => window.__webgl.take());
      const n = args.frames;
      const total = Object.values(calls).reduce((a, b) => a + b, 0);
      console.log(`  WebGL calls a frame: ${(total / n).toFixed(0)}, ${(ms / n).toFixed(2)} ms in them (with the counting)`);
      for (const [name, c] of Object.entries(calls).sort((a, b) => b[1] - a[1])) {
        console.log(`    ${name.padEnd(28)} ${(c / n).toFixed(1)}`);
      }
    }
  } catch (err) {
    console.error(`web frames: FAILED: ${err.message}`);
    console.error('console log:\n' + log.lines.slice(-40).map((l) => `  ${l}`).join('\n'));
    process.exitCode = 1;
  } finally {
    if (phone) await phone.close();
    server.close();
  }
}

await main();
