// The few WASI calls the game's module makes, for a module with no files
// of its own: its standard output and error streams go to the page, and
// the clock dates a recording's header.
// errno values of WASI preview 1.
const ok = 0, badf = 8, nosys = 52, spipe = 70;

export class Wasi {
  // onOutput(fd, text) hears what the module writes to 1 and 2.
  constructor(onOutput) {
    this.onOutput = onOutput;
    this.memory = null;
    this.decoders = { 1: new TextDecoder(), 2: new TextDecoder() };
    const self = this;
    const calls = {
      fd_write(fd, iovs, count, written) {
        if (!(fd in self.decoders)) return badf;
        const view = new DataView(self.memory.buffer);
        let total = 0, text = '';
        for (let i = 0; i < count; ++i) {
          const base = view.getUint32(iovs + 8 * i, true);
          const length = view.getUint32(iovs + 8 * i + 4, true);
          text += self.decoders[fd].decode(new Uint8Array(self.memory.buffer, base, length), { stream: true });
          total += length;
        }
        view.setUint32(written, total, true);
        if (text) self.onOutput(fd, text);
        return ok;
      },
      // The two output streams are character devices that may be written.
      fd_fdstat_get(fd, stat) {
        if (!(fd in self.decoders)) return badf;
        const view = new DataView(self.memory.buffer);
        view.setUint8(stat, 2);  // character device
        view.setUint16(stat + 2, 0, true);
        view.setBigUint64(stat + 8, 1n << 6n, true);  // fd_write
        view.setBigUint64(stat + 16, 0n, true);
        return ok;
      },
      fd_seek() { return spipe; },
      // Nanoseconds: since 1970 (the real-time clock, 0), or since the page began.
      clock_time_get(id, precision, time) {
        const ms = id === 0 ? Date.now() : performance.now();
        new DataView(self.memory.buffer).setBigUint64(time, BigInt(Math.round(ms * 1000)) * 1000n, true);
        return ok;
      },
      fd_close() { return ok; },
      // No folder is opened for the module: the C library asks from 3 up until told there is none.
      fd_prestat_get() { return badf; },
      fd_prestat_dir_name() { return badf; },
      proc_exit(status) { throw new Error(`the game ended with status ${status}`); },
    };
    // Anything else the C library might ask for is not there.
    this.imports = new Proxy(calls, { get: (target, name) => target[name] ?? (() => nosys) });
  }

  // Runs the reactor module's own start-up (its constructors).
  initialize(instance) {
    this.memory = instance.exports.memory;
    instance.exports._initialize();
  }
}
