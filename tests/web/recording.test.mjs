// Recordings and assists on the page, against the desktop's programs: a
// game played on the page and saved with "save recording" is the desktop's
// recording file and plays in scrollfire-replay with the page's trace; a
// desktop recording (and a golden key script) plays on the page with the
// replay's trace; a recording made with other files gives the desktop's
// warning and still plays; one that is no recording gives the desktop's
// message and the page stays playable. Grace and hud are page options, kept
// for the next visit, applied as the desktop applies them and named in the
// recording.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { autopilot_script, canvas_pixels, game_dir, key_script_runs, level_bytes, open_browser, open_page,
  pause_for, per_frame, png_pixels, replay, source_dir } from './browser.mjs';

const esc = 32;

// scrollfire-replay of a recording over the files of dir: its trace, its
// standard error and a PNG of the last frame.
function replay_recording(dir, recording, work) {
  const trace = join(work, 'replay.trace'), png = join(work, 'replay.png');
  let stderr = '';
  try {
    execFileSync(replay, ['--dir', dir, '--input', recording, '--trace', trace, '--png', png], { stdio: ['ignore', 'ignore', 'pipe'] });
  } catch (error) {
    stderr = error.stderr.toString();
    if (error.status !== 1) throw new Error(`scrollfire-replay ended with status ${error.status}: ${stderr}`);
  }
  return { trace: readFileSync(trace, 'utf8'), png: readFileSync(png), stderr };
}


// Files dropped onto the page as a file manager drops them.
async function drop(page, files) {
  await page.evaluate(async (dropped) => {
    const transfer = new DataTransfer();
    for (const [name, bytes] of dropped) transfer.items.add(new File([new Uint8Array(bytes)], name));
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, Object.entries(files).map(([name, bytes]) => [name, [...Buffer.from(bytes)]]));
}

// Frames of the page's test mode with the keys it holds, until the game
// (a recording watched, here) ends.
async function play_to_the_end(page) {
  await page.waitForFunction(() => window.scrollfire.watching || window.scrollfire.message, { timeout: 5000 });
  for (let i = 0; i < 200 && !(await page.evaluate(() => window.scrollfire.over)); ++i)
    await page.evaluate(() => window.sfTest.step_held(500));
  return page.evaluate(() => window.sfTest.trace());
}

const lives_lost_at = (trace) => {
  const frames = [];
  let frame = 0;
  for (const line of trace.split('\n')) {
    if (line.startsWith('frame ')) frame = Number(line.split(' ')[1]);
    if (line.startsWith('life ')) frames.push(frame);
  }
  return frames;
};

describe('recordings on the page', () => {
  let session, work;
  before(async () => {
    session = await open_browser();
    work = session.work;
  });
  after(async () => { await session?.close(); });

  // "save recording" downloads the file into a folder of the test's own.
  async function saved_recording(page) {
    const folder = mkdtempSync(join(work, 'downloads-'));
    const client = await page.createCDPSession();
    await client.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
    assert.equal(await page.$eval('#save', (b) => b.checkVisibility()), true, '"save recording" is offered');
    await page.click('#save');
    for (let i = 0; i < 100 && !readdirSync(folder).some((f) => f.endsWith('.rec')); ++i) await pause_for(50);
    const [name] = readdirSync(folder).filter((f) => f.endsWith('.rec'));
    assert.ok(name, 'a recording was downloaded');
    assert.match(name, /^scrollfire-\d{4}-\d\d-\d\d-\d{6}\.rec$/);
    await pause_for(100);
    return join(folder, name);
  }

  test('a game played on the page, saved, is the desktop\'s recording and replays with the page\'s trace', async () => {
    const page = await open_page(session, '?test');
    await page.evaluate(() => window.sfTest.start());
    // The autopilot's first 40 s, a few steps of the player's own, then Escape.
    const masks = [...per_frame(key_script_runs(autopilot_script(game_dir, 2800))), 1, 1, 5, 5, 16, 0, esc];
    await page.evaluate((m) => window.sfTest.step(m), masks);
    const trace = await page.evaluate(() => window.sfTest.trace());
    assert.match(trace, /end escape\n$/);
    const file = await saved_recording(page);
    const text = readFileSync(file, 'utf8');
    assert.equal(text, await page.evaluate(() => window.sfTest.recording()));
    assert.match(text, /^# scrollfire \d+\.\d+ recording, made \d{4}-\d\d-\d\d \d\d:\d\d:\d\d UTC\n# file data\.dat crc32 [0-9a-f]{8}\n/);
    assert.ok(!text.includes('# assist'), 'no assist, no assist line');
    // Every frame made, the one Escape ended not.
    const runs = key_script_runs(text);
    assert.equal(runs.reduce((n, r) => n + r.count, 0), masks.length - 1);
    assert.deepEqual(per_frame(runs).slice(-6), [1, 1, 5, 5, 16, 0]);

    const replayed = replay_recording(game_dir, file, work);
    assert.equal(replayed.stderr, '', 'the replay finds the files the recording names');
    assert.ok(replayed.trace === trace, 'the replay\'s trace differs from the page\'s');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('grace and hud are the page\'s options, kept, applied as on the desktop and named in the recording', async () => {
    const page = await open_page(session, '?test');
    assert.deepEqual(await page.evaluate(() => [window.scrollfire.grace, window.scrollfire.hud]), [0, false], 'off by default');
    await page.select('#grace', '140');
    await page.click('#hud-option');
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.scrollfire?.loaded);
    assert.deepEqual(await page.evaluate(() => [window.scrollfire.grace, window.scrollfire.hud]), [140, true], 'kept');
    assert.equal(await page.$eval('#grace', (s) => s.value), '140');
    assert.equal(await page.$eval('#hud-option', (c) => c.checked), true);

    // A ship that stays still loses its lives; with the grace, 140 frames apart at least.
    await page.evaluate(() => window.sfTest.start());
    await page.evaluate(() => window.sfTest.step(Array(6000).fill(0)));
    const trace = await page.evaluate(() => window.sfTest.trace());
    assert.match(trace, /end lives\n$/);
    const lost = lives_lost_at(trace);
    assert.equal(lost.length, 6);
    for (let i = 1; i < lost.length; ++i) assert.ok(lost[i] - lost[i - 1] > 140, `lives lost at frames ${lost}`);
    const file = await saved_recording(page);
    const text = readFileSync(file, 'utf8');
    assert.match(text, /\n# file moan1\.wav crc32 [0-9a-f]{8}\n# assist grace 140\n# assist hud\n\d/);

    // The replay applies the grace the recording names: the same game. The
    // hud is over the page's picture only, never in the game's frame.
    const replayed = replay_recording(game_dir, file, work);
    assert.equal(replayed.stderr, '');
    assert.ok(replayed.trace === trace, 'the replay\'s trace differs from the page\'s');
    const [shown, png] = [await canvas_pixels(page), await png_pixels(page, replayed.png)];
    const differ = shown.filter((v, i) => v !== png[i]).length;
    assert.ok(differ > 0, 'the hud and the end are written over the picture');
    assert.ok(differ < shown.length / 4, `${differ / 4} pixels differ from the game's frame`);
    // Off again, the canvas is the game's frame itself.
    await page.select('#grace', '0');
    await page.click('#hud-option');
    await page.evaluate(() => {
      window.sfTest.start();
      window.sfTest.step(Array(6000).fill(0));
    });
    assert.deepEqual(lives_lost_at(await page.evaluate(() => window.sfTest.trace())).slice(0, 2), [lost[0], lost[0] + 1]);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // Recordings made on the desktop with an assist: the autopilot's, with a
  // grace, and a test ship's that stays still, firing, and never loses a life.
  const desktop_recordings = [
    { assist: 'grace', keys: () => autopilot_script(game_dir, 4000, '--record', '35'), named: 'grace 35', ends: '0:57',
      lives_lost: null },
    { assist: 'invulnerable', keys: () => '# assist invulnerable\n6000 SPACE\n', named: 'invulnerable', ends: '1:25',
      lives_lost: 0 },
  ];
  for (const { assist, keys, named, ends, lives_lost } of desktop_recordings) {
    test(`a desktop recording with the ${assist} assist plays on the page with the replay's trace, the page naming it`, async () => {
      const name = `desktop-${assist}.rec`, file = join(work, name);
      writeFileSync(file, keys());
      const expected = replay_recording(game_dir, file, work);
      const page = await open_page(session, '?test');
      await drop(page, { [name]: readFileSync(file) });
      await page.waitForFunction(() => window.scrollfire.watching);
      assert.equal(await page.$eval('#note', (e) => e.textContent), `watching ${name} (${named})`);
      const trace = await play_to_the_end(page);
      assert.ok(trace === expected.trace, 'the page\'s trace differs from the replay\'s');
      assert.match(trace, /end escape\n$/, 'the ship lives to the end of its keys');
      if (lives_lost !== null) assert.equal(lives_lost_at(trace).length, lives_lost);
      assert.equal(await page.$eval('#status', (e) => e.textContent), `the recording ends after ${ends}`);
      assert.equal(await page.$eval('#save', (b) => b.checkVisibility()), false, 'a recording watched is not saved again');
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  test('a golden key script dropped with its level plays on the page as in the replay', async () => {
    const level = join(work, 'weapon_levels');
    cpSync(game_dir, level, { recursive: true });
    const files = { 'data.dat': level_bytes('weapon_levels/data.dat.txt'), 'back.dat': level_bytes('weapon_levels/back.dat.txt') };
    for (const [name, bytes] of Object.entries(files)) writeFileSync(join(level, name), bytes);
    const keys = join(source_dir, 'tests/golden/weapon_levels/keys');
    const expected = replay_recording(level, keys, work);

    const page = await open_page(session, '?test');
    await drop(page, files);
    await page.waitForFunction(() => window.scrollfire.level !== null);
    await drop(page, { keys: readFileSync(keys) });
    const trace = await play_to_the_end(page);
    assert.ok(trace === expected.trace, 'the page\'s trace differs from the replay\'s');
    assert.match(await page.$eval('#note', (e) => e.textContent), /^watching keys$/);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a recording made with other files is played with the desktop\'s warning', async () => {
    const text = autopilot_script(game_dir, 300, '--record')
      .replace(/^# file data\.dat crc32 [0-9a-f]{8}$/m, '# file data.dat crc32 00000000')
      .replace(/^# file tile03\.bmp crc32 [0-9a-f]{8}$/m, '# file tile03.bmp missing');
    const page = await open_page(session, '?test');
    await drop(page, { 'other.rec': text });
    await page.waitForFunction(() => window.scrollfire.watching);
    const warning = 'other.rec: warning: the recording was made with other game files (data.dat, tile03.bmp differ); ' +
      'it is played anyway, but may not show the same game';
    assert.equal(await page.$eval('#note', (e) => e.textContent), warning);
    assert.match(await play_to_the_end(page), /end escape\n$/);
    await page.close();
  });

  test('a file that is no recording gives the desktop\'s message, and the page plays on', async () => {
    const page = await open_page(session, '?test');
    for (const [text, message] of [
      ['# scrollfire 1.0 recording\n70 UP\n5 JUMP\n', /^broken\.rec:3: unknown key 'JUMP'/],
      ['# assist fly\n70 UP\n', /^broken\.rec:1: no assist is named 'fly'$/],
      ['\u0000\u0001binary', /^broken\.rec:1: /],
    ]) {
      await drop(page, { 'broken.rec': text });
      await page.waitForFunction(() => window.scrollfire.message !== '');
      assert.match(await page.evaluate(() => window.scrollfire.message), message);
      assert.equal(await page.evaluate(() => window.scrollfire.over), false, 'a game is ready');
      assert.equal(await page.evaluate(() => window.sfTest.start()), '');
      assert.equal(await page.evaluate(() => window.sfTest.step([0, 0, 0])), 3);
    }
    // Chosen with the button, a recording plays as a dropped one does.
    const chosen = join(work, 'chosen.rec');
    writeFileSync(chosen, autopilot_script(game_dir, 140, '--record'));
    await (await page.$('#recording')).uploadFile(chosen);
    await page.waitForFunction(() => window.scrollfire.watching);
    assert.match(await play_to_the_end(page), /end escape\n$/);
    assert.equal(await page.$eval('#status', (e) => e.textContent), 'the recording ends after 0:02');
    assert.equal(await page.$eval('#watch-again', (b) => b.checkVisibility()), true);
    // The player's keys do not steer a recording; the player's Escape stops it.
    const watched = await page.evaluate(() => window.sfTest.trace());
    await page.click('#watch-again');
    await page.evaluate(() => window.sfTest.step(Array(70).fill(31)));
    assert.ok(watched.startsWith((await page.evaluate(() => window.sfTest.trace())).replace(/[^\n]*$/, '')), 'the same game');
    await page.evaluate(() => window.sfTest.step([32]));
    assert.equal(await page.$eval('#status', (e) => e.textContent), 'you stopped watching with Escape after 0:01');
    await page.close();
  });
});
