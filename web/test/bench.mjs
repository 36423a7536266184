// The browser build's figures, each beside its baseline from the same run, in headless Chromium as a
// 360×640 phone at device pixel ratio 2 (software WebGL). Both sites are served from loopback with
// gzip, as a host would serve them.
// - First visit: bytes over the wire (the bodies the loopback server sent, the service worker's own
//   downloads among them), a fresh profile each time; beside them the same files sent without
//   compression, and the empty page.
// - Navigation to the first interactive frame: from the navigation's start to the animation frame after
//   the one that follows level 1's start line ("Current level number is ::… 1"), i.e. the first frame
//   drawn after level 1 has started has been handed to the compositor; for the empty SDL + WebGL 2 page,
//   the same after its first-frame line. Median of RUNS.
// - Frame period during the bot's run at one drawn frame per animation frame (?realtime): the intervals
//   between animation frames over FRAME_MS after level 1 starts, p50 and p95; the empty page's beside.
// - WebAssembly memory over forty levels (?autoplay, the unpaced run): the memory's size at each won
//   level, its peak, and how much it grew after level 1; the empty page's memory beside.
// Prints a table, and the JSON to --json FILE.
//
//   node bench.mjs SITE EMPTY_SITE [--json FILE] [--label TEXT] [--runs N]
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchPhone } from './browser.mjs';

const LEVEL1 = '^Current level number is ::-+ 1$';
const EMPTY_READY = '^empty: first frame ';
const WAIT_MS = 120000;
const FRAME_MS = 10000;
const LEVELS = '1-40';

const MIME = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// Static files on loopback, gzip-compressed (level 6, a common server default) when the browser asks
// and `gzip` is on; the compressed bodies are made once.
function serve(dir, gzip) {
  const packed = new Map();
  const server = http.createServer((req, res) => {
    const urlPath = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = path.join(dir, urlPath === '/' ? 'index.html' : urlPath);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end('not found');
      return;
    }
    const headers = { 'Content-Type': MIME[path.extname(file)] ?? 'application/octet-stream' };
    let body = fs.readFileSync(file);
    if (gzip && /\bgzip\b/.test(req.headers['accept-encoding'] ?? '')) {
      if (!packed.has(file)) packed.set(file, zlib.gzipSync(body, { level: 6 }));
      body = packed.get(file);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers).end(body);
    site.sent += body.length;
  });
  // Counted where they leave: the page's own requests and its service worker's alike.
  const site = { server, sent: 0 };
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      site.url = `http://127.0.0.1:${server.address().port}/`;
      resolve(site);
    });
  });
}

// In the page before its scripts: the time of the frame after the first frame that follows a console
// line matching `ready`, each won level's memory size, and the end of a bot's run.
function watchPage(ready) {
  const re = new RegExp(ready);
  const won = /^Autoplay: \S+ \(level (\d+)\) won/;
  window.__bench = { memory: [] };
  // The program's log goes to stderr (console.error), its own lines to stdout (console.log).
  const seen = (text) => {
    const b = window.__bench;
    if (b.ready === undefined && re.test(text)) {
      b.ready = performance.now();
      b.readyMemory = window.Module?.HEAPU8?.length;
      requestAnimationFrame(() => requestAnimationFrame(() => (b.interactive = performance.now())));
    }
    const m = won.exec(text);
    if (m) b.memory.push([+m[1], window.Module.HEAPU8.length]);
    if (text.startsWith('trailtown: run over')) b.over = text;
  };
  for (const name of ['log', 'error']) {
    const write = console[name];
    console[name] = function (...args) {
      write.apply(console, args);
      seen(String(args[0]));
    };
  }
}

async function openPage(url, ready) {
  const phone = await launchPhone('trailtown-web-bench-');
  const page = phone.page;
  await page.evaluateOnNewDocument(watchPage, ready);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.__bench.interactive !== undefined, { timeout: WAIT_MS, polling: 50 });
  return { phone, page };
}

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}

function percentile(values, p) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.max(0, Math.ceil((p / 100) * s.length) - 1))];
}

// One first visit: bytes over the wire and the navigation to the first interactive frame.
async function firstVisit(site, ready) {
  const before = site.sent;
  const { phone, page } = await openPage(site.url, ready);
  try {
    const b = await page.evaluate(() => window.__bench);
    return { bytes: site.sent - before, interactiveMs: b.interactive, readyMs: b.ready };
  } finally {
    await phone.close();
  }
}

async function framePeriods(url, ready) {
  const { phone, page } = await openPage(url, ready);
  try {
    const intervals = await page.evaluate(
      (ms) =>
        new Promise((resolve) => {
          const out = [];
          let last = null;
          const end = performance.now() + ms;
          const tick = (t) => {
            if (last !== null) out.push(t - last);
            last = t;
            if (t < end) requestAnimationFrame(tick);
            else resolve(out);
          };
          requestAnimationFrame(tick);
        }),
      FRAME_MS,
    );
    return { frames: intervals.length, p50Ms: percentile(intervals, 50), p95Ms: percentile(intervals, 95) };
  } finally {
    await phone.close();
  }
}

async function memoryOverLevels(url) {
  const { phone, page } = await openPage(url, LEVEL1);
  try {
    await page.waitForFunction(() => window.__bench.over !== undefined, { timeout: 20 * WAIT_MS, polling: 200 });
    const b = await page.evaluate(() => window.__bench);
    if (b.over !== 'trailtown: run over (exit code 0)') throw new Error(`the bot's run failed: ${b.over}`);
    const sizes = b.memory.map(([, size]) => size);
    const atLevel1 = b.memory.find(([level]) => level === 1)?.[1] ?? sizes[0];
    return {
      levels: b.memory.length,
      atStartBytes: b.readyMemory,
      atLevel1Bytes: atLevel1,
      peakBytes: Math.max(...sizes),
      growthAfterLevel1Bytes: Math.max(...sizes) - atLevel1,
      perLevelBytes: b.memory,
    };
  } finally {
    await phone.close();
  }
}

async function emptyMemory(url) {
  const { phone, page } = await openPage(url, EMPTY_READY);
  try {
    return await page.evaluate(() => window.Module.HEAPU8.length);
  } finally {
    await phone.close();
  }
}

function parseArgs(argv) {
  const args = { runs: 5, label: '', json: null };
  const rest = [];
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--json') args.json = argv[++i];
    else if (argv[i] === '--label') args.label = argv[++i];
    else if (argv[i] === '--runs') args.runs = +argv[++i];
    else rest.push(argv[i]);
  }
  [args.site, args.empty] = rest;
  if (!args.empty || !(args.runs >= 1)) {
    console.error('usage: node bench.mjs SITE EMPTY_SITE [--json FILE] [--label TEXT] [--runs N]');
    process.exit(2);
  }
  return args;
}

const MB = 1024 * 1024;
const mb = (b) => (b / MB).toFixed(2);
const ms = (t) => t.toFixed(1);
const progress = (what) => console.error(`web bench: ${what}`);

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const game = await serve(path.resolve(args.site), true);
  const gameRaw = await serve(path.resolve(args.site), false);
  const empty = await serve(path.resolve(args.empty), true);
  try {
    const gameVisits = [];
    const emptyVisits = [];
    // Interleaved, so a busy moment on the machine falls on both.
    for (let i = 0; i < args.runs; ++i) {
      progress(`first visit ${i + 1} of ${args.runs}`);
      gameVisits.push(await firstVisit(game, LEVEL1));
      emptyVisits.push(await firstVisit(empty, EMPTY_READY));
    }
    const raw = await firstVisit(gameRaw, LEVEL1);
    progress('frame period');
    const gameFrames = await framePeriods(`${game.url}?autoplay&levels=${LEVELS}&seed=1&realtime`, LEVEL1);
    const emptyFrames = await framePeriods(empty.url, EMPTY_READY);
    progress('memory over forty levels');
    const memory = await memoryOverLevels(`${game.url}?autoplay&levels=${LEVELS}&seed=1`);
    const emptyHeap = await emptyMemory(empty.url);

    const nav = median(gameVisits.map((v) => v.interactiveMs));
    const navEmpty = median(emptyVisits.map((v) => v.interactiveMs));
    const result = {
      label: args.label,
      firstVisit: {
        bytes: median(gameVisits.map((v) => v.bytes)),
        uncompressedBytes: raw.bytes,
        emptyPageBytes: median(emptyVisits.map((v) => v.bytes)),
      },
      navigationToInteractive: {
        runs: args.runs,
        medianMs: nav,
        allMs: gameVisits.map((v) => v.interactiveMs),
        // Where the time goes: the start line itself, against the frame after it.
        startLineMedianMs: median(gameVisits.map((v) => v.readyMs)),
        emptyPageMedianMs: navEmpty,
        emptyPageAllMs: emptyVisits.map((v) => v.interactiveMs),
        ratio: nav / navEmpty,
      },
      framePeriod: { autoplay: gameFrames, emptyPage: emptyFrames },
      memory: { ...memory, emptyPageBytes: emptyHeap },
    };
    if (args.json) fs.writeFileSync(args.json, JSON.stringify(result, null, 2) + '\n');

    const rows = [
      ['first visit, bytes (gzip)', `${mb(result.firstVisit.bytes)} MB`,
        `${mb(raw.bytes)} MB uncompressed; empty page ${mb(result.firstVisit.emptyPageBytes)} MB`,
        `${(result.firstVisit.bytes / raw.bytes).toFixed(2)} of uncompressed`],
      ['navigation to interactive frame', `${ms(nav)} ms (start line at ${ms(result.navigationToInteractive.startLineMedianMs)} ms)`,
        `empty page ${ms(navEmpty)} ms`,
        `${result.navigationToInteractive.ratio.toFixed(2)}×`],
      ['frame period p50 (autoplay)', `${ms(gameFrames.p50Ms)} ms`, `empty page ${ms(emptyFrames.p50Ms)} ms`,
        `${(gameFrames.p50Ms / emptyFrames.p50Ms).toFixed(2)}×`],
      ['frame period p95 (autoplay)', `${ms(gameFrames.p95Ms)} ms`, `empty page ${ms(emptyFrames.p95Ms)} ms`,
        `${(gameFrames.p95Ms / emptyFrames.p95Ms).toFixed(2)}×`],
      ['wasm memory, peak over 40 levels', `${mb(memory.peakBytes)} MB`, `empty page ${mb(emptyHeap)} MB`,
        `${(memory.peakBytes / emptyHeap).toFixed(2)}×`],
      ['wasm memory, growth after level 1', `${mb(memory.growthAfterLevel1Bytes)} MB`,
        `level 1 ${mb(memory.atLevel1Bytes)} MB`, `${memory.levels} levels`],
    ];
    console.log(`web bench${args.label ? ` (${args.label})` : ''}:`);
    console.log('| figure | value | baseline | ratio |\n|---|---|---|---|');
    for (const r of rows) console.log(`| ${r.join(' | ')} |`);
  } finally {
    game.server.close();
    gameRaw.server.close();
    empty.server.close();
  }
}

try {
  await main();
} catch (err) {
  console.error(`web bench: FAILED: ${err.message}`);
  process.exitCode = 1;
}
