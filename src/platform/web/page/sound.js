// The game's samples and tunes through Web Audio: the samples as the game's
// start-up decoded them, the Ogg renderings of the tunes from their own
// pack, which comes after the first picture (a tune the game started before
// it arrived starts when it does); everything goes through one gain, which
// muting sets to 0, and the whole audio clock stops while the game is
// paused, so a tune goes on where it was.
export class sound {
  // state is the page's state object: audio, volume (the gain everything
  // goes through, null before the first gesture), tune, tune_playing and
  // tunes (the tunes' pack: 'loading', 'loaded' or 'failed') are kept there.
  constructor(state) {
    this.state = state;
    this.context = null;
    this.out = null;
    this.muted = false;
    this.samples = new Map();   // name -> { rate, channels, frames (Int16Array) } or AudioBuffer
    this.tunes = new Map();     // name -> { loop_frames, rate, ogg, buffer (a promise) }
    this.source = null;
  }

  // A sample as start-up decoded it (each game's start-up hands them again).
  add_sample(name, rate, channels, frames) {
    this.samples.set(name, { rate, channels, frames });
  }

  // The tunes' pack (web_pack.h gives the layout); a tune the game has
  // started by now starts.
  read_tunes(pack) {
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
      if (kind !== 'T') continue;
      const fields = new DataView(payload.buffer, payload.byteOffset, payload.byteLength);
      const tune = { loop_frames: fields.getUint32(0, true), rate: fields.getUint32(4, true), ogg: payload.slice(8), buffer: null };
      this.tunes.set(name, tune);
      if (this.context !== null) this.decode(tune);
    }
    const state = this.state;
    if (this.context !== null && state.tune !== null && !state.tune_playing) this.start_tune(state.tune);
  }

  decode(tune) {
    tune.buffer = tune.ogg.length === 0 ? Promise.resolve(null)
      : this.context.decodeAudioData(tune.ogg.slice().buffer).catch(() => null);
  }

  // An AudioBuffer of a sample, made once; null for one Web Audio cannot
  // play (a rate it does not take).
  buffer_of(name) {
    const s = this.samples.get(name);
    if (s === undefined || s instanceof AudioBuffer || s === null) return s ?? null;
    let buffer = null;
    try {
      const length = s.frames.length / s.channels;
      buffer = this.context.createBuffer(s.channels, Math.max(1, length), s.rate);
      for (let c = 0; c < s.channels; ++c) {
        const out = buffer.getChannelData(c);
        for (let j = 0; j < length; ++j) out[j] = s.frames[j * s.channels + c] / 32768;
      }
    } catch { /* not played, as a sample the game could not load */ }
    this.samples.set(name, buffer);
    return buffer;
  }

  // Browsers let a page make sound only after a gesture: the first one
  // starts the audio, and the tune the game has started by then.
  start() {
    const state = this.state;
    if (this.context === null) {
      this.context = new AudioContext();
      this.out = new GainNode(this.context, { gain: this.muted ? 0 : 1 });
      this.out.connect(this.context.destination);
      state.volume = this.out.gain.value;
      for (const tune of this.tunes.values()) this.decode(tune);
      this.context.onstatechange = () => { state.audio = this.context.state; };
    }
    this.context.resume().then(() => { state.audio = this.context.state; });
    state.audio = this.context.state;
    if (state.tune !== null && !state.tune_playing) this.start_tune(state.tune);
  }

  // The tune and every sound stop where they are, and go on from there.
  pause() { if (this.context !== null) this.context.suspend(); }
  resume() { if (this.context !== null) this.context.resume(); }

  set_muted(muted) {
    this.muted = muted;
    if (this.out === null) return;
    this.out.gain.value = muted ? 0 : 1;
    this.state.volume = this.out.gain.value;
  }

  play_sample(name, volume) {
    if (this.context === null) return;
    const buffer = this.buffer_of(name);
    if (buffer === null) return;
    // At the game's volume, from the centre: a mono sound goes to both sides alike.
    const source = new AudioBufferSourceNode(this.context, { buffer });
    const gain = new GainNode(this.context, { gain: volume / 255 });
    source.connect(gain).connect(this.out);
    source.start();
  }

  // No tune plays, and none is to start when the tunes arrive.
  stop_tune() {
    if (this.source !== null) this.source.stop();
    this.source = null;
    this.state.tune = null;
    this.state.tune_playing = false;
  }

  // Repeats until replaced, from the start of the tune to where the MIDI
  // file starts again; before the tunes have come, it starts when they do.
  async start_tune(name) {
    const state = this.state;
    this.stop_tune();
    state.tune = name;
    const tune = this.tunes.get(name);
    if (this.context === null || tune === undefined) return;
    const buffer = await tune.buffer;
    if (buffer === null || state.tune !== name || this.source !== null) return;
    const source = new AudioBufferSourceNode(this.context, {
      buffer, loop: true, loopStart: 0, loopEnd: tune.loop_frames / tune.rate });
    source.connect(this.out);
    source.start();
    this.source = source;
    state.tune_playing = true;
  }
}
