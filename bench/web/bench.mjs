// The browser build's figures in Debian's chromium (headless):
//   node bench/web/bench.mjs     (after scripts/build --tests and scripts/install-deps --tests)
// - a whole frame of the default level (the game's frame and the picture
//   onto the canvas), over the autopilot's first 7000 frames;
// - the page's main thread busy while it plays in real time;
// - the size of build/web/; the time to the first picture;
// - the loads over slow lines, as below.
//   node bench/web/bench.mjs --loading [SITE_DIR...]
// - only the loads, of each site folder given (build/web/ by default) side
//   by side, each from the project's server as it is (the page's text
//   compressed, as web hosts do) and from one that does not compress: fresh
//   visits (nothing cached, no service worker) over lines that chromium's
//   network throttling makes, five each, the time from the start of
//   navigation to the first picture on the canvas and to the tunes'
//   arrival, and the bytes that came before the first picture.
import { readdirSync, statSync } from 'node:fs';
import { cpus, loadavg } from 'node:os';
import { join } from 'node:path';
import { autopilot_script, build_dir, key_script_runs, open_browser, open_page, per_frame, web_dir }
  from '../../tests/web/browser.mjs';
import { serve } from '../../tools/web/serve.mjs';

const lines = [
  { name: '1.6 Mbit/s, 40 ms', latency: 40, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 },
  { name: '20 Mbit/s, 40 ms', latency: 40, downloadThroughput: 20e6 / 8, uploadThroughput: 5e6 / 8 },
  // DevTools' and puppeteer's "Fast 3G": 1.6 Mbit/s less a tenth, and a round trip of 562.5 ms.
  { name: 'Fast 3G (1.44 Mbit/s, 562.5 ms)', latency: 562.5, downloadThroughput: 1.6e6 / 8 * 0.9, uploadThroughput: 0.75e6 / 8 * 0.9 },
];
const loads = 5;
const load_average = () => `load average ${loadavg().map((l) => l.toFixed(1)).join(' ')} on ${cpus().length} cores`;

// One fresh visit of url over the line: ms to the first picture, to the
// tunes (the first picture when the page has no tunes of their own), and
// the bytes of the files that had come by the first picture.
async function visit(browser, url, line) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    const client = await page.createCDPSession();
    await client.send('Network.enable');
    await client.send('Network.setCacheDisabled', { cacheDisabled: true });
    await client.send('Network.emulateNetworkConditions', { offline: false, ...line, name: undefined });
    await page.goto(url, { waitUntil: 'domcontentloaded', timeout: 120000 });
    await page.waitForFunction(() => window.scrollfire?.first_picture, { timeout: 120000, polling: 20 });
    const first = await page.evaluate(() => window.scrollfire.first_picture);
    await page.waitForFunction(() => !['waiting', 'loading'].includes(window.scrollfire.tunes),
      { timeout: 120000, polling: 20 });
    const tunes = await page.evaluate(() => performance.getEntriesByType('resource')
      .find((r) => r.name.endsWith('/scrollfire-tunes.pack'))?.responseEnd);
    const before = await page.evaluate((t) => performance.getEntriesByType('navigation').concat(
      performance.getEntriesByType('resource')).filter((r) => r.responseEnd <= t)
      .reduce((n, r) => n + r.encodedBodySize, 0), first);
    return { first, tunes: tunes ?? first, before };
  } finally {
    await context.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

async function measure_loading(dirs) {
  const session = await open_browser(dirs[0]);
  const sites = [{ name: `${dirs[0]}, compressed`, url: session.url }];
  const servers = [];
  for (const [n, dir] of dirs.entries()) {
    if (n > 0) {
      servers.push(await serve(dir));
      sites.push({ name: `${dir}, compressed`, url: servers.at(-1).url });
    }
    servers.push(await serve(dir, 0, { compress: false }));
    sites.push({ name: `${dir}, not compressed`, url: servers.at(-1).url });
  }
  try {
    console.log(`fresh visits, ${loads} of each site on each line, taken in turn; ${load_average()}`);
    for (const line of lines) {
      const results = sites.map(() => []);
      for (let i = 0; i < loads; ++i)
        for (const [n, site] of sites.entries()) results[n].push(await visit(session.browser, site.url, line));
      for (const [n, site] of sites.entries()) {
        const r = results[n];
        const ms = (key) => `median ${median(r.map((v) => v[key])).toFixed(0)} ms (${r.map((v) => v[key].toFixed(0)).join(', ')})`;
        console.log(`${line.name}, ${site.name}: first picture ${ms('first')}; tunes ${ms('tunes')}; ` +
          `${Math.round(median(r.map((v) => v.before)) / 1000)} KB before the first picture`);
      }
    }
    console.log(`measured with ${load_average()}`);
  } finally {
    await Promise.all(servers.map((s) => s.close()));
    await session.close();
  }
}

if (process.argv[2] === '--loading') {
  await measure_loading(process.argv.length > 3 ? process.argv.slice(3) : [web_dir]);
  process.exit(0);
}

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
await measure_loading([web_dir]);
