// The browser build in a real browser: the page loads cleanly, a scripted
// run gives the replay's trace and picture exactly, real keys steer the
// ship, the first gesture starts the sound, and a player's level plays
// (or gives the game's message).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { autopilot_script, build_dir, canvas_pixels, game_dir, key_names, key_script_runs, level_bytes, open_browser, open_page,
  open_pad_page, per_frame, png_pixels, replay } from './browser.mjs';

const esc = 32;

// Runs of held keys (bit i: key_names[i]) from a fixed seed: moving in every
// direction, firing and resting, never Escape.
function key_runs(frames, seed) {
  let x = seed;
  const next = () => (x = (x * 1103515245 + 12345) % 2147483648) / 2147483648;
  const runs = [];
  for (let made = 0; made < frames;) {
    const count = Math.min(frames - made, 1 + Math.floor(next() * 60));
    runs.push({ count, bits: Math.floor(next() * 32) });
    made += count;
  }
  return runs;
}
// The autopilot's runs of keys for the first frames of the game in dir: a
// long run that the level lets live.
const autopilot_runs = (dir, frames) => key_script_runs(autopilot_script(dir, frames));
const key_script = (runs) => runs.map((r) =>
  [r.count, ...key_names.filter((_, i) => r.bits & (1 << i))].join(' ')).join('\n') + '\n';

// scrollfire-replay on the same keys: its trace and PNG.
function replay_run(dir, runs, frames, work) {
  writeFileSync(join(work, 'keys'), key_script(runs));
  execFileSync(replay, ['--dir', dir, '--input', join(work, 'keys'), '--frames', String(frames),
    '--trace', join(work, 'trace'), '--png', join(work, 'frame.png')]);
  return { trace: readFileSync(join(work, 'trace'), 'utf8'), png: readFileSync(join(work, 'frame.png')) };
}

// The page's test mode: a new game, the frames, then Escape as the replay ends.
async function page_run(page, masks, own_level = false) {
  assert.equal(await page.evaluate((own) => window.sfTest.start(own), own_level), '');
  await page.evaluate((m) => window.sfTest.step(m), masks);
  await page.evaluate((e) => window.sfTest.step([e]), esc);
  return page.evaluate(() => window.sfTest.trace());
}


describe('the browser build', () => {
  let session, work;
  before(async () => {
    session = await open_browser();
    work = session.work;
  });
  after(async () => { await session?.close(); });

  test('the page loads with no error and shows the first picture', async () => {
    const page = await open_page(session);
    await page.waitForFunction(() => window.scrollfire.first_picture !== null, { timeout: 5000 });
    assert.equal(await page.$eval('#status', (e) => e.textContent), 'press a key or click to play');
    const canvas = await page.$('#screen');
    mkdirSync(join(build_dir, 'web-test'), { recursive: true });
    await canvas.screenshot({ path: join(build_dir, 'web-test', 'canvas.png') });
    // The canvas at the largest whole scale that fits 1000 x 700 less the bar, sharp.
    const style = await page.$eval('#screen', (c) => [getComputedStyle(c).width, getComputedStyle(c).imageRendering]);
    assert.deepEqual(style, ['960px', 'pixelated']);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('2100 scripted frames give the replay\'s trace and picture exactly', async () => {
    const runs = autopilot_runs(game_dir, 2100);
    const expected = replay_run(game_dir, runs, 2100, work);
    const page = await open_page(session, '?test');
    const trace = await page_run(page, per_frame(runs));
    assert.ok(trace.includes('\nframe 2099\n'), 'the run made 2100 frames');
    assert.ok(trace === expected.trace, 'the traces differ');
    const [shown, png] = [await canvas_pixels(page), await png_pixels(page, expected.png)];
    assert.equal(shown.length, 320 * 200 * 4);
    const differ = shown.findIndex((v, i) => v !== png[i]);
    assert.equal(differ, -1, `the canvas differs from the PNG at pixel ${differ >> 2}`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('real key presses move the ship and fire; Escape ends the game and it can be played again', async () => {
    const page = await open_page(session, '?test');
    await page.evaluate(() => window.sfTest.start());
    const ship = async () => {
      const lines = (await page.evaluate(() => window.sfTest.trace())).trim().split('\n');
      return lines.filter((l) => l.startsWith('state ')).at(-1).split(' ').slice(1).map(Number);
    };
    await page.evaluate(() => window.sfTest.step_held(5));
    const [x0, y0] = await ship();
    await page.keyboard.down('ArrowLeft');
    await page.keyboard.down('ArrowUp');
    await page.evaluate(() => window.sfTest.step_held(20));
    await page.keyboard.up('ArrowLeft');
    await page.keyboard.up('ArrowUp');
    const [x1, y1] = await ship();
    assert.ok(x1 < x0 && y1 < y0, `the ship went from ${x0},${y0} to ${x1},${y1}`);
    await page.keyboard.down('Space');
    await page.evaluate(() => window.sfTest.step_held(20));
    await page.keyboard.up('Space');
    assert.match(await page.evaluate(() => window.sfTest.trace()), /^sound blast0\.wav \d+$/m);
    await page.keyboard.down('Escape');
    await page.evaluate(() => window.sfTest.step_held(1));
    await page.keyboard.up('Escape');
    assert.match(await page.evaluate(() => window.sfTest.trace()), /end escape\n$/);
    assert.equal(await page.$eval('#again', (b) => b.hidden), false);
    await page.click('#again');
    assert.equal(await page.evaluate(() => window.scrollfire.over), false);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a gamepad steers as the arrows do, past its dead zone, and its first button fires', async () => {
    const page = await open_pad_page(session, '?test');
    await page.evaluate(() => window.sfTest.start());
    const ship_after = async (set) => {
      await page.evaluate(set);
      await page.evaluate(() => window.sfTest.step_held(10));
      const lines = (await page.evaluate(() => window.sfTest.trace())).trim().split('\n');
      return lines.filter((l) => l.startsWith('state ')).at(-1).split(' ').slice(1, 3).map(Number);
    };
    const [x0, y0] = await ship_after(() => { window.fake_pad.axes[0] = -0.3; });
    assert.deepEqual([x0, y0], [160, 140], 'a stick inside the dead zone moves nothing');
    const [x1] = await ship_after(() => { window.fake_pad.axes[0] = -0.9; });
    assert.ok(x1 < x0, `the stick pushed left moved the ship from ${x0} to ${x1}`);
    const [x2, y2] = await ship_after(() => {
      window.fake_pad.axes[0] = 0;
      window.fake_pad.buttons[13].pressed = true;  // the d-pad's down
    });
    assert.ok(x2 === x1 && y2 > y0, `the d-pad's down moved the ship from ${x1},${y0} to ${x2},${y2}`);
    await ship_after(() => {
      window.fake_pad.buttons[13].pressed = false;
      window.fake_pad.buttons[0].pressed = true;
    });
    assert.match(await page.evaluate(() => window.sfTest.trace()), /^sound blast0\.wav \d+$/m);
    await page.close();
  });

  test('the first gesture starts the sound and the game', async () => {
    const page = await open_page(session);
    assert.equal(await page.evaluate(() => window.scrollfire.audio), 'none');
    await page.click('#screen');
    await page.waitForFunction(() => window.scrollfire.audio === 'running' && window.scrollfire.tune_playing,
      { timeout: 5000 });
    assert.equal(await page.evaluate(() => window.scrollfire.tune), 'swintro.mid');
    await page.waitForFunction(() => window.scrollfire.frames > 10, { timeout: 5000 });
    assert.equal(await page.$eval('#status', (e) => e.textContent), '');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a dropped level plays as the replay plays it with the same pictures and sounds', async () => {
    const level = join(work, 'level');
    cpSync(game_dir, level, { recursive: true });
    const files = { 'data.dat': level_bytes('diver/data.dat.txt'), 'back.dat': level_bytes('back.dat.txt'),
      'back_set.dat': level_bytes('back_set.dat.txt') };
    for (const [name, bytes] of Object.entries(files)) writeFileSync(join(level, name), bytes);
    const runs = key_runs(400, 11);
    const expected = replay_run(level, runs, 400, work);

    const page = await open_page(session, '?test');
    // Dropped onto the page as a file manager drops them.
    await page.evaluate(async (dropped) => {
      const transfer = new DataTransfer();
      for (const [name, bytes] of dropped) transfer.items.add(new File([new Uint8Array(bytes)], name));
      const drop = new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true });
      document.body.dispatchEvent(drop);
      await new Promise((resolve) => setTimeout(resolve, 200));
    }, Object.entries(files).map(([name, bytes]) => [name, [...bytes]]));
    const trace = await page_run(page, per_frame(runs), true);
    assert.ok(trace === expected.trace, 'the traces differ');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a level without some of its files plays them from the default level; other files give a message', async () => {
    const page = await open_page(session, '?test');
    const input = await page.$('#level');
    // A level without its background rows, chosen with the file button:
    // the rows are the default level's, as the desktop's --data takes them.
    const partial = join(work, 'partial');
    mkdirSync(partial, { recursive: true });
    writeFileSync(join(partial, 'data.dat'), level_bytes('diver/data.dat.txt'));
    writeFileSync(join(partial, 'back_set.dat'), level_bytes('back_set.dat.txt'));
    await input.uploadFile(join(partial, 'data.dat'), join(partial, 'back_set.dat'));
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.equal(await page.evaluate(() => window.scrollfire.message), '');
    assert.equal(await page.evaluate(() => window.scrollfire.over), false);
    // A file that is no level file at all.
    writeFileSync(join(partial, 'notes.txt'), 'hello');
    await input.uploadFile(join(partial, 'notes.txt'));
    await page.waitForFunction(() => window.scrollfire.message.startsWith('notes.txt'), { timeout: 5000 });
    // The packed level still plays afterwards.
    assert.equal(await page.evaluate(() => window.sfTest.start()), '');
    assert.equal(await page.evaluate(() => window.sfTest.step([0, 0, 0])), 3);
    await page.close();
  });
});
