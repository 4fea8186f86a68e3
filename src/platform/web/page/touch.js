// A touch screen's stick and fire button, held as the arrows and the space
// bar are: the stick pushed past a third of its radius holds the arrows of
// its direction (two at once on the diagonals), the button holds fire.
// Each finger is followed by its own pointer, so steering and firing go
// together.
const left = 1, right = 2, up = 4, down = 8, fire = 16;
const dead_zone = 1 / 3;

export class touch_controls {
  // on_press(code) hears each new touch as the key it stands for ('ArrowUp', 'Space').
  constructor(stick, knob, button, on_press) {
    this.bits = 0;
    this.stick = stick;
    this.knob = knob;
    this.button = button;
    this.steering = null;   // the pointer on the stick
    this.firing = new Set();  // the pointers on the button
    stick.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      e.stopPropagation();
      stick.setPointerCapture(e.pointerId);
      this.steering = e.pointerId;
      this.steer(e);
      on_press('ArrowUp');
    });
    stick.addEventListener('pointermove', (e) => { if (e.pointerId === this.steering) this.steer(e); });
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture'])
      stick.addEventListener(type, (e) => { if (e.pointerId === this.steering) this.let_go(); });
    button.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      e.stopPropagation();
      button.setPointerCapture(e.pointerId);
      this.firing.add(e.pointerId);
      this.bits |= fire;
      button.classList.add('held');
      on_press('Space');
    });
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture'])
      button.addEventListener(type, (e) => {
        this.firing.delete(e.pointerId);
        if (this.firing.size > 0) return;
        this.bits &= ~fire;
        button.classList.remove('held');
      });
    // No long-press menu, no text selection under a finger.
    for (const element of [stick, button]) element.addEventListener('contextmenu', (e) => e.preventDefault());
  }

  show() {
    this.stick.hidden = false;
    this.button.hidden = false;
  }

  steer(e) {
    const box = this.stick.getBoundingClientRect();
    const radius = box.width / 2;
    let dx = (e.clientX - box.left - radius) / radius, dy = (e.clientY - box.top - radius) / radius;
    const length = Math.hypot(dx, dy);
    if (length > 1) {
      dx /= length;
      dy /= length;
    }
    let bits = this.bits & fire;
    if (dx < -dead_zone) bits |= left;
    if (dx > dead_zone) bits |= right;
    if (dy < -dead_zone) bits |= up;
    if (dy > dead_zone) bits |= down;
    this.bits = bits;
    this.knob.style.transform = `translate(${dx * 75}%, ${dy * 75}%)`;
  }

  let_go() {
    this.steering = null;
    this.bits &= fire;
    this.knob.style.transform = '';
  }

  // No finger stays down when the page loses its window.
  release() {
    this.let_go();
    this.firing.clear();
    this.bits = 0;
    this.button.classList.remove('held');
  }
}
