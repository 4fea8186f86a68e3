// How the page loads over a slow line (chromium's network throttling at
// 1.6 Mbit/s): a bar of bytes while the module and the game's files come,
// the first picture before the tunes are asked for, the tune the game has
// started playing once they arrive, without another key; and a page whose
// tunes cannot be had plays without them.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { statSync } from 'node:fs';
import { join } from 'node:path';
import { open_browser, web_dir } from './browser.mjs';

const slow_line = { offline: false, latency: 40, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };

describe('loading the page', () => {
  let session;
  before(async () => { session = await open_browser(); });
  after(async () => { await session?.close(); });

  test('at 1.6 Mbit/s a bar counts the bytes, the first picture comes before the tunes, and the tune starts when they come', async () => {
    // A first visit: nothing kept from another.
    const context = await session.browser.createBrowserContext();
    const page = await context.newPage();
    const client = await page.createCDPSession();
    await client.send('Network.enable');
    await client.send('Network.setCacheDisabled', { cacheDisabled: true });
    await client.send('Network.emulateNetworkConditions', slow_line);
    // Everything the bar says while the page loads.
    await page.evaluateOnNewDocument(() => {
      window.bar_said = [];
      document.addEventListener('DOMContentLoaded', () => {
        const bar = document.getElementById('loading');
        new MutationObserver(() => {
          const said = `${bar.hidden ? 'hidden' : 'shown'} ${document.getElementById('loaded').textContent} ` +
            `${document.getElementById('progress').value}/${document.getElementById('progress').max}`;
          if (window.bar_said.at(-1) !== said) window.bar_said.push(said);
        }).observe(bar, { subtree: true, childList: true, characterData: true, attributes: true });
      });
    });
    await page.goto(session.url, { waitUntil: 'domcontentloaded' });
    await page.waitForFunction(() => window.scrollfire?.first_picture, { timeout: 20000 });
    const at_first = await page.evaluate(() => ({
      tunes: window.scrollfire.tunes,
      resources: performance.getEntriesByType('resource').map((r) => ({
        name: r.name.split('/').at(-1), start: r.startTime, end: r.responseEnd })),
      first: window.scrollfire.first_picture,
      bar: window.bar_said,
    }));
    const resource = (name) => at_first.resources.find((r) => r.name === name);
    assert.equal(at_first.tunes, 'loading');
    for (const name of ['scrollfire.wasm.gz', 'scrollfire.pack.gz'])
      assert.ok(resource(name).end <= at_first.first, `${name} had come`);
    assert.equal(resource('scrollfire-tunes.pack'), undefined, 'the tunes are still on their way');
    assert.equal(resource('sw.js'), undefined, 'nothing else shares the line with them');
    // The bar counted the game's bytes up to their whole, then went on with the tunes'.
    const game_bytes = ['scrollfire.wasm.gz', 'scrollfire.pack.gz'].reduce((n, f) => n + statSync(join(web_dir, f)).size, 0);
    const tune_kb = Math.round(statSync(join(web_dir, 'scrollfire-tunes.pack')).size / 1000);
    const counted = at_first.bar.filter((s) => s.startsWith('shown loading the game:'));
    assert.ok(counted.length >= 3, `the bar moved: ${at_first.bar}`);
    assert.ok(counted.every((s) => s.includes(` of ${Math.round(game_bytes / 1000)} KB`)), counted.join('; '));
    assert.ok(counted.at(-1).endsWith(`${game_bytes}/${game_bytes}`), counted.at(-1));
    await page.waitForFunction((kb) => new RegExp(`^tunes: \\d+ of ${kb} KB$`).test(document.getElementById('loaded').textContent),
      {}, tune_kb);

    // The player starts before the tunes have come: the game plays, the tune waits for them.
    await page.click('#screen');
    await page.waitForFunction(() => window.scrollfire.running && window.scrollfire.audio === 'running');
    const started = await page.evaluate(() => ({ ...window.scrollfire, trace: undefined }));
    assert.deepEqual([started.tune, started.tune_playing, started.tunes], ['swintro.mid', false, 'loading']);
    await page.waitForFunction(() => window.scrollfire.tunes === 'loaded', { timeout: 30000 });
    await page.waitForFunction(() => window.scrollfire.tune_playing, { timeout: 5000 });
    assert.equal(await page.evaluate(() => window.scrollfire.tune), 'swintro.mid');
    assert.equal(await page.$eval('#loading', (e) => e.hidden), true);
    assert.ok(await page.evaluate(() => window.scrollfire.frames) > 100, 'the game went on meanwhile');
    const tunes_asked = await page.evaluate(() =>
      performance.getEntriesByType('resource').find((r) => r.name.endsWith('/scrollfire-tunes.pack')).startTime);
    assert.ok(tunes_asked >= at_first.first, `the tunes were asked for at ${tunes_asked} ms, before the first picture`);
    await context.close();
  });

  test('without its tunes the page plays, silently', async () => {
    // A context of its own, which no service worker of the test before serves.
    const context = await session.browser.createBrowserContext();
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.setRequestInterception(true);
    page.on('request', (r) => (r.url().endsWith('/scrollfire-tunes.pack') ? r.respond({ status: 404, body: '' }) : r.continue()));
    await page.goto(session.url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.scrollfire?.tunes === 'failed', { timeout: 10000 });
    await page.keyboard.press('Space');
    await page.waitForFunction(() => window.scrollfire.running && window.scrollfire.frames > 20, { timeout: 5000 });
    const state = await page.evaluate(() => ({ ...window.scrollfire, trace: undefined }));
    assert.deepEqual([state.message, state.tune_playing], ['', false]);
    assert.deepEqual(errors, []);
    await context.close();
  });
});
