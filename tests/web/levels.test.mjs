// The player's own level on the page, as the desktop's --data plays one: a
// dropped folder or any of the three level files, each missing file from
// the default level, and the page says which came from where; a short
// back_set.dat is named; a file that cannot be read gives the game's own
// message with the file's name, and the default level is ready again.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, truncateSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { game_dir, level_bytes, open_browser, open_page, replay } from './browser.mjs';


// Moving, firing and resting, 600 frames, never Escape.
const keys = Array.from({ length: 600 }, (_, n) => ((n / 40) & 3) === 1 ? 1 : ((n / 40) & 3) === 3 ? 2 : 0)
  .map((bits, n) => bits | ((n / 25) % 3 >= 1 ? 16 : 0) | ((n / 90) % 3 < 1 ? 4 : 0));
const key_script = (masks) => masks.map((bits) => `1 ${['LEFT', 'RIGHT', 'UP', 'DOWN', 'SPACE'].filter((_, i) => bits & (1 << i)).join(' ') || '-'}`).join('\n') + '\n';

// The replay's trace of the keys, then Escape, over a copy of the default
// level with these files in place of its own.
function replay_over(files, work) {
  const dir = mkdtempSync(join(work, 'level-'));
  cpSync(game_dir, dir, { recursive: true });
  for (const [name, bytes] of Object.entries(files)) writeFileSync(join(dir, name), bytes);
  writeFileSync(join(dir, '..', 'keys'), key_script(keys));
  return execFileSync(replay, ['--dir', dir, '--input', join(dir, '..', 'keys'), '--trace', '-'], { encoding: 'utf8' });
}

// The page's trace of the same keys on the level it has now.
async function page_trace(page) {
  assert.equal(await page.evaluate(() => window.sfTest.start(true)), '');
  await page.evaluate((m) => window.sfTest.step([...m, 32]), keys);
  return page.evaluate(() => window.sfTest.trace());
}

// Drops paths onto the page through the browser itself, as a file
// manager drops them: a folder arrives as a folder.
async function drop_paths(page, paths) {
  const client = await page.createCDPSession();
  for (const type of ['dragEnter', 'dragOver', 'drop'])
    await client.send('Input.dispatchDragEvent', { type, x: 100, y: 100, data: { items: [], files: paths, dragOperationsMask: 1 } });
}

const note = (page) => page.$eval('#note', (e) => e.textContent);

describe('a level of the player\'s own', () => {
  let session, work;
  const diver = () => level_bytes('diver/data.dat.txt'), rows = () => level_bytes('back.dat.txt');
  before(async () => {
    session = await open_browser();
    work = session.work;
  });
  after(async () => { await session?.close(); });

  test('a dropped folder plays its level files, the rest from the default level, and the page says which', async () => {
    const reef = join(work, 'reef');
    mkdirSync(join(reef, 'inside'), { recursive: true });
    writeFileSync(join(reef, 'data.dat'), diver());
    writeFileSync(join(reef, 'back.dat'), rows());
    writeFileSync(join(reef, 'notes.txt'), 'my level');
    writeFileSync(join(reef, 'inside', 'back_set.dat'), Buffer.alloc(340, 3));
    const expected = replay_over({ 'data.dat': diver(), 'back.dat': rows() }, work);

    const page = await open_page(session, '?test');
    await drop_paths(page, [reef]);
    await page.waitForFunction(() => window.scrollfire.level !== null);
    assert.equal(await note(page), 'level: data.dat and back.dat from reef; back_set.dat from the default level. ' +
      'notes.txt: not used (not a level file).');
    assert.equal(await page.evaluate(() => window.scrollfire.message), '');
    assert.ok(await page_trace(page) === expected, 'the page\'s trace differs from the replay\'s');
    // "default level" plays the default level again.
    await page.click('#default-level');
    assert.equal(await page.evaluate(() => window.scrollfire.level), null);
    assert.equal(await page.$eval('#default-level', (b) => b.checkVisibility()), false);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('one level file chosen plays with the default level\'s other two; a short back_set.dat is named', async () => {
    const chosen = join(work, 'chosen');
    mkdirSync(chosen, { recursive: true });
    writeFileSync(join(chosen, 'data.dat'), diver());
    writeFileSync(join(chosen, 'back_set.dat'), Buffer.alloc(100, 2));
    const page = await open_page(session, '?test');
    const input = await page.$('#level');
    await input.uploadFile(join(chosen, 'data.dat'));
    await page.waitForFunction(() => window.scrollfire.level !== null);
    assert.equal(await note(page), 'level: data.dat from your files; back.dat and back_set.dat from the default level.');
    assert.ok(await page_trace(page) === replay_over({ 'data.dat': diver() }, work), 'the traces differ');

    await input.uploadFile(join(chosen, 'data.dat'), join(chosen, 'back_set.dat'));
    await page.waitForFunction(() => window.scrollfire.level?.includes('back_set.dat from your files'));
    assert.equal(await note(page), 'level: data.dat and back_set.dat from your files; back.dat from the default level. ' +
      'back_set.dat is short: it holds 100 bytes of the 340 of its 17 row patterns, and the game reads the rest as 255.');
    assert.ok(await page_trace(page) === replay_over({ 'data.dat': diver(), 'back_set.dat': Buffer.alloc(100, 2) }, work),
      'the traces differ');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a level file that cannot be read gives the game\'s message and its name; the default level plays', async () => {
    const big = join(work, 'big');
    mkdirSync(big, { recursive: true });
    // Larger than any level file the game reads (the file has no blocks on disk).
    writeFileSync(join(big, 'back_set.dat'), '');
    truncateSync(join(big, 'back_set.dat'), 65 << 20);
    writeFileSync(join(big, 'back.dat'), rows());
    const page = await open_page(session);
    await (await page.$('#level')).uploadFile(join(big, 'back_set.dat'), join(big, 'back.dat'));
    await page.waitForFunction(() => window.scrollfire.message !== '');
    assert.equal(await page.evaluate(() => window.scrollfire.message),
      'Cannot open level data file! (back_set.dat, from your files: larger than 64 MiB)');
    assert.equal(await note(page), 'The default level is ready instead: press a key to play it, or drop other level files.');
    assert.equal(await page.evaluate(() => window.scrollfire.level), null);
    await page.keyboard.press('Space');
    await page.waitForFunction(() => window.scrollfire.running && window.scrollfire.frames > 20, { timeout: 5000 });

    // A folder without a level file in it says so, and the game goes on being playable.
    const empty = join(work, 'pictures');
    mkdirSync(empty, { recursive: true });
    writeFileSync(join(empty, 'ship_0.bmp'), 'BM');
    await drop_paths(page, [empty]);
    await page.waitForFunction(() => window.scrollfire.message.startsWith('pictures'));
    assert.match(await page.evaluate(() => window.scrollfire.message), /^pictures: no level file in it \(a level is data\.dat/);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('of two drops that come together the later plays, never a mix; a drop of nothing says so', async () => {
    const first = join(work, 'first'), second = join(work, 'second');
    mkdirSync(first, { recursive: true });
    mkdirSync(second, { recursive: true });
    writeFileSync(join(first, 'data.dat'), diver());
    writeFileSync(join(first, 'back.dat'), rows());
    // Large enough that reading it takes a while: the second drop comes in the meantime.
    writeFileSync(join(first, 'back_set.dat'), Buffer.alloc(8 << 20, 1));
    writeFileSync(join(second, 'back.dat'), rows());
    const expected = replay_over({ 'back.dat': rows() }, work);

    const page = await open_page(session, '?test');
    await drop_paths(page, [first]);
    await drop_paths(page, [second]);
    await page.waitForFunction(() => window.scrollfire.level !== null);
    // Let a stale first drop finish reading, had it not been dropped.
    await new Promise((done) => setTimeout(done, 1000));
    assert.equal(await note(page), 'level: data.dat and back_set.dat from the default level; back.dat from second.');
    assert.ok(await page_trace(page) === expected, 'the page played a mix of the two drops');

    const client = await page.createCDPSession();
    for (const type of ['dragEnter', 'dragOver', 'drop'])
      await client.send('Input.dispatchDragEvent', { type, x: 100, y: 100, data: { items: [], dragOperationsMask: 1 } });
    await page.waitForFunction(() => window.scrollfire.message !== '');
    assert.match(await page.evaluate(() => window.scrollfire.message), /^nothing the page can read was dropped/);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
