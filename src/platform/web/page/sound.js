// The game's samples and tunes through Web Audio: the samples and the Ogg
// renderings of the tunes come from the pack; everything goes through one
// gain, which muting sets to 0, and the whole audio clock stops while the
// game is paused, so a tune goes on where it was.
export class sound {
  // state is the page's state object: audio, volume (the gain everything
  // goes through, null before the first gesture), tune and tune_playing are kept there.
  constructor(state) {
    this.state = state;
    this.context = null;
    this.out = null;
    this.muted = false;
    this.samples = new Map();   // name -> { rate, channels, frames (Int16Array) } or AudioBuffer
    this.tunes = new Map();     // name -> { loop_frames, rate, ogg, buffer (a promise) }
    this.source = null;
  }

  // The pack's sample and tune entries (web_pack.h gives the layout).
  read_pack(pack) {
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
        this.samples.set(name, { rate: fields.getUint32(0, true), channels: fields.getUint32(4, true), frames });
      } else if (kind === 'T') {
        this.tunes.set(name, { loop_frames: fields.getUint32(0, true), rate: fields.getUint32(4, true),
          ogg: payload.slice(8), buffer: null });
      }
    }
  }

  audio_buffer(s) {
    const length = s.frames.length / s.channels;
    const buffer = this.context.createBuffer(s.channels, Math.max(1, length), s.rate);
    for (let c = 0; c < s.channels; ++c) {
      const out = buffer.getChannelData(c);
      for (let j = 0; j < length; ++j) out[j] = s.frames[j * s.channels + c] / 32768;
    }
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
      for (const [name, s] of this.samples) this.samples.set(name, this.audio_buffer(s));
      for (const tune of this.tunes.values())
        tune.buffer = tune.ogg.length === 0 ? Promise.resolve(null)
          : this.context.decodeAudioData(tune.ogg.slice().buffer).catch(() => null);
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
    const buffer = this.samples.get(name);
    if (this.context === null || !(buffer instanceof AudioBuffer)) return;
    // At the game's volume, from the centre: a mono sound goes to both sides alike.
    const source = new AudioBufferSourceNode(this.context, { buffer });
    const gain = new GainNode(this.context, { gain: volume / 255 });
    source.connect(gain).connect(this.out);
    source.start();
  }

  stop_tune() {
    if (this.source !== null) this.source.stop();
    this.source = null;
    this.state.tune_playing = false;
  }

  // Repeats until replaced, from the start of the tune to where the MIDI file starts again.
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
