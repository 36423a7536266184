// What the browser drivers share: the site served on loopback, Debian's Chromium started headless as
// a 360×640 phone at device pixel ratio 2 with touch, and the page's console log to wait on.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const MIME = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not on PATH under this name
    }
  }
  throw new Error('no chromium on PATH (run scripts/web/setup.sh, or set CHROMIUM)');
}

// Static files from one folder, on loopback only, on the port given (0: one the system picks).
export function serve(dir, port = 0) {
  const server = http.createServer((req, res) => {
    const urlPath = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = path.join(dir, urlPath === '/' ? 'index.html' : urlPath);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end('not found');
      return;
    }
    res.writeHead(200, { 'Content-Type': MIME[path.extname(file)] ?? 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

// Console lines, and waiting for one that matches.
export class ConsoleLog {
  constructor(waitMs) {
    this.waitMs = waitMs;
    this.lines = [];
    this.waiters = [];
  }
  add(line) {
    this.lines.push(line);
    const waiting = [];
    for (const w of this.waiters) {
      if (w.pattern.test(line)) {
        clearTimeout(w.timer);
        w.resolve(line);
      } else {
        waiting.push(w);
      }
    }
    this.waiters = waiting;
  }
  waitFor(pattern, what) {
    const seen = this.lines.find((l) => pattern.test(l));
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const waiter = { pattern, resolve };
      waiter.timer = setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== waiter);
        reject(new Error(`no ${what} within ${this.waitMs / 1000} s (wanted ${pattern})`));
      }, this.waitMs);
      this.waiters.push(waiter);
    });
  }
}

// Chromium on software WebGL with a fresh profile, and one page set up as the phone. close() ends both
// and removes the profile.
export async function launchPhone(prefix) {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
  const flags = [
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    // The machine's network is closed: no background connections at all.
    '--disable-background-networking',
    '--disable-component-update',
    '--no-first-run',
    '--disable-sync',
  ];
  // Chromium will not start as root with its sandbox; users are not root and keep it.
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  let browser = null;
  try {
    browser = await puppeteer.launch({
      executablePath: findChromium(),
      headless: true,
      args: ['--headless=new', ...flags],
      userDataDir,
    });
    const page = await browser.newPage();
    await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    return {
      browser,
      page,
      async close() {
        await browser.close();
        fs.rmSync(userDataDir, { recursive: true, force: true });
      },
    };
  } catch (err) {
    if (browser) await browser.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
    throw err;
  }
}

// Stops a server from serve() at once, open keep-alive connections too: the page then has no network.
export function stopServer(server) {
  return new Promise((resolve) => {
    server.close(() => resolve());
    server.closeAllConnections();
  });
}

// The game's site opened on the phone: the server, the page, its console log and its uncaught errors.
// `beforeLoad(page)` runs before the first navigation (e.g. evaluateOnNewDocument). close() ends all.
export async function openGame(dir, prefix, { waitMs = 60000, beforeLoad = null } = {}) {
  const server = await serve(dir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const log = new ConsoleLog(waitMs);
  const errors = [];
  let phone = null;
  try {
    phone = await launchPhone(prefix);
  } catch (err) {
    server.close();
    throw err;
  }
  const { page } = phone;
  page.on('console', (msg) => log.add(msg.text()));
  page.on('pageerror', (err) => errors.push(err.message));
  if (beforeLoad) await beforeLoad(page);
  return {
    server,
    url,
    page,
    log,
    errors,
    // The program's own abort, an uncaught page error or a sound that did not load, as an exception.
    checkHealthy() {
      const aborted = log.lines.find((l) => /^(Aborted|RuntimeError|exception thrown)/.test(l));
      if (aborted) throw new Error(`the program stopped: ${aborted}`);
      if (errors.length) throw new Error(`page errors: ${errors.join('; ')}`);
      const sound = log.lines.find((l) => /^(\[error\] )?audio: cannot/.test(l));
      if (sound) throw new Error(`a sound did not load: ${sound}`);
    },
    async close() {
      await phone.close();
      if (server.listening) await stopServer(server);
    },
  };
}

export const LEVEL_START = (n) => new RegExp(`^Current level number is ::-+ ${n}$`);

// The times between the page's next animation frames, in milliseconds, sorted.
export async function framePeriods(page, count) {
  const periods = await page.evaluate(
    (n) =>
      new Promise((resolve) => {
        const times = [];
        const tick = (t) => {
          times.push(t);
          if (times.length > n) resolve(times.slice(1).map((x, i) => x - times[i]));
          else requestAnimationFrame(tick);
        };
        requestAnimationFrame(tick);
      }),
    count,
  );
  return periods.sort((a, b) => a - b);
}

export function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}
