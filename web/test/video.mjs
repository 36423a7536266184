// The cross-promotion video in the browser: the SDK's test scene (?scene=HalcyraTest) plays a trailer
// on its button through the page's video element; its pictures must keep coming (a few a second,
// counted as the page hands them to the game) with no player error, and a screenshot shows it.
//
//   node video.mjs DIR [--screenshot FILE]
// DIR is the built site (make web). CHROMIUM overrides the browser's path.
import fs from 'node:fs';
import path from 'node:path';
import { openGame } from './browser.mjs';

const PLAY_MS = 4000;
// Far fewer than the trailers' 24 a second: today's slow software-WebGL frames take one per frame.
const MIN_PICTURES = 8;

const dir = process.argv[2];
if (!dir || !fs.existsSync(path.join(dir, 'index.html'))) {
  console.error('web video test: usage: node video.mjs DIR [--screenshot FILE] (a built site: make web)');
  process.exit(2);
}
const shotAt = process.argv.indexOf('--screenshot');
// Beside the site by default, not in it: the site is what gets hosted.
const screenshot = path.resolve(shotAt > 0 ? process.argv[shotAt + 1] : path.join(dir, '..', 'video.png'));

const game = await openGame(path.resolve(dir), 'trailtown-web-video-');
const { page, log } = game;
try {
  await page.goto(`${game.url}?scene=HalcyraTest`, { waitUntil: 'load' });
  await log.waitFor(/^Scene loaded: HalcyraTest$/, 'the SDK test scene');
  await new Promise((resolve) => setTimeout(resolve, PLAY_MS));
  const videos = await page.evaluate(() =>
    Object.values(Module.trailtownVideos || {})
      .filter((v) => v && v.video)
      .map((v) => ({ state: v.state, pictures: v.pictures, width: v.width, height: v.height, error: v.error })),
  );
  await page.screenshot({ path: screenshot });
  const failed = log.lines.find((l) => /VideoPlayer: |no video source installed/.test(l));
  if (failed) throw new Error(`the player failed: ${failed}`);
  if (videos.length === 0) throw new Error('no video open on the page');
  const playing = videos.find((v) => v.pictures >= MIN_PICTURES && v.width > 0 && v.height > 0);
  if (!playing) throw new Error(`no video gave ${MIN_PICTURES} pictures in ${PLAY_MS} ms: ${JSON.stringify(videos)}`);
  game.checkHealthy();
  console.log(`web video test: ok\n  ${playing.width}x${playing.height}, ${playing.pictures} pictures in ${PLAY_MS / 1000} s\n  screenshot ${screenshot}`);
} catch (err) {
  console.error(`web video test: FAILED: ${err.message}`);
  console.error('console log:\n' + log.lines.map((l) => `  ${l}`).join('\n'));
  process.exitCode = 1;
} finally {
  await game.close();
}
