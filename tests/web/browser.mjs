// Debian's chromium, driven by puppeteer-core, against build/web/ served on
// 127.0.0.1 by the project's static server (tools/web/serve.mjs); the
// paths of the build come from the environment that ctest sets.
import { execFileSync } from 'node:child_process';
import { accessSync, constants, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from '../../tools/web/serve.mjs';

export const build_dir = process.env.BUILD_DIR ?? join(import.meta.dirname, '../../build');
export const web_dir = join(build_dir, 'web');
export const source_dir = join(import.meta.dirname, '../..');
export const game_dir = process.env.GAME_DIR ?? join(build_dir, 'game');
export const replay = process.env.REPLAY ?? join(build_dir, 'scrollfire-replay');
const autopilot_program = process.env.AUTOPILOT_KEYS ?? join(build_dir, 'tests/web/scrollfire-autopilot-keys');

// The game's keys, bit i for key_names[i].
export const key_names = ['LEFT', 'RIGHT', 'UP', 'DOWN', 'SPACE', 'ESC'];

// The runs of a key script, { count, bits } a line; comments, blank lines
// and the "-" of a run that holds nothing left out.
export function key_script_runs(text) {
  return text.split('\n').map((line) => line.replace(/#.*/, '').trim()).filter(Boolean).map((line) => {
    const [count, ...names] = line.split(/\s+/);
    return { count: Number(count), bits: names.filter((n) => n !== '-').reduce((b, n) => b | (1 << key_names.indexOf(n)), 0) };
  });
}
// One number of key bits a frame.
export const per_frame = (runs) => runs.flatMap((r) => Array(r.count).fill(r.bits));

// The autopilot's key script for the first frames of the game in dir (with
// extra: a desktop recording, tests/web/autopilot_keys.cpp).
export function autopilot_script(dir, frames, ...extra) {
  return execFileSync(autopilot_program, [dir, String(frames), ...extra], { encoding: 'utf8' });
}

function on_path(program) {
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    try {
      accessSync(join(dir, program), constants.X_OK);
      return join(dir, program);
    } catch { /* not here */ }
  }
  throw new Error(`${program} is not on PATH (scripts/install-deps installs it)`);
}

// Starts the server (of dir) and the browser, with work a folder of the
// test's own; close() stops both and removes the profile and work,
// stop_server() the server alone.
export async function open_browser(dir = web_dir) {
  const server = await serve(dir);
  const profile = mkdtempSync(join(tmpdir(), 'scrollfire-chromium-'));
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
    '--autoplay-policy=user-gesture-required'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: on_path('chromium'), headless: true, args });
  const work = mkdtempSync(join(tmpdir(), 'scrollfire-web-test-'));
  return {
    url: server.url,
    browser,
    work,
    stop_server: () => server.close(),
    async close() {
      await browser.close();
      await server.close();
      rmSync(profile, { recursive: true, force: true });
      rmSync(work, { recursive: true, force: true });
    },
  };
}

// A new page at the address, with every console error and uncaught
// exception collected in page.errors; resolves once the game has loaded.
// viewport is puppeteer's (deviceScaleFactor, hasTouch, isMobile...).
export async function open_page(session, query = '', viewport = { width: 1000, height: 700 }) {
  const page = await session.browser.newPage();
  page.errors = [];
  page.on('console', (m) => { if (m.type() === 'error') page.errors.push(m.text()); });
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.setViewport(viewport);
  await page.goto(session.url + query, { waitUntil: 'load' });
  await page.waitForFunction(() => window.scrollfire?.loaded || window.scrollfire?.message, { timeout: 10000 });
  return page;
}

// The golden levels' files: decimal bytes with # comments.
export function level_bytes(file) {
  const text = readFileSync(join(source_dir, 'tests/golden', file), 'utf8').replace(/#.*$/gm, '');
  return Buffer.from(text.split(/\s+/).filter(Boolean).map(Number));
}

// A loaded page with a standard-mapping gamepad connected, whose sticks
// and buttons the test sets in window.fake_pad.
export async function open_pad_page(session, query = '') {
  const page = await session.browser.newPage();
  await page.evaluateOnNewDocument(() => {
    const pad = { connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
      buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
    window.fake_pad = pad;
    navigator.getGamepads = () => [pad, null, null, null];
  });
  await page.goto(session.url + query, { waitUntil: 'load' });
  await page.waitForFunction(() => window.scrollfire?.loaded, { timeout: 10000 });
  await page.evaluate(() => window.dispatchEvent(new Event('gamepadconnected')));
  return page;
}

// Resolves after ms milliseconds.
export const pause_for = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The canvas's pixels, RGBA row by row.
export async function canvas_pixels(page) {
  return page.evaluate(() => {
    const c = document.getElementById('screen');
    return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);
  });
}

// A PNG file's pixels as the browser decodes it, RGBA row by row.
export async function png_pixels(page, png) {
  return page.evaluate(async (base64) => {
    const blob = await (await fetch(`data:image/png;base64,${base64}`)).blob();
    const bitmap = await createImageBitmap(blob, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = c.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    return Array.from(context.getImageData(0, 0, c.width, c.height).data);
  }, png.toString('base64'));
}
