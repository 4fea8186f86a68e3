// The browser build's figures in Debian's chromium (headless):
//   node bench/web/bench.mjs     (after scripts/build --tests and scripts/install-deps --tests)
// - a whole frame of the default level (the game's frame and the picture
//   onto the canvas), over the autopilot's first 7000 frames;
// - the page's main thread busy while it plays in real time;
// - the size of build/web/; the time to the first picture.
import { readdirSync, statSync } from 'node:fs';
import { cpus, loadavg } from 'node:os';
import { join } from 'node:path';
import { autopilot_script, build_dir, key_script_runs, open_browser, open_page, per_frame, web_dir }
  from '../../tests/web/browser.mjs';

const frames = 7000;
const masks = per_frame(key_script_runs(autopilot_script(join(build_dir, 'game'), frames)));

const session = await open_browser();
try {
  // Frame cost: each frame made and drawn onto the canvas, as the page does.
  const page = await open_page(session, '?test');
  const cost = await page.evaluate((all) => {
    window.sfTest.start(false, false);
    const times = [];
    for (const bits of all) {
      const begun = performance.now();
      if (window.sfTest.step([bits]) === 0) break;
      times.push(performance.now() - begun);
    }
    times.sort((a, b) => a - b);
    const mean = times.reduce((a, b) => a + b, 0) / times.length;
    return { frames: times.length, mean, p99: times[Math.floor(times.length * 0.99)], max: times.at(-1),
      game: window.scrollfire.step_ms / window.scrollfire.steps };
  }, masks);
  await page.close();

  // Busy time: the page playing for 10 s, fire held, against the wall clock.
  const play = await open_page(session);
  await play.click('#screen');
  await play.keyboard.down('Space');
  const client = await play.createCDPSession();
  await client.send('Performance.enable');
  const metrics = async () => Object.fromEntries(
    (await client.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const before = await metrics(), frames_before = await play.evaluate(() => window.scrollfire.frames);
  const begun = Date.now();
  await new Promise((r) => setTimeout(r, 10000));
  const after_ = await metrics(), wall = (Date.now() - begun) / 1000;
  const busy = after_.TaskDuration - before.TaskDuration;
  const script_s = after_.ScriptDuration - before.ScriptDuration;
  const made = (await play.evaluate(() => window.scrollfire.frames)) - frames_before;
  await play.close();

  // First picture, five fresh loads.
  const first = [];
  for (let i = 0; i < 5; ++i) {
    const p = await open_page(session);
    await p.waitForFunction(() => window.scrollfire.first_picture !== null);
    first.push(await p.evaluate(() => window.scrollfire.first_picture));
    await p.close();
  }
  first.sort((a, b) => a - b);

  const sizes = readdirSync(web_dir, { recursive: true }).filter((f) => statSync(join(web_dir, f)).isFile())
    .sort().map((f) => [f, statSync(join(web_dir, f)).size]);
  const total = sizes.reduce((a, [, s]) => a + s, 0);
  console.log(`frame (game + canvas), ${cost.frames} frames: mean ${cost.mean.toFixed(3)} ms, ` +
    `99th percentile ${cost.p99.toFixed(3)} ms, most ${cost.max.toFixed(3)} ms; the game's frame alone: mean ` +
    `${cost.game.toFixed(3)} ms`);
  console.log(`load average while measuring: ${loadavg().map((l) => l.toFixed(1)).join(' ')} on ${cpus().length} cores`);
  console.log(`playing ${wall.toFixed(1)} s: ${made} frames (${(made / wall).toFixed(1)} a second), ` +
    `main thread busy ${busy.toFixed(3)} s (${((100 * busy) / wall).toFixed(1)} %), ` +
    `of which the page's script ${script_s.toFixed(3)} s (${((100 * script_s) / wall).toFixed(1)} %)`);
  console.log(`first picture after loading: median ${first[2].toFixed(0)} ms, slowest ${first[4].toFixed(0)} ms`);
  console.log(`build/web: ${total} bytes (${(total / 1048576).toFixed(2)} MiB): ` +
    sizes.map(([f, s]) => `${f} ${s}`).join(', '));
} finally {
  await session.close();
}
