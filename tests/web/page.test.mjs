// The page around the game in a real browser: the picture sharp at every
// device pixel ratio, full screen, the keys wherever the focus is, the play
// state beside the picture, pause, mute, the touch controls, the page opened
// as a file, the installable app that plays without a network, and the zip
// for a game host. Screenshots are kept in build/web-test/.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { pathToFileURL } from 'node:url';
import { autopilot_script, build_dir, game_dir, key_script_runs, open_browser, open_pad_page, open_page, pause_for, per_frame,
  web_dir } from './browser.mjs';

const cmake = process.env.CMAKE ?? 'cmake';
const shots = join(build_dir, 'web-test');
mkdirSync(shots, { recursive: true });
const bit = { left: 1, right: 2, up: 4, down: 8, fire: 16, esc: 32 };
// How long the end of a game stays before a key plays again, with a margin.
const end_shown = 800;

const text = (page, selector) => page.$eval(selector, (e) => e.textContent);
const shown = (page, selector) => page.$eval(selector, (e) => e.checkVisibility());
const page_state = (page) => page.evaluate(() => ({ ...window.scrollfire, trace: undefined }));

// Every game pixel of the canvas on the screen as a square of factor x
// factor device pixels of its colour, in a screenshot at the page's device
// pixel ratio, with the border's colour all round; the factor and the room
// the stage gives, in device pixels. Problems lists what differs. A paused
// game is seen dimmed to half (within a step of rounding), but for the words
// over its middle.
async function picture_on_screen(page, file) {
  const png = await page.screenshot({ path: file });
  return page.evaluate(async (base64) => {
    const paused = getComputedStyle(document.getElementById('veil')).display !== 'none';
    const words = document.getElementById('veil-says').getBoundingClientRect();
    const ratio = devicePixelRatio;
    const canvas = document.getElementById('screen');
    const game = canvas.getContext('2d').getImageData(0, 0, 320, 200).data;
    const box = canvas.getBoundingClientRect();
    const room = document.getElementById('stage').getBoundingClientRect();
    const border = getComputedStyle(document.body).backgroundColor.match(/\d+/g).map(Number);
    const blob = await (await fetch(`data:image/png;base64,${base64}`)).blob();
    const bitmap = await createImageBitmap(blob, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const shot = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    shot.drawImage(bitmap, 0, 0);
    const left = Math.round(box.left * ratio), top = Math.round(box.top * ratio);
    const factor = Math.round(box.width * ratio) / 320;
    const result = { factor, room: [Math.floor(room.width * ratio + 1e-6), Math.floor(room.height * ratio + 1e-6)],
      problems: [] };
    if (!Number.isInteger(factor) || Math.round(box.height * ratio) !== 200 * factor) {
      result.problems.push(`the canvas is ${box.width}x${box.height} CSS pixels at a ratio of ${ratio}`);
      return result;
    }
    const w = 320 * factor, h = 200 * factor;
    const x0 = Math.max(0, left - 1), y0 = Math.max(0, top - 1);
    const x1 = Math.min(bitmap.width, left + w + 1), y1 = Math.min(bitmap.height, top + h + 1);
    const seen = shot.getImageData(x0, y0, x1 - x0, y1 - y0).data;
    for (let y = y0; y < y1 && result.problems.length < 5; ++y)
      for (let x = x0; x < x1 && result.problems.length < 5; ++x) {
        const inside = x >= left && x < left + w && y >= top && y < top + h;
        if (paused && x >= words.left * ratio - 1 && x <= words.right * ratio + 1 &&
            y >= words.top * ratio - 1 && y <= words.bottom * ratio + 1) continue;
        const gx = Math.floor((x - left) / factor), gy = Math.floor((y - top) / factor);
        const colour = inside ? [...game.subarray(4 * (gy * 320 + gx), 4 * (gy * 320 + gx) + 3)] : border;
        const want = paused ? colour.map((v) => v / 2) : colour;
        const at = 4 * ((y - y0) * (x1 - x0) + (x - x0));
        const got = [seen[at], seen[at + 1], seen[at + 2]];
        if (got.some((v, i) => Math.abs(v - want[i]) > (paused ? 1 : 0)))
          result.problems.push(`device pixel ${x},${y} is ${got} where ${inside ? `game pixel ${gx},${gy}` : 'the border'} is ${want}`);
      }
    return result;
  }, Buffer.from(png).toString('base64'));
}

// The autopilot's keys for the first frames of the default level, one number a frame.
const autopilot_masks = (frames) => per_frame(key_script_runs(autopilot_script(game_dir, frames)));

// The files of a folder, by their paths inside it.
function files_in(dir) {
  return readdirSync(dir, { recursive: true, withFileTypes: true }).filter((e) => e.isFile())
    .map((e) => relative(dir, join(e.parentPath ?? e.path, e.name))).sort();
}

describe('the page around the game', () => {
  let session;
  before(async () => { session = await open_browser(); });
  after(async () => { await session?.close(); });

  // Each window at each ratio: the picture of a game a few seconds in.
  for (const ratio of [1, 1.25, 1.5, 2]) {
    for (const [width, height] of [[400, 300], [1280, 800], [2560, 1440]]) {
      test(`at a ratio of ${ratio} in ${width}x${height} every game pixel is a square of device pixels, as large as fits`, async () => {
        const page = await open_page(session, '?test', { width, height, deviceScaleFactor: ratio });
        await page.evaluate(() => {
          window.sfTest.start(false, false);
          window.sfTest.step(Array(200).fill(0));
        });
        const name = `sharp-${width}x${height}-at-${ratio}.png`;
        const { factor, room, problems } = await picture_on_screen(page, join(shots, name));
        assert.deepEqual(problems, [], name);
        assert.ok(320 * factor <= room[0] && 200 * factor <= room[1], `${factor}x does not fit ${room}`);
        assert.ok(320 * (factor + 1) > room[0] || 200 * (factor + 1) > room[1], `${factor + 1}x fits ${room} too`);
        assert.deepEqual(page.errors, []);
        await page.close();
      });
    }
  }

  test('full screen is the game alone at the largest factor; Escape leaves it and the game goes on; F toggles it', async () => {
    const page = await open_page(session, '', { width: 1366, height: 768 });
    assert.equal(await text(page, '#full'), 'full screen');
    await page.click('#full');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    assert.equal(await text(page, '#full'), 'leave full screen');
    // The click leaves the keys to the game.
    await page.keyboard.press('Space');
    await page.waitForFunction(() => window.scrollfire.running && window.scrollfire.frames > 20);
    assert.equal(await shown(page, '#bar'), false, 'the bar is hidden while playing in full screen');
    // Paused, for a picture that stays as the screenshot is taken: the game alone still.
    await page.keyboard.press('p');
    assert.equal(await shown(page, '#bar'), false, 'the bar is hidden while paused in full screen');
    const { factor, room, problems } = await picture_on_screen(page, join(shots, 'full-screen.png'));
    assert.deepEqual(problems, []);
    assert.deepEqual([factor, room], [3, [1366, 768]]);
    await page.keyboard.press('p');

    await page.keyboard.down('Escape');
    await page.waitForFunction(() => document.fullscreenElement === null);
    await page.keyboard.up('Escape');
    const frames = (await page_state(page)).frames;
    await page.waitForFunction((f) => window.scrollfire.frames > f + 20, {}, frames);
    const left = await page_state(page);
    assert.ok(left.running && !left.over, 'Escape in full screen leaves full screen only');
    assert.equal(await text(page, '#full'), 'full screen');
    assert.equal(await shown(page, '#bar'), true);

    await page.keyboard.press('f');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await page.keyboard.press('f');
    await page.waitForFunction(() => document.fullscreenElement === null);
    // Out of full screen, Escape is the game's again.
    await pause_for(600);
    await page.keyboard.down('Escape');
    await page.waitForFunction(() => window.scrollfire.over);
    await page.keyboard.up('Escape');
    assert.match(await text(page, '#status'), /Escape/);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a focused button never takes Space or an arrow: they are the game\'s', async () => {
    const page = await open_page(session, '?test');
    await page.evaluate(() => window.sfTest.start());
    for (const button of ['#mute', '#full']) {
      await page.focus(button);
      await page.keyboard.down('Space');
      await page.keyboard.down('ArrowLeft');
      assert.equal(await page.evaluate(() => window.sfTest.held()), bit.fire | bit.left, button);
      await page.keyboard.up('Space');
      await page.keyboard.up('ArrowLeft');
      await page.evaluate(() => window.sfTest.step_held(1));
      assert.equal(await page.evaluate(() => window.sfTest.held()), 0);
    }
    const after = await page_state(page);
    assert.equal(after.muted, false, 'the space bar did not press "mute"');
    assert.equal(await page.evaluate(() => document.fullscreenElement), null, 'nor "full screen"');
    // A tap shorter than a frame still reaches the next frame.
    await page.keyboard.press('ArrowUp');
    assert.equal(await page.evaluate(() => window.sfTest.held()), bit.up);
    await page.evaluate(() => window.sfTest.step_held(1));
    assert.equal(await page.evaluate(() => window.sfTest.held()), 0);
    await page.close();
  });

  test('Space starts the game from a focused button; after the end, Space and Enter play again', async () => {
    const page = await open_page(session);
    assert.equal(await shown(page, '#help'), true);
    assert.match((await text(page, '#help')).replace(/\s+/g, ' '), /arrows.*Space.*Escape.*P pause.*M mute.*F full screen/);
    await page.focus('#full');
    await page.keyboard.press('Space');
    await page.waitForFunction(() => window.scrollfire.running);
    assert.equal(await page.evaluate(() => document.fullscreenElement), null);
    for (const again of ['Space', 'Enter']) {
      await page.keyboard.down('Escape');
      // The end stays a moment: the space bar pressed as the game ends starts nothing.
      await page.evaluate(() => new Promise((resolve) => {
        const look = () => {
          if (!window.scrollfire.over) return requestAnimationFrame(look);
          dispatchEvent(new KeyboardEvent('keydown', { code: 'Space', key: ' ' }));
          dispatchEvent(new KeyboardEvent('keyup', { code: 'Space', key: ' ' }));
          return resolve();
        };
        look();
      }));
      await page.keyboard.up('Escape');
      const games = (await page_state(page)).games;
      assert.equal((await page_state(page)).over, true);
      await pause_for(end_shown);
      await page.keyboard.press(again);
      await page.waitForFunction((g) => window.scrollfire.running && window.scrollfire.games === g + 1, {}, games);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('the gamepad starts the game, pauses and resumes it with Start, and plays again after the end', async () => {
    // Held and let go for 100 ms each, as a hand does: the page, which looks
    // at the pad once a display frame, sees every push as one.
    const push = async (page, button) => {
      await page.evaluate((b) => { window.fake_pad.buttons[b].pressed = true; }, button);
      await pause_for(100);
      await page.evaluate((b) => { window.fake_pad.buttons[b].pressed = false; }, button);
      await pause_for(100);
    };
    const live = await open_pad_page(session);
    await push(live, 0);
    await live.waitForFunction(() => window.scrollfire.running);
    await push(live, 9);
    await live.waitForFunction(() => window.scrollfire.paused);
    await push(live, 9);
    await live.waitForFunction(() => window.scrollfire.running);
    await live.close();

    const page = await open_pad_page(session, '?test');
    for (const button of [0, 9]) {
      await page.evaluate((e) => {
        window.sfTest.start();
        window.sfTest.step([e]);
      }, bit.esc);
      const games = (await page_state(page)).games;
      await pause_for(end_shown);
      await push(page, button);
      await page.waitForFunction((g) => window.scrollfire.games === g + 1 && !window.scrollfire.over, {}, games);
    }
    await page.close();
  });

  test('beside the picture: the lives, the weapon level and the time as the game has them, then how it ended', async () => {
    const page = await open_page(session, '?test');
    await page.evaluate(() => window.sfTest.start());
    assert.equal(await shown(page, '#hud'), true);
    assert.equal(await shown(page, '#help'), false);
    // The autopilot's two minutes reach every weapon level; the bar says what the trace says.
    const masks = autopilot_masks(8400);
    const weapons = ['weapon: straight shot', 'weapon: side pair', 'weapon: fast shot'];
    const seen = new Set();
    for (let at = 0; at < masks.length; at += 350) {
      await page.evaluate((m) => window.sfTest.step(m), masks.slice(at, at + 350));
      const trace = await page.evaluate(() => window.sfTest.trace());
      const power = Number(trace.match(/^state (?:\S+ ){2}(\S+)/gm).at(-1).split(' ')[3]);
      const lives = Number((trace.match(/^life (\S+)/gm) ?? ['life 5']).at(-1).split(' ')[1]);
      const frames = at + 350;
      const time = `${Math.floor(frames / 70 / 60)}:${String(Math.floor(frames / 70) % 60).padStart(2, '0')}`;
      assert.deepEqual([await text(page, '#lives'), await text(page, '#weapon'), await text(page, '#time')],
        [`lives ${lives}`, weapons[power], time], `after ${frames} frames`);
      seen.add(power);
    }
    assert.deepEqual([...seen].sort(), [0, 1, 2]);
    await page.evaluate((e) => window.sfTest.step([e]), bit.esc);
    assert.equal(await text(page, '#status'), 'you ended the game with Escape after 2:00');
    assert.equal(await shown(page, '#again'), true);
    assert.equal(await shown(page, '#hud'), false);
    // A ship that never moves loses its lives within seconds.
    await page.evaluate(() => {
      window.sfTest.start();
      window.sfTest.step(Array(3000).fill(0));
    });
    assert.match(await text(page, '#status'), /^no lives left: game over after 0:\d\d$/);
    assert.match(await page.evaluate(() => window.sfTest.trace()), /end lives\n$/);
    await page.close();
  });

  test('P pauses and resumes: no frame is made and the sound waits; a hidden tab pauses too', async () => {
    const page = await open_page(session);
    await page.keyboard.press('Space');
    await page.waitForFunction(() => window.scrollfire.frames > 20 && window.scrollfire.audio === 'running');
    await page.keyboard.press('p');
    const paused = await page_state(page);
    const picture = await page.evaluate(() => document.getElementById('screen').toDataURL());
    await pause_for(400);
    const later = await page_state(page);
    assert.ok(paused.paused && !paused.running);
    assert.equal(later.frames, paused.frames);
    assert.equal(later.steps, paused.steps);
    assert.equal(later.audio, 'suspended');
    assert.equal(await page.evaluate(() => document.getElementById('screen').toDataURL()), picture);
    assert.match(await text(page, '#status'), /paused/);
    assert.equal(await text(page, '#pause'), 'resume');
    // Dimmed on the screen only: the canvas holds the game's picture.
    assert.equal(await shown(page, '#veil-says'), true);
    const dimmed = await picture_on_screen(page, join(shots, 'paused.png'));
    assert.deepEqual(dimmed.problems, []);
    assert.equal(await page.evaluate(() => document.getElementById('screen').toDataURL()), picture);
    await page.keyboard.press('p');
    await page.waitForFunction((f) => window.scrollfire.frames > f + 20, {}, paused.frames);
    assert.equal((await page_state(page)).audio, 'running');
    assert.equal(await shown(page, '#veil-says'), false);

    // Another tab in front hides this one: the game waits there until P.
    const other = await session.browser.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.hidden && window.scrollfire.paused);
    const hidden = (await page_state(page)).frames;
    await page.bringToFront();
    await pause_for(300);
    assert.equal((await page_state(page)).frames, hidden);
    await page.keyboard.press('p');
    await page.waitForFunction((f) => window.scrollfire.frames > f + 20, {}, hidden);
    await other.close();
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('M mutes and unmutes, and the page remembers it', async () => {
    const page = await open_page(session);
    assert.equal(await text(page, '#mute'), 'mute');
    await page.keyboard.press('m');
    assert.equal((await page_state(page)).muted, true);
    assert.equal(await text(page, '#mute'), 'unmute');
    await page.keyboard.press('Space');
    await page.waitForFunction(() => window.scrollfire.audio === 'running');
    assert.equal((await page_state(page)).volume, 0);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.scrollfire?.loaded);
    assert.equal((await page_state(page)).muted, true);
    assert.equal(await text(page, '#mute'), 'unmute');
    await page.click('#mute');
    await page.keyboard.press('Space');
    await page.waitForFunction(() => window.scrollfire.audio === 'running');
    const state = await page_state(page);
    assert.deepEqual([state.muted, state.volume], [false, 1]);
    assert.equal(await page.evaluate(() => localStorage.getItem('scrollfire.muted')), '0');
    await page.close();
  });

  test('on a touch screen a stick and a fire button steer and fire beside the picture', async () => {
    const page = await open_page(session, '?test',
      { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    assert.equal((await page_state(page)).touch, true);
    await page.evaluate(() => window.sfTest.start());
    const box = async (selector) => page.$eval(selector, (e) => {
      const r = e.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, x: r.left + r.width / 2, y: r.top + r.height / 2, r: r.width / 2 };
    });
    const [stick, fire, picture] = [await box('#stick'), await box('#fire'), await box('#screen')];
    assert.ok(stick.right <= picture.left && fire.left >= picture.right, 'the controls lie beside the picture');
    const ship = async () => {
      const lines = (await page.evaluate(() => window.sfTest.trace())).trim().split('\n');
      return lines.filter((l) => l.startsWith('state ')).at(-1).split(' ').slice(1, 3).map(Number);
    };
    // Pointer moves reach the page with the next display frame.
    const held = (bits) => page.waitForFunction((b) => window.sfTest.held() === b, { timeout: 2000 }, bits);
    await page.evaluate(() => window.sfTest.step([0]));
    const [x0, y0] = await ship();
    // One finger pushes the stick up and to the left, another holds fire.
    const steering = await page.touchscreen.touchStart(stick.x, stick.y);
    await steering.move(stick.x - stick.r * 0.8, stick.y - stick.r * 0.8);
    const firing = await page.touchscreen.touchStart(fire.x, fire.y);
    await held(bit.left | bit.up | bit.fire);
    await page.screenshot({ path: join(shots, 'touch.png') });
    await page.evaluate(() => window.sfTest.step_held(20));
    const [x1, y1] = await ship();
    assert.ok(x1 < x0 && y1 < y0, `the ship went from ${x0},${y0} to ${x1},${y1}`);
    assert.match(await page.evaluate(() => window.sfTest.trace()), /^sound blast0\.wav \d+$/m);
    // The stick pushed down alone, then both let go.
    await steering.move(stick.x, stick.y + stick.r * 0.8);
    await held(bit.down | bit.fire);
    await firing.end();
    await steering.end();
    await held(0);
    // The fire button plays again after the end, as the space bar does.
    await page.evaluate((e) => window.sfTest.step([e]), bit.esc);
    const games = (await page_state(page)).games;
    await pause_for(end_shown);
    await (await page.touchscreen.touchStart(fire.x, fire.y)).end();
    assert.equal((await page_state(page)).games, games + 1);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('opened as a file, the page says it must be served and how', async () => {
    const page = await session.browser.newPage();
    await page.goto(pathToFileURL(join(web_dir, 'index.html')).href, { waitUntil: 'load' });
    await pause_for(300);
    const said = await text(page, '#status');
    assert.match(said, /must be served/);
    assert.match(said, /\.\/play --web/);
    assert.match(said, /static web server/);
    await page.close();
  });
});

describe('the web app', () => {
  test('is installable, and once visited plays without a network', async () => {
    const session = await open_browser();
    try {
      const page = await open_page(session);
      const client = await page.createCDPSession();
      const manifest = await client.send('Page.getAppManifest');
      assert.deepEqual(manifest.errors, []);
      assert.deepEqual((await client.send('Page.getInstallabilityErrors')).installabilityErrors, []);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
      // Every file of the site is kept (the service worker's own script the browser keeps itself).
      const site = files_in(web_dir).filter((f) => f !== 'sw.js');
      await page.waitForFunction(async (wanted) => {
        const keys = await (await caches.open('scrollfire')).keys();
        const kept = keys.map((r) => new URL(r.url).pathname.slice(1));
        return wanted.every((f) => kept.includes(f)) && kept.includes('');
      }, { timeout: 10000 }, site);

      await session.stop_server();
      await page.setOfflineMode(true);
      page.errors = [];
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => window.scrollfire?.loaded, { timeout: 10000 });
      await page.keyboard.press('Space');
      await page.waitForFunction(() => window.scrollfire.frames > 20, { timeout: 5000 });
      assert.deepEqual(page.errors, []);
      await page.close();
    } finally {
      await session.close();
    }
  });

  test('build/scrollfire-web.zip holds the site by relative paths and plays from any folder', async () => {
    const zip = join(build_dir, 'scrollfire-web.zip');
    const names = execFileSync(cmake, ['-E', 'tar', 'tf', zip], { encoding: 'utf8' }).trim().split('\n').sort();
    assert.ok(names.includes('index.html'), 'index.html is at the root');
    for (const name of names) assert.ok(!name.startsWith('/') && !name.split('/').includes('..'), name);
    const unpacked = mkdtempSync(join(tmpdir(), 'scrollfire-zip-'));
    try {
      execFileSync(cmake, ['-E', 'chdir', unpacked, cmake, '-E', 'tar', 'xf', zip]);
      assert.deepEqual(files_in(unpacked), files_in(web_dir));
      for (const name of names) assert.ok(readFileSync(join(unpacked, name)).equals(readFileSync(join(web_dir, name))), name);
      const session = await open_browser(unpacked);
      try {
        const page = await open_page(session);
        await page.waitForFunction(() => window.scrollfire.first_picture !== null, { timeout: 5000 });
        assert.deepEqual(page.errors, []);
      } finally {
        await session.close();
      }
    } finally {
      rmSync(unpacked, { recursive: true, force: true });
    }
  });
});
