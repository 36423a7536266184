// The settings fetch through the browser's fetch, against the desktop's settings server: an answer is
// taken (no backup), a 404 and a broken body end in the backup settings with their reason, and a server
// that sends no CORS headers (`--cors off`) is unreachable for the page, which also ends in the backup,
// and so does one that answers after the time-out.
// Exits non-zero on any failure.
//
//   node settings.mjs SITE SETTINGS_SERVER APPS_JSON
import { spawn } from 'node:child_process';
import path from 'node:path';
import { ConsoleLog, launchPhone, serve } from './browser.mjs';

const WAIT_MS = 60000;
// After level 1 starts, time for a failed fetch to show; a loopback answer takes milliseconds.
const QUIET_MS = 4000;
const BACKUP = '[warning] [HALCYRA][WARN] Using backup app settings for Android.';
const FAILED = '[error] [HALCYRA][ERROR] Failed to get app settings for Android: ';

const CASES = [
  { name: 'an answer', server: [], failure: null },
  { name: 'a 404', server: ['--status', '404'], failure: /NotFound$/ },
  { name: 'invalid JSON', server: ['--broken-body', 'invalid-json'], failure: /not valid JSON/ },
  { name: 'no CORS headers', server: ['--cors', 'off'], failure: /the browser could not reach the server$/ },
  // Longer than the SDK's 100 s time-out; the reason is worded as the desktop's client words it. It
  // runs beside the others.
  {
    name: 'a slow answer',
    server: ['--delay-ms', '115000'],
    failure: /: the request timed out after 100 seconds$/,
    waitMs: 160000,
    beside: true,
  },
];

function startSettingsServer(binary, apps, extra) {
  const child = spawn(binary, ['--apps', apps, '--port', '0', ...extra], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let out = '';
    child.once('error', reject);
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const m = out.match(/listening on 127\.0\.0\.1:(\d+)/);
      if (m) resolve({ child, port: +m[1], requests: () => (out.match(/^GET /gm) ?? []).length });
    });
  });
}

async function runCase(site, binary, apps, c) {
  const server = await startSettingsServer(binary, apps, c.server);
  const settingsPort = server.port;
  const log = new ConsoleLog(c.waitMs ?? WAIT_MS);
  const phone = await launchPhone('trailtown-web-settings-');
  try {
    phone.page.on('console', (msg) => log.add(msg.text()));
    await phone.page.goto(`${site}?settings-url=http://127.0.0.1:${settingsPort}`, { waitUntil: 'load' });
    await log.waitFor(/^Current level number is ::-+ 1$/, 'level 1 start');
    if (c.failure) {
      const failed = await log.waitFor(new RegExp('^' + FAILED.replace(/[[\]]/g, '\\$&')), 'the failure line');
      if (!c.failure.test(failed)) throw new Error(`wrong reason: ${failed}`);
      await log.waitFor(/^\[warning\] \[HALCYRA\]\[WARN\] Using backup app settings for Android\.$/, 'backup');
      return failed;
    }
    await new Promise((resolve) => setTimeout(resolve, QUIET_MS));
    const bad = log.lines.find((l) => l === BACKUP || l.startsWith(FAILED));
    if (bad) throw new Error(bad);
    if (server.requests() < 1) throw new Error('the settings server was never asked');
    return `taken (${server.requests()} request)`;
  } catch (err) {
    err.message += '\nconsole log:\n' + log.lines.filter((l) => l.includes('HALCYRA')).map((l) => `  ${l}`).join('\n');
    throw err;
  } finally {
    await phone.close();
    server.child.kill();
  }
}

async function main() {
  const [siteDir, binary, apps] = process.argv.slice(2);
  if (!apps) {
    console.error('usage: node settings.mjs SITE SETTINGS_SERVER APPS_JSON');
    process.exit(2);
  }
  const site = await serve(path.resolve(siteDir));
  const url = `http://127.0.0.1:${site.address().port}/`;
  let failed = 0;
  const run = async (c) => {
    try {
      console.log(`web settings test: ${c.name}: ${await runCase(url, binary, apps, c)}`);
    } catch (err) {
      console.error(`web settings test: ${c.name}: FAILED: ${err.message}`);
      ++failed;
    }
  };
  const beside = Promise.all(CASES.filter((c) => c.beside).map(run));
  for (const c of CASES.filter((c) => !c.beside)) await run(c);
  await beside;
  site.close();
  if (failed) process.exitCode = 1;
}

await main();
