// The page around the game's WebAssembly module: fetches the module and
// the pack, draws each frame shown onto the canvas, feeds it the keys, the
// gamepad and the touch controls, plays its samples and tunes, and makes
// 70 frames of game time a second whatever the display's refresh rate.
// Beside the picture, never in it, the bar shows the keys before a game,
// the lives, the weapon level and the time during one, and how it ended.
// With ?test in the address the game runs only when a test asks (sfTest).
import { pace } from './pace.js';
import { Wasi } from './wasi.js';
import { sound } from './sound.js';
import { fit, frame_h, frame_w, is_full, keep_fitted, toggle_full } from './screen.js';
import { touch_controls } from './touch.js';

// Bit i is key i of the game: left, right, up, down, space, Escape.
const key_bits = { ArrowLeft: 1, ArrowRight: 2, ArrowUp: 4, ArrowDown: 8, Space: 16, Escape: 32 };
const fire_bit = 16;
// A stick counts as pushed past half way, as the library's digital stick flags do.
const dead_zone = 0.5;
const level_names = ['data.dat', 'back.dat', 'back_set.dat'];
const largest_level_file = 64 << 20;
const frames_a_second = 70;
// A press of fire just as the game ends does not start the next one before the end is seen.
const end_shown_ms = 700;
// A browser that leaves full screen on Escape may pass the key on a moment later.
const escape_after_full_ms = 500;
const weapons = ['straight shot', 'side pair', 'fast shot'];
const muted_setting = 'scrollfire.muted';
const test_mode = new URLSearchParams(location.search).has('test');

const $ = (id) => document.getElementById(id);
const stage = $('stage'), canvas = $('screen'), status = $('status'), help = $('help'), hud = $('hud');
const again = $('again'), pause_button = $('pause'), mute_button = $('mute'), full_button = $('full');
const context = canvas.getContext('2d', { alpha: false });
const picture = context.createImageData(frame_w, frame_h);

// What the tests and the benchmark read.
const state = window.scrollfire = {
  loaded: false, playing: false, running: false, paused: false, over: false, games: 0, frames: 0, first_picture: null,
  audio: 'none', volume: null, tune: null, tune_playing: false, message: '', trace: '', step_ms: 0, steps: 0,
  factor: 0, full: false, muted: false, touch: false,
};

let exports = null;
let keys = 0;
let tapped = 0;  // keys pressed since the last frame: a tap between two frames still counts
const game_time = new pace();
const audio = new sound(state);
let touch = null;
let run_number = 0;  // each run() starts a chain of display frames; an older one stops
let ended_at = -Infinity;
let left_full_at = -Infinity;

function say(text, error = false) {
  status.textContent = text;
  status.classList.toggle('error', error);
  state.message = error ? text : '';
}

function module_bytes(pointer, length) { return new Uint8Array(exports.memory.buffer, pointer, length); }
function module_string(pointer, length) { return new TextDecoder().decode(module_bytes(pointer, length)); }
function module_c_string(pointer) {
  const bytes = new Uint8Array(exports.memory.buffer, pointer);
  return new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0)));
}
// Copies bytes into the module's memory; the caller frees the block.
function to_module(bytes) {
  const pointer = exports.sf_alloc(bytes.length);
  module_bytes(pointer, bytes.length).set(bytes);
  return pointer;
}

function play_sample(pointer, length, volume) { audio.play_sample(module_string(pointer, length), volume); }
function play_tune(pointer, length) { audio.start_tune(module_string(pointer, length)); }

// ---- Picture and bar ---------------------------------------------------

function draw() {
  const pixels = exports.sf_frame_rgba();
  if (pixels === 0) return;
  picture.data.set(module_bytes(pixels, frame_w * frame_h * 4));
  context.putImageData(picture, 0, 0);
  if (state.first_picture === null) state.first_picture = performance.now();
}

function refit() { state.factor = fit(stage, canvas); }

function paint_border() {
  const colour = exports.sf_border_colour();
  document.body.style.background = `#${colour.toString(16).padStart(6, '0')}`;
}

function play_time(frames) {
  const seconds = Math.floor(frames / frames_a_second);
  return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
}

// The lives left, the weapon level and the time played, from the module's
// play state; the bar is written only when they change.
function show_play_state() {
  const lives = `lives ${Math.max(0, exports.sf_lives())}`;
  const weapon = `weapon: ${weapons[exports.sf_power()] ?? '?'}`;
  const time = play_time(exports.sf_frames());
  for (const [id, text] of [['lives', lives], ['weapon', weapon], ['time', time]])
    if ($(id).textContent !== text) $(id).textContent = text;
}

// What the bar offers in each phase: the keys before a game, the play state
// during one, "play again" after it. In full screen it shows only while no
// game is running.
function show_phase() {
  help.hidden = state.playing || state.over || !state.loaded;
  hud.hidden = !state.playing;
  again.hidden = !state.over;
  pause_button.hidden = !state.playing || test_mode;
  pause_button.textContent = state.paused ? 'resume' : 'pause';
  document.body.classList.toggle('playing', state.playing);
}

function show_full() {
  state.full = is_full();
  document.body.classList.toggle('full', state.full);
  full_button.textContent = document.fullscreenElement ? 'leave full screen' : 'full screen';
}

function set_muted(muted) {
  state.muted = muted;
  audio.set_muted(muted);
  mute_button.textContent = muted ? 'unmute' : 'mute';
  try {
    localStorage.setItem(muted_setting, muted ? '1' : '0');
  } catch { /* a page without storage mutes for this visit only */ }
}

// ---- Input -------------------------------------------------------------

// Asked for only once a pad has made itself known: the call is not free.
let pads_known = false;
let pad_buttons = 0;  // bit 0: the first button, bit 1: Start, as last seen
let pad_watched = false;

function first_pad() {
  return pads_known ? [...(navigator.getGamepads?.() ?? [])].find((p) => p && p.connected) : undefined;
}

function held_keys() {
  let bits = keys | tapped | (touch?.bits ?? 0);
  const pad = first_pad();
  if (pad) {
    const [x = 0, y = 0] = pad.axes;
    const pressed = (i) => pad.buttons[i]?.pressed === true;
    if (x < -dead_zone || pressed(14)) bits |= key_bits.ArrowLeft;
    if (x > dead_zone || pressed(15)) bits |= key_bits.ArrowRight;
    if (y < -dead_zone || pressed(12)) bits |= key_bits.ArrowUp;
    if (y > dead_zone || pressed(13)) bits |= key_bits.ArrowDown;
    if (pressed(0)) bits |= fire_bit;
  }
  return bits;
}

// The keys of the next frame; a tap is then forgotten.
function keys_for_frame() {
  const bits = held_keys();
  tapped = 0;
  return bits;
}

// The pad's first button and Start pressed since the last look (bit 0, bit 1).
function pad_presses() {
  const pad = first_pad();
  const now = pad ? (pad.buttons[0]?.pressed ? 1 : 0) | (pad.buttons[9]?.pressed ? 2 : 0) : 0;
  const fresh = now & ~pad_buttons;
  pad_buttons = now;
  return fresh;
}

// Between games the pad is looked at every display frame: any push starts
// the first game, the first button or Start plays again, Start resumes.
function watch_pad() {
  if (!pads_known || pad_watched) return;
  pad_watched = true;
  const look = () => {
    if (state.running) {
      pad_watched = false;
      return;
    }
    const fresh = pad_presses();
    if (state.paused) {
      if (fresh & 2) resume();
    } else if (state.over) {
      if (fresh) press('Space');
    } else if (state.loaded && (fresh || held_keys() !== keys)) {
      gesture();
    }
    requestAnimationFrame(look);
  };
  look();
}

// ---- The game ----------------------------------------------------------

// Starts a game; false with the desktop's message when it cannot begin.
function new_game(traced = test_mode) {
  audio.stop_tune();
  state.trace = '';
  state.frames = 0;
  state.over = false;
  state.playing = false;
  state.paused = false;
  state.games += 1;
  if (exports.sf_start(traced ? 1 : 0) !== 0) {
    state.over = true;
    say(module_c_string(exports.sf_message()), true);
    show_phase();
    return false;
  }
  paint_border();
  say(test_mode ? 'test mode' : '');
  show_play_state();
  show_phase();
  return true;
}

function game_over(result) {
  state.running = false;
  state.playing = false;
  state.over = true;
  ended_at = performance.now();
  audio.stop_tune();
  const time = play_time(state.frames);
  say(result === 1 ? `you ended the game with Escape after ${time}` : `no lives left: game over after ${time}`);
  show_phase();
  watch_pad();
}

function step(bits) {
  const begun = performance.now();
  const result = exports.sf_step(bits);
  state.step_ms += performance.now() - begun;
  state.steps += 1;
  if (result === 3) return result;
  state.frames += 1;
  if (result !== 0) game_over(result);
  return result;
}

function stopped(error) {
  state.running = false;
  state.playing = false;
  state.over = true;
  audio.stop_tune();
  say(`The game stopped: ${error.message}`, true);
  show_phase();
}

// Whole frames of game time for the time that has passed, at most a few at once.
function tick(now, chain) {
  if (!state.running || chain !== run_number) return;
  try {
    if (pad_presses() & 2) {
      pause();
      return;
    }
    let frames = game_time.frames_at(now);
    const made = frames;
    for (; frames > 0 && state.running; --frames) step(keys_for_frame());
    if (made > 0) {
      draw();
      if (state.running) show_play_state();
    }
  } catch (error) {
    stopped(error);
    return;
  }
  requestAnimationFrame((t) => tick(t, chain));
}

function run() {
  if (state.running || state.over || test_mode) return;
  state.playing = true;
  state.running = true;
  state.paused = false;
  // Play leaves no control focused: Enter after the game is the game's.
  if (document.activeElement?.closest?.('button')) document.activeElement.blur();
  game_time.restart();
  say('');
  show_phase();
  const chain = ++run_number;
  requestAnimationFrame((t) => tick(t, chain));
}

// The frame loop stops where it is: no frame is made, the sound waits.
function pause() {
  if (!state.running) return;
  state.running = false;
  state.paused = true;
  ++run_number;
  audio.pause();
  say('paused: P resumes');
  show_phase();
  watch_pad();
}

function resume() {
  if (!state.paused) return;
  audio.start();
  run();
}

function begin() {
  if (!new_game()) return;
  if (test_mode) return;
  step(0);
  draw();
}

function gesture() {
  if (!state.loaded) return;
  if (state.paused) {
    resume();
    return;
  }
  audio.start();
  run();
}

function play_again() {
  begin();
  if (!state.over) {
    audio.start();
    run();
  }
}

// A new press of a key (or of the stick, the fire button, the pad): the
// first one starts the first game, Space or Enter after a game plays again.
function press(code) {
  if (!state.loaded || state.running || state.paused) return;
  if (!state.over) {
    // Escape would end the game in its first frame: it starts nothing.
    if (code !== 'Escape') gesture();
  } else if ((code === 'Space' || code === 'Enter') && performance.now() - ended_at >= end_shown_ms) {
    play_again();
  }
}

// A level of the player's own, played with the packed pictures and sounds.
async function play_level(files) {
  const chosen = [...files].filter((f) => level_names.includes(f.name));
  const others = [...files].filter((f) => !level_names.includes(f.name)).map((f) => f.name);
  if (!state.loaded) return;
  if (chosen.length === 0) {
    say(`${others.join(', ')}: not a level file (a level is data.dat, back.dat and back_set.dat)`, true);
    return;
  }
  const too_large = chosen.find((f) => f.size > largest_level_file);
  if (too_large) {
    say(`${too_large.name} is larger than ${largest_level_file >> 20} MiB: not a level file`, true);
    return;
  }
  state.running = false;
  state.playing = false;
  state.paused = false;
  ++run_number;
  exports.sf_level_clear();
  for (const file of chosen) {
    const name = new TextEncoder().encode(file.name);
    const bytes = new Uint8Array(await file.arrayBuffer());
    const name_at = to_module(name), bytes_at = to_module(bytes);
    exports.sf_level_add(name_at, name.length, bytes_at, bytes.length);
    exports.sf_free(name_at);
    exports.sf_free(bytes_at);
  }
  exports.sf_level_use(1);
  begin();
  if (!state.over) {
    if (!test_mode) audio.start();
    run();
  }
}

// The game's keys are the game's wherever the focus is: a focused button
// never takes Space or an arrow. Escape in full screen only leaves full
// screen (the browser itself takes it for that); Escape out of full screen
// ends the game, as on the desktop.
function key_down(e) {
  if (e.code === 'Escape' && (document.fullscreenElement || performance.now() - left_full_at < escape_after_full_ms)) {
    e.preventDefault();
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    return;
  }
  const bit = key_bits[e.code];
  if (bit !== undefined) {
    e.preventDefault();
    keys |= bit;
    tapped |= bit;
  }
  if (e.repeat || e.ctrlKey || e.altKey || e.metaKey || !state.loaded) return;
  if (e.code === 'KeyP') {
    if (state.paused) resume();
    else pause();
  } else if (e.code === 'KeyM') {
    set_muted(!state.muted);
  } else if (e.code === 'KeyF' || e.code === 'F11') {
    e.preventDefault();
    toggle_full();
  } else if (!(e.code === 'Enter' && e.target.closest?.('button, label'))) {
    // (Enter on a control the keyboard has reached is that control's.)
    press(e.code);
  }
}

function key_up(e) {
  const bit = key_bits[e.code];
  if (bit === undefined) return;
  // A focused button is pressed by the space bar's release.
  e.preventDefault();
  keys &= ~bit;
}

function listen() {
  addEventListener('keydown', key_down, { capture: true });
  addEventListener('keyup', key_up, { capture: true });
  // No key stays held while the page has not the keyboard.
  addEventListener('blur', () => {
    keys = 0;
    tapped = 0;
    touch?.release();
  });
  stage.addEventListener('pointerdown', gesture);
  // A button clicked with the mouse gives the focus back, so that Enter goes on playing.
  for (const button of document.querySelectorAll('button'))
    button.addEventListener('click', (e) => { if (e.detail > 0) button.blur(); });
  addEventListener('gamepadconnected', () => {
    pads_known = true;
    watch_pad();
  });
  again.addEventListener('click', play_again);
  pause_button.addEventListener('click', () => (state.paused ? resume() : pause()));
  mute_button.addEventListener('click', () => set_muted(!state.muted));
  full_button.addEventListener('click', toggle_full);
  $('level').addEventListener('change', (e) => play_level(e.target.files));
  addEventListener('dragover', (e) => {
    e.preventDefault();
    document.body.classList.add('dropping');
  });
  addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  addEventListener('drop', (e) => {
    e.preventDefault();
    document.body.classList.remove('dropping');
    play_level(e.dataTransfer.files);
  });
  // A hidden page pauses the game; it goes on when the player says so.
  document.addEventListener('visibilitychange', () => { if (document.hidden) pause(); });
  document.addEventListener('fullscreenchange', () => {
    if (!document.fullscreenElement) left_full_at = performance.now();
    show_full();
  });
  matchMedia('(display-mode: fullscreen)').addEventListener('change', show_full);
  keep_fitted(stage, refit);
  refit();
  show_full();

  // The stick and the fire button, on a touch screen or at the first touch.
  touch = new touch_controls($('stick'), $('knob'), $('fire'), press);
  const show_touch = () => {
    state.touch = true;
    touch.show();
    document.body.classList.add('touch-screen');
  };
  if (navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches) show_touch();
  else addEventListener('pointerdown', (e) => { if (e.pointerType === 'touch') show_touch(); }, { capture: true });
}

// What a test asks of the page in test mode.
const test_api = {
  // Starts a new game of the packed level (or the player's), traced or not;
  // its message or ''.
  start(own_level = false, traced = true) {
    if (!own_level) exports.sf_level_use(0);
    if (new_game(traced)) {
      state.playing = true;
      show_phase();
    }
    return state.message;
  },
  // One frame per number in masks (key bits), or n frames with the keys the
  // page holds; stops at the end of the game. Returns the frames made.
  step(masks) {
    let made = 0;
    for (const bits of masks) {
      if (state.over || step(bits) === 3) break;
      ++made;
    }
    draw();
    if (!state.over) show_play_state();
    return made;
  },
  step_held(n) { return this.step(Array.from({ length: n }, () => keys_for_frame())); },
  held() { return held_keys(); },
  trace() {
    exports.sf_flush();
    return state.trace;
  },
  level(files) { return play_level(files); },
};

async function load() {
  // A page opened from a file has been told how to serve itself (index.html).
  if (location.protocol === 'file:') return;
  listen();
  try {
    set_muted(localStorage.getItem(muted_setting) === '1');
  } catch { /* no storage: sound on */ }
  // Kept for play without a network after this visit (sw.js).
  navigator.serviceWorker?.register('sw.js').catch(() => {});
  try {
    const fetched = (file) => fetch(file).then((r) => {
      if (!r.ok) throw new Error(`cannot load ${file} (${r.status})`);
      return r.arrayBuffer();
    });
    const [module, pack_buffer] = await Promise.all([fetched('scrollfire.wasm'), fetched('scrollfire.pack')]);
    const wasi = new Wasi((fd, text) => {
      if (fd === 1) state.trace += text;
      else console.warn(text);
    });
    const { instance } = await WebAssembly.instantiate(module, {
      wasi_snapshot_preview1: wasi.imports, scrollfire: { play_sample, play_tune } });
    exports = instance.exports;
    wasi.initialize(instance);
    const pack = new Uint8Array(pack_buffer);
    const at = to_module(pack);
    const failed = exports.sf_load_pack(at, pack.length);
    exports.sf_free(at);
    if (failed) throw new Error(module_c_string(exports.sf_message()));
    audio.read_pack(pack);
  } catch (error) {
    say(`scrollfire cannot start: ${error.message}`, true);
    return;
  }
  state.loaded = true;
  if (test_mode) window.sfTest = test_api;
  begin();
  if (!test_mode && !state.over) say(state.touch ? 'touch the game or press a key to play' : 'press a key or click to play');
}

load();
