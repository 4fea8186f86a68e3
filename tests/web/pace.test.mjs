// The page's game time: 70 frames a second at any refresh rate, at most a
// few frames at once after a stall, never faster.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { frame_ms, most_steps, pace } from '../../src/platform/web/page/pace.js';

// The frames made over seconds of display frames every period ms, each
// late by up to jitter ms; the most made in one display frame.
function run(period, seconds, jitter = 0) {
  const p = new pace();
  let total = 0, most = 0, seed = 1, last = 0;
  for (let i = 0; i * period <= seconds * 1000; ++i) {
    seed = (seed * 16807) % 2147483647;
    last = i * period + (jitter * seed) / 2147483647;
    const n = p.frames_at(last);
    total += n;
    most = Math.max(most, n);
  }
  // What 70 frames a second make from the first display frame to the last.
  return { total, most, expected: Math.floor((last - jitter * 16807 / 2147483647) / frame_ms) };
}

for (const hz of [30, 60, 75, 120, 144, 240]) {
  test(`${hz} Hz gives 70 frames a second`, () => {
    const { total, most, expected } = run(1000 / hz, 20, 2);
    assert.ok(Math.abs(total - expected) <= 1, `${total} frames where 70 a second make ${expected}`);
    assert.ok(Math.abs(total - 70 * 20) <= 3, `${total} frames in 20 s`);
    assert.ok(most <= Math.ceil(70 / hz) + 1, `${most} frames at once`);
  });
}

test('after a stall only a few frames are made, and the time after it keeps the pace', () => {
  const p = new pace();
  let t = 0;
  for (; t < 1000; t += 1000 / 60) p.frames_at(t);
  assert.equal(p.frames_at(t + 5000), most_steps);
  t += 5000;
  let total = 0;
  for (let i = 1; i <= 600; ++i) total += p.frames_at(t + (i * 1000) / 60);
  assert.ok(Math.abs(total - 700) <= 1, `${total} frames in the 10 s after the stall`);
});

test('a clock that goes back or stands still makes no frames', () => {
  const p = new pace();
  p.frames_at(100);
  assert.equal(p.frames_at(100), 0);
  assert.equal(p.frames_at(50), 0);
  assert.equal(p.frames_at(50 + frame_ms), 1);
});
