// The page around the game's WebAssembly module: fetches the module and
// the game's pack (the tunes after the first picture), draws each frame
// shown onto the canvas, feeds it the keys, the gamepad and the touch
// controls, plays its samples and tunes, and makes 70 frames of game time a
// second whatever the display's refresh rate. Beside the picture, never in
// it, the bar shows the keys before a game, the lives, the weapon level and
// the time during one, and how it ended. The player's level files and
// recordings are given to the module, which plays and reads them as the
// desktop does; a game played is kept as the desktop's recording file.
// With ?test in the address the game runs only when a test asks (sfTest).
import { pace } from './pace.js';
import { Wasi } from './wasi.js';
import { sound } from './sound.js';
import { fit, frame_h, frame_w, is_full, keep_fitted, toggle_full } from './screen.js';
import { touch_controls } from './touch.js';
import { fetch_all, kilobytes } from './loading.js';
import { dropped_entries, gather, level_names, listed } from './player_files.js';

// Bit i is key i of the game: left, right, up, down, space, Escape.
const key_bits = { ArrowLeft: 1, ArrowRight: 2, ArrowUp: 4, ArrowDown: 8, Space: 16, Escape: 32 };
const fire_bit = 16;
// A stick counts as pushed past half way, as the library's digital stick flags do.
const dead_zone = 0.5;
const frames_a_second = 70;
// A press of fire just as the game ends does not start the next one before the end is seen.
const end_shown_ms = 700;
// A browser that leaves full screen on Escape may pass the key on a moment later.
const escape_after_full_ms = 500;
const weapons = ['straight shot', 'side pair', 'fast shot'];
const settings = { muted: 'scrollfire.muted', grace: 'scrollfire.grace', hud: 'scrollfire.hud' };
// What sf_step answers.
const step = { go_on: 0, escape: 1, no_lives_left: 2, no_game: 3, too_many_records: 4, recording_ended: 5 };
const test_mode = new URLSearchParams(location.search).has('test');

const $ = (id) => document.getElementById(id);
const stage = $('stage'), canvas = $('screen'), status = $('status'), help = $('help'), hud = $('hud'), note = $('note');
const again = $('again'), watch_again = $('watch-again'), save_button = $('save'), pause_button = $('pause');
const mute_button = $('mute'), full_button = $('full'), default_button = $('default-level');
const grace_option = $('grace'), hud_option = $('hud-option');
const context = canvas.getContext('2d', { alpha: false });
const picture = context.createImageData(frame_w, frame_h);

// What the tests and the benchmark read.
const state = window.scrollfire = {
  loaded: false, playing: false, running: false, paused: false, over: false, games: 0, frames: 0, first_picture: null,
  audio: 'none', volume: null, tune: null, tune_playing: false, tunes: 'waiting', message: '', trace: '',
  step_ms: 0, steps: 0, factor: 0, full: false, muted: false, touch: false,
  watching: false, grace: 0, hud: false, level: null, saved: null,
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
// The player's level in play: where each of its files came from, and why
// one could not be read; null for the default level.
let level = null;

function say(text, error = false) {
  status.textContent = text;
  status.classList.toggle('error', error);
  state.message = error ? text : '';
}

// A line about the level or the recording in play (whole in its title, where a narrow bar cuts it).
function tell(text) {
  note.textContent = text;
  note.title = text;
  note.hidden = text === '';
}

function module_bytes(pointer, length) { return new Uint8Array(exports.memory.buffer, pointer, length); }
function module_string(pointer, length) { return new TextDecoder().decode(module_bytes(pointer, length)); }
function module_c_string(pointer) {
  const bytes = new Uint8Array(exports.memory.buffer, pointer);
  return new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0)));
}
const module_message = () => module_c_string(exports.sf_message());
// The text a call left in sf_text, of the size it returned.
const module_text = (size) => module_string(exports.sf_text(), size);
// Copies bytes into the module's memory; the caller frees the block.
function to_module(bytes) {
  const pointer = exports.sf_alloc(bytes.length);
  module_bytes(pointer, bytes.length).set(bytes);
  return pointer;
}
// Calls f with the bytes' place and length in the module's memory.
function with_bytes(bytes, f) {
  const at = to_module(bytes);
  try {
    return f(at, bytes.length);
  } finally {
    exports.sf_free(at);
  }
}
const utf8 = (text) => new TextEncoder().encode(text);

function add_sample(pointer, length, rate, channels, frames, count) {
  audio.add_sample(module_string(pointer, length), rate, channels, new Int16Array(exports.memory.buffer, frames, count).slice());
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
// during one, "play again" (and the recording to save, or to watch again)
// after it. In full screen it shows only while no game is running.
function show_phase() {
  help.hidden = state.playing || state.over || !state.loaded;
  hud.hidden = !state.playing;
  again.hidden = !state.over;
  watch_again.hidden = !state.over || !state.watching;
  save_button.hidden = state.watching || state.frames === 0 || !(state.over || state.paused);
  pause_button.hidden = !state.playing || test_mode;
  pause_button.textContent = state.paused ? 'resume' : 'pause';
  default_button.hidden = level === null;
  document.body.classList.toggle('playing', state.playing);
  document.body.classList.toggle('paused', state.paused);
}

function show_full() {
  state.full = is_full();
  document.body.classList.toggle('full', state.full);
  full_button.textContent = document.fullscreenElement ? 'leave full screen' : 'full screen';
}

function remember(name, value) {
  try {
    localStorage.setItem(name, value);
  } catch { /* a page without storage keeps it for this visit only */ }
}
function remembered(name) {
  try {
    return localStorage.getItem(name);
  } catch {
    return null;
  }
}

function set_muted(muted) {
  state.muted = muted;
  audio.set_muted(muted);
  mute_button.textContent = muted ? 'unmute' : 'mute';
  remember(settings.muted, muted ? '1' : '0');
}

// The assists of the games from now on, off unless chosen: the module
// applies them as the desktop's --grace and --hud do. A game shown but not
// yet begun is made again with them.
function set_assists(grace, hud_on) {
  state.grace = [70, 140, 210].includes(grace) ? grace : 0;
  state.hud = hud_on;
  grace_option.value = String(state.grace);
  hud_option.checked = state.hud;
  remember(settings.grace, String(state.grace));
  remember(settings.hud, state.hud ? '1' : '0');
  if (exports === null) return;
  exports.sf_assists(state.grace, state.hud ? 1 : 0);
  if (state.loaded && !state.playing && !state.over && !state.paused && !test_mode) begin(state.watching);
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

// Starts a game, played or (watch) the recording read last; false with
// the desktop's message when it cannot begin.
function new_game(traced = test_mode, watch = false) {
  audio.stop_tune();
  state.trace = '';
  state.frames = 0;
  state.over = false;
  state.playing = false;
  state.paused = false;
  state.watching = watch;
  state.games += 1;
  exports.sf_assists(state.grace, state.hud ? 1 : 0);
  if (exports.sf_start(traced ? 1 : 0, watch ? 1 : 0) !== 0) {
    state.over = true;
    say(module_message(), true);
    show_phase();
    return false;
  }
  paint_border();
  say(test_mode ? 'test mode' : '');
  show_play_state();
  show_phase();
  return true;
}

// How the game ended, in words.
function ending(result) {
  const time = play_time(state.frames);
  if (result === step.escape)
    return state.watching ? `you stopped watching with Escape after ${time}` : `you ended the game with Escape after ${time}`;
  if (result === step.no_lives_left) return `no lives left: game over after ${time}`;
  if (result === step.recording_ended) return `the recording ends after ${time}`;
  return `${module_message()} (after ${time})`;
}

function game_over(result) {
  state.running = false;
  state.playing = false;
  state.over = true;
  ended_at = performance.now();
  audio.stop_tune();
  say(ending(result), result === step.too_many_records);
  show_phase();
  watch_pad();
}

function step_game(bits) {
  const begun = performance.now();
  const result = exports.sf_step(bits);
  state.step_ms += performance.now() - begun;
  state.steps += 1;
  if (result === step.no_game) return result;
  state.frames += 1;
  if (result !== step.go_on) game_over(result);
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
    for (; frames > 0 && state.running; --frames) step_game(keys_for_frame());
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
  if (document.activeElement?.closest?.('button, select, input')) document.activeElement.blur();
  game_time.restart();
  say(state.watching ? 'watching a recording: Escape stops it' : '');
  show_phase();
  const chain = ++run_number;
  requestAnimationFrame((t) => tick(t, chain));
}

// No frame is made from now on until a new game or a resume.
function hold() {
  state.running = false;
  ++run_number;
}

// The frame loop stops where it is: no frame is made, the sound waits.
function pause() {
  if (!state.running) return;
  hold();
  state.paused = true;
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

// A new game shown at its first frame, ready for the first key.
function begin(watch = false) {
  if (!new_game(test_mode, watch)) return false;
  if (test_mode) return true;
  step_game(0);
  draw();
  return true;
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

function play_again(watch = false) {
  begin(watch);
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

// ---- The player's level and recordings ----------------------------------

// Each drop or choice of files takes a number; reading files takes time, and
// only the latest is played when two come close together (never a mix).
let latest_choice = 0;
const superseded = (choice) => choice !== latest_choice;

// What the player dropped or chose (player_files.js gathered it): level
// files play as a level, each missing one from the default level; one
// other file is watched as a recording (unless only_level).
async function take_files(gathered, choice, only_level = false) {
  if (!state.loaded || superseded(choice)) return;
  const { files, folders } = gathered;
  if (files.length === 0 && folders.length === 0) {
    say('nothing the page can read was dropped (a level is data.dat, back.dat and back_set.dat, or some of them)', true);
    return;
  }
  const levels = files.filter((f) => level_names.includes(f.name));
  const others = files.filter((f) => !level_names.includes(f.name)).map((f) => f.name);
  if (levels.length > 0) return play_level(levels, others, choice);
  if (!only_level && others.length === 1 && folders.length === 0) return watch_recording(files[0], choice);
  const what = folders.length > 0 ? `${listed(folders)}: no level file in it` : `${listed(others)}: not a level file`;
  say(`${what} (a level is data.dat, back.dat and back_set.dat, or some of them` +
    `${only_level ? '' : '; a recording is a file of its own'})`, true);
}

// Where each level file comes from, in words: "data.dat from reef;
// back.dat and back_set.dat from the default level".
function level_sources(chosen) {
  const groups = new Map();
  for (const name of level_names) {
    const where = chosen[name] === undefined ? 'the default level' : chosen[name];
    groups.set(where, [...(groups.get(where) ?? []), name]);
  }
  return [...groups].map(([where, names]) => `${listed(names)} from ${where}`).join('; ');
}

// A level of the player's own, played with the packed pictures and sounds
// and the default level's file for each one not given. A level that cannot
// start gives the game's message and the file it is about, and the default
// level is there again, ready.
async function play_level(files, unused, choice) {
  const largest = exports.sf_largest_level_file();
  const chosen = {}, trouble = {}, read = [];
  for (const f of files) {
    chosen[f.name] = f.from === null ? 'your files' : f.from;
    let bytes = null;
    if (f.file === null) trouble[f.name] = 'the browser could not read it';
    else if (f.file.size > largest) trouble[f.name] = `larger than ${Math.round(largest / 1048576)} MiB`;
    else {
      try {
        bytes = new Uint8Array(await f.file.arrayBuffer());
      } catch {
        trouble[f.name] = 'the browser could not read it';
      }
    }
    if (superseded(choice)) return;
    read.push({ name: utf8(f.name), bytes });
  }
  // Every file read: from here on nothing waits, so no other choice can
  // come between the files handed to the module.
  hold();
  state.playing = false;
  state.paused = false;
  exports.sf_level_clear();
  for (const { name, bytes } of read) {
    if (bytes === null) with_bytes(name, (at, n) => exports.sf_level_unreadable(at, n));
    else with_bytes(name, (name_at, name_n) => with_bytes(bytes, (at, n) => exports.sf_level_add(name_at, name_n, at, n)));
  }
  exports.sf_level_use(1);
  level = { chosen, trouble };
  state.level = level_sources(chosen);
  if (!begin()) {
    const file = module_c_string(exports.sf_refused_file());
    const whose = chosen[file] === undefined ? 'the default level\'s' : `from ${chosen[file]}`;
    const why = trouble[file] ? `: ${trouble[file]}` : '';
    const message = `${module_message()} (${file}, ${whose}${why})`;
    use_default_level();
    say(message, true);
    tell('The default level is ready instead: press a key to play it, or drop other level files.');
    return;
  }
  const size = exports.sf_level_warnings();
  const warnings = size > 0 ? module_text(size).trim().split('\n') : [];
  tell([`level: ${state.level}.`, ...warnings.map((w) => `${w}.`),
    ...(unused.length > 0 ? [`${listed(unused)}: not used (not a level file).`] : [])].join(' '));
  if (!test_mode) {
    audio.start();
    run();
  }
}

// The default level again, shown at its first frame.
function use_default_level() {
  hold();
  exports.sf_level_use(0);
  level = null;
  state.level = null;
  tell('');
  begin();
}

// A recording the player gave, watched: read by the module as --watch
// reads one, with the desktop's warning when it was made with other files
// than the ones in play. One that cannot be read gives the desktop's
// message, and the game before it is there again, ready.
async function watch_recording(f, choice) {
  let bytes = null, too_large = false;
  if (f.file !== null && f.file.size > exports.sf_largest_recording()) {
    too_large = true;
  } else if (f.file !== null) {
    try {
      bytes = new Uint8Array(await f.file.arrayBuffer());
    } catch { /* said below */ }
  }
  if (superseded(choice)) return;
  hold();
  state.playing = false;
  state.paused = false;
  const failed = bytes === null && !too_large ? `cannot read the recording ${f.name}: the browser could not read it`
    : with_bytes(utf8(f.name), (name_at, name_n) => with_bytes(bytes ?? new Uint8Array(0),
      (at, n) => exports.sf_watch(name_at, name_n, at, n, too_large ? 1 : 0))) === 0 ? '' : module_message();
  if (failed !== '') {
    begin();
    say(failed, true);
    return;
  }
  const warning = module_c_string(exports.sf_warning());
  const assists = module_text(exports.sf_watched_assists());
  if (!begin(true)) return;
  tell(warning !== '' ? `${f.name}: ${warning}` : `watching ${f.name}${assists ? ` (${assists})` : ''}`);
  if (!test_mode) {
    audio.start();
    run();
  }
}

// The game just played (or the one paused) as the desktop's recording
// file, downloaded under a name of its date.
function save_recording() {
  const size = exports.sf_recording();
  if (size === 0) {
    say('no frame was played: there is nothing to save');
    return;
  }
  const text = module_text(size);
  const now = new Date();
  const two = (n) => String(n).padStart(2, '0');
  const name = `scrollfire-${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}-` +
    `${two(now.getHours())}${two(now.getMinutes())}${two(now.getSeconds())}.rec`;
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  state.saved = name;
  tell(`saved as ${name}: scrollfire --watch ${name} plays it on the desktop, and this page when it is dropped here`);
}

// ---- Keys and controls -------------------------------------------------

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
  again.addEventListener('click', () => play_again());
  watch_again.addEventListener('click', () => play_again(true));
  save_button.addEventListener('click', save_recording);
  pause_button.addEventListener('click', () => (state.paused ? resume() : pause()));
  mute_button.addEventListener('click', () => set_muted(!state.muted));
  full_button.addEventListener('click', toggle_full);
  default_button.addEventListener('click', () => {
    use_default_level();
    audio.start();
    run();
  });
  // A choice made leaves the keys to the game (Enter plays again, not the control).
  grace_option.addEventListener('change', () => {
    set_assists(Number(grace_option.value), state.hud);
    grace_option.blur();
  });
  hud_option.addEventListener('change', () => {
    set_assists(state.grace, hud_option.checked);
    hud_option.blur();
  });
  $('level').addEventListener('change', async (e) => {
    const choice = ++latest_choice;
    await take_files(await gather({ entries: [], files: [...e.target.files] }), choice, true);
    e.target.value = '';
  });
  $('recording').addEventListener('change', async (e) => {
    if (e.target.files.length > 0)
      await watch_recording({ name: e.target.files[0].name, file: e.target.files[0], from: null }, ++latest_choice);
    e.target.value = '';
  });
  addEventListener('dragover', (e) => {
    e.preventDefault();
    document.body.classList.add('dropping');
  });
  addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  addEventListener('drop', (e) => {
    e.preventDefault();
    document.body.classList.remove('dropping');
    const dropped = dropped_entries(e.dataTransfer);
    const choice = ++latest_choice;
    gather(dropped).then((gathered) => take_files(gathered, choice));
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
  // Reads a recording and starts watching it, traced; its message or ''.
  watch(text, name = 'test.rec') {
    const read = with_bytes(utf8(name), (name_at, name_n) => with_bytes(utf8(text),
      (at, n) => exports.sf_watch(name_at, name_n, at, n, 0)));
    if (read !== 0) return module_message();
    if (new_game(true, true)) {
      state.playing = true;
      show_phase();
    }
    return state.message;
  },
  // The desktop's warning of the recording read last, or ''.
  warning() { return module_c_string(exports.sf_warning()); },
  // One frame per number in masks (key bits), or n frames with the keys the
  // page holds; stops at the end of the game. Returns the frames made.
  step(masks) {
    let made = 0;
    for (const bits of masks) {
      if (state.over || step_game(bits) === step.no_game) break;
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
  // The recording of the game played last, as "save recording" gives it.
  recording() {
    const size = exports.sf_recording();
    return size > 0 ? module_text(size) : '';
  },
};

function show_loading(done, total, what) {
  const bar = $('progress');
  $('loading').hidden = false;
  if (total > 0) {
    bar.max = total;
    bar.value = done;
  } else {
    bar.removeAttribute('value');
  }
  $('loaded').textContent = `${what} ${kilobytes(done, total)}`;
}

// The tunes, after the first picture: a tune the game has started plays
// as soon as they are here. Then the site is kept for play without a
// network (sw.js), once it no longer shares the line with the game's files.
async function load_tunes() {
  state.tunes = 'loading';
  show_loading(0, 0, 'tunes:');
  try {
    const [tunes] = await fetch_all(['scrollfire-tunes.pack'], (done, total) => show_loading(done, total, 'tunes:'));
    audio.read_tunes(tunes);
    state.tunes = 'loaded';
  } catch (error) {
    state.tunes = 'failed';
    console.warn(`the game plays without its tunes: ${error.message}`);
  }
  $('loading').hidden = true;
  navigator.serviceWorker?.register('sw.js').catch(() => {});
}

async function load() {
  // A page opened from a file has been told how to serve itself (index.html).
  if (location.protocol === 'file:') return;
  listen();
  set_muted(remembered(settings.muted) === '1');
  set_assists(Number(remembered(settings.grace) ?? 0), remembered(settings.hud) === '1');
  try {
    const [module, pack] = await fetch_all(['scrollfire.wasm.gz', 'scrollfire.pack.gz'],
      (done, total) => show_loading(done, total, 'loading the game:'));
    const wasi = new Wasi((fd, text) => {
      if (fd === 1) state.trace += text;
      else console.warn(text);
    });
    const { instance } = await WebAssembly.instantiate(module, {
      wasi_snapshot_preview1: wasi.imports, scrollfire: { add_sample, play_sample, play_tune } });
    exports = instance.exports;
    wasi.initialize(instance);
    if (with_bytes(pack, (at, n) => exports.sf_load_pack(at, n)) !== 0) throw new Error(module_message());
  } catch (error) {
    $('loading').hidden = true;
    say(`scrollfire cannot start: ${error.message}`, true);
    return;
  }
  $('loading').hidden = true;
  state.loaded = true;
  if (test_mode) window.sfTest = test_api;
  begin();
  if (!test_mode && !state.over) say(state.touch ? 'touch the game or press a key to play' : 'press a key or click to play');
  load_tunes();
}

load();
