// Game time from the display's frame times: exactly 70 frames a second of
// play whatever the refresh rate (60, 120, 144 Hz...), in fixed steps.
// After a stall (a hidden tab, a slow frame) at most a few frames are made
// at once, and the rest of the time is let go: the game is never faster.
export const frame_ms = 1000 / 70;
export const most_steps = 4;

export class pace {
  constructor() {
    this.last = null;
    this.owed = 0;
  }

  // Forgets the time so far, as when the game starts or resumes.
  restart() {
    this.last = null;
    this.owed = 0;
  }

  // The number of frames to make for a display frame at time now (ms, as
  // requestAnimationFrame gives it).
  frames_at(now) {
    if (this.last === null) this.last = now;
    this.owed = Math.min(this.owed + Math.max(0, now - this.last), most_steps * frame_ms);
    this.last = now;
    const frames = Math.floor(this.owed / frame_ms);
    this.owed -= frames * frame_ms;
    return frames;
  }
}
