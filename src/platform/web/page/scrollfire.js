// The page around the game's WebAssembly module: fetches the module and
// the pack, draws each frame shown onto the canvas, feeds it the keys and
// the gamepad, plays its samples and tunes through Web Audio, and makes
// 70 frames of game time a second whatever the display's refresh rate.
// With ?test in the address the game runs only when a test asks (sfTest).
import { pace } from './pace.js';
import { Wasi } from './wasi.js';

const frame_w = 320, frame_h = 200;
// Bit i is key i of the game: left, right, up, down, space, Escape.
const key_bits = { ArrowLeft: 1, ArrowRight: 2, ArrowUp: 4, ArrowDown: 8, Space: 16, Escape: 32 };
const fire_bit = 16;
// A stick counts as pushed past half way, as the library's digital stick flags do.
const dead_zone = 0.5;
const level_names = ['data.dat', 'back.dat', 'back_set.dat'];
const largest_level_file = 64 << 20;
const test_mode = new URLSearchParams(location.search).has('test');

const canvas = document.getElementById('screen');
const context = canvas.getContext('2d', { alpha: false });
const picture = context.createImageData(frame_w, frame_h);
const status = document.getElementById('status');
const again = document.getElementById('again');

// What the tests and the benchmark read.
const state = window.scrollfire = {
  loaded: false, running: false, over: false, frames: 0, first_picture: null,
  audio: 'none', tune: null, tune_playing: false, message: '', trace: '', step_ms: 0, steps: 0,
};

let exports = null;
let keys = 0;
const game_time = new pace();
let run_number = 0;  // each run() starts a chain of display frames; an older one stops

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

// ---- Sound -------------------------------------------------------------

const sound = {
  context: null,
  samples: new Map(),   // name -> { rate, channels, data (Int16Array) } or AudioBuffer
  tunes: new Map(),     // name -> { loop_frames, rate, ogg, buffer (a promise) }
  source: null,
};

// The pack's sample and tune entries (web_pack.h gives the layout).
function read_pack_sounds(pack) {
  const view = new DataView(pack.buffer, pack.byteOffset, pack.byteLength);
  const count = view.getUint32(8, true);
  let at = 12;
  for (let i = 0; i < count; ++i) {
    const kind = String.fromCharCode(view.getUint8(at));
    const name_length = view.getUint8(at + 1);
    const name = new TextDecoder().decode(pack.subarray(at + 2, at + 2 + name_length));
    at += 2 + name_length;
    const length = view.getUint32(at, true);
    const payload = pack.subarray(at + 4, at + 4 + length);
    at += 4 + length;
    const fields = new DataView(payload.buffer, payload.byteOffset, payload.byteLength);
    if (kind === 'S') {
      const frames = new Int16Array((length - 8) / 2);
      for (let j = 0; j < frames.length; ++j) frames[j] = fields.getInt16(8 + 2 * j, true);
      sound.samples.set(name, { rate: fields.getUint32(0, true), channels: fields.getUint32(4, true), frames });
    } else if (kind === 'T') {
      sound.tunes.set(name, { loop_frames: fields.getUint32(0, true), rate: fields.getUint32(4, true),
        ogg: payload.slice(8), buffer: null });
    }
  }
}

function audio_buffer(s) {
  const length = s.frames.length / s.channels;
  const buffer = sound.context.createBuffer(s.channels, Math.max(1, length), s.rate);
  for (let c = 0; c < s.channels; ++c) {
    const out = buffer.getChannelData(c);
    for (let j = 0; j < length; ++j) out[j] = s.frames[j * s.channels + c] / 32768;
  }
  return buffer;
}

// Browsers let a page make sound only after a gesture: the first one
// starts the audio, and the tune the game has started by then.
function start_audio() {
  if (sound.context === null) {
    sound.context = new AudioContext();
    for (const [name, s] of sound.samples) sound.samples.set(name, audio_buffer(s));
    for (const tune of sound.tunes.values())
      tune.buffer = tune.ogg.length === 0 ? Promise.resolve(null)
        : sound.context.decodeAudioData(tune.ogg.slice().buffer).catch(() => null);
    sound.context.onstatechange = () => { state.audio = sound.context.state; };
  }
  sound.context.resume().then(() => { state.audio = sound.context.state; });
  state.audio = sound.context.state;
  if (state.tune !== null && !state.tune_playing) start_tune(state.tune);
}

function play_sample(pointer, length, volume) {
  const buffer = sound.samples.get(module_string(pointer, length));
  if (sound.context === null || !(buffer instanceof AudioBuffer)) return;
  // At the game's volume, from the centre: a mono sound goes to both sides alike.
  const source = new AudioBufferSourceNode(sound.context, { buffer });
  const gain = new GainNode(sound.context, { gain: volume / 255 });
  source.connect(gain).connect(sound.context.destination);
  source.start();
}

function stop_tune() {
  if (sound.source !== null) sound.source.stop();
  sound.source = null;
  state.tune_playing = false;
}

// Repeats until replaced, from the start of the tune to where the MIDI file starts again.
async function start_tune(name) {
  stop_tune();
  state.tune = name;
  const tune = sound.tunes.get(name);
  if (sound.context === null || tune === undefined) return;
  const buffer = await tune.buffer;
  if (buffer === null || state.tune !== name || sound.source !== null) return;
  const source = new AudioBufferSourceNode(sound.context, {
    buffer, loop: true, loopStart: 0, loopEnd: tune.loop_frames / tune.rate });
  source.connect(sound.context.destination);
  source.start();
  sound.source = source;
  state.tune_playing = true;
}

function play_tune(pointer, length) { start_tune(module_string(pointer, length)); }

// ---- Picture -----------------------------------------------------------

function draw() {
  const pixels = exports.sf_frame_rgba();
  if (pixels === 0) return;
  picture.data.set(module_bytes(pixels, frame_w * frame_h * 4));
  context.putImageData(picture, 0, 0);
  if (state.first_picture === null) state.first_picture = performance.now();
}

// The largest whole scale that fits, on the palette's darkest colour.
function fit() {
  const stage = document.getElementById('stage');
  const scale = Math.max(1, Math.floor(Math.min(stage.clientWidth / frame_w, stage.clientHeight / frame_h)));
  canvas.style.width = `${frame_w * scale}px`;
  canvas.style.height = `${frame_h * scale}px`;
}

function paint_border() {
  const colour = exports.sf_border_colour();
  document.body.style.background = `#${colour.toString(16).padStart(6, '0')}`;
}

// ---- The game ----------------------------------------------------------

// Asked for only once a pad has made itself known: the call is not free.
let pads_known = false;

function held_keys() {
  let bits = keys;
  const pad = pads_known && [...(navigator.getGamepads?.() ?? [])].find((p) => p && p.connected);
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

// Starts a game; false with the desktop's message when it cannot begin.
function new_game(traced = test_mode) {
  stop_tune();
  state.trace = '';
  state.frames = 0;
  state.over = false;
  again.hidden = true;
  if (exports.sf_start(traced ? 1 : 0) !== 0) {
    state.over = true;
    say(module_c_string(exports.sf_message()), true);
    return false;
  }
  paint_border();
  say(test_mode ? 'test mode' : '');
  return true;
}

function game_over(result) {
  state.running = false;
  state.over = true;
  stop_tune();
  say(result === 1 ? 'you left the game' : 'game over');
  again.hidden = false;
  again.focus();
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
  state.over = true;
  stop_tune();
  say(`The game stopped: ${error.message}`, true);
  again.hidden = false;
}

// Whole frames of game time for the time that has passed, at most a few at once.
function tick(now, chain) {
  if (!state.running || chain !== run_number) return;
  try {
    let frames = game_time.frames_at(now);
    const made = frames;
    for (; frames > 0 && state.running; --frames) step(held_keys());
    if (made > 0) draw();
  } catch (error) {
    stopped(error);
    return;
  }
  requestAnimationFrame((t) => tick(t, chain));
}

function run() {
  if (state.running || state.over || test_mode) return;
  state.running = true;
  game_time.restart();
  say('');
  const chain = ++run_number;
  requestAnimationFrame((t) => tick(t, chain));
}

function begin() {
  if (!new_game()) return;
  if (test_mode) return;
  step(0);
  draw();
}

function gesture() {
  if (!state.loaded) return;
  start_audio();
  run();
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
    if (!test_mode) start_audio();
    run();
  }
}

function listen() {
  addEventListener('keydown', (e) => {
    const bit = key_bits[e.code];
    if (bit !== undefined) {
      e.preventDefault();
      keys |= bit;
    }
    // Escape would end the game in its first frame: it starts nothing.
    if (!e.repeat && e.target.tagName !== 'BUTTON' && e.code !== 'Escape') gesture();
  });
  addEventListener('keyup', (e) => {
    const bit = key_bits[e.code];
    if (bit !== undefined) keys &= ~bit;
  });
  // No key stays held while the page has not the keyboard.
  addEventListener('blur', () => { keys = 0; });
  canvas.addEventListener('pointerdown', gesture);
  document.getElementById('stage').addEventListener('pointerdown', gesture);
  addEventListener('gamepadconnected', () => {
    pads_known = true;
    const poll = () => {
      if (!state.running && !state.over && held_keys() !== keys) gesture();
      if (!state.running && !state.over) requestAnimationFrame(poll);
    };
    poll();
  });
  again.addEventListener('click', () => {
    begin();
    if (!state.over) {
      start_audio();
      run();
    }
  });
  document.getElementById('full').addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  });
  document.getElementById('level').addEventListener('change', (e) => play_level(e.target.files));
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
  // A hidden page makes no frames, so its sound waits too.
  document.addEventListener('visibilitychange', () => {
    if (sound.context === null) return;
    if (document.hidden) sound.context.suspend();
    else if (state.running) sound.context.resume();
  });
  addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  fit();
}

// What a test asks of the page in test mode.
const test_api = {
  // Starts a new game of the packed level (or the player's), traced or not;
  // its message or ''.
  start(own_level = false, traced = true) {
    if (!own_level) exports.sf_level_use(0);
    new_game(traced);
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
    return made;
  },
  step_held(n) { return this.step(Array.from({ length: n }, () => held_keys())); },
  trace() {
    exports.sf_flush();
    return state.trace;
  },
  level(files) { return play_level(files); },
};

async function load() {
  listen();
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
    read_pack_sounds(pack);
  } catch (error) {
    say(`scrollfire cannot start: ${error.message}`, true);
    return;
  }
  state.loaded = true;
  if (test_mode) window.sfTest = test_api;
  begin();
  if (!test_mode && !state.over) say('press a key or click to play');
}

load();
