// The canvas on the screen: the 320x200 picture enlarged by the largest
// whole factor of device pixels that fits, so that every game pixel is a
// square of k x k device pixels at any devicePixelRatio (a factor counted
// in CSS pixels makes pixels of 4 and 5 device pixels side by side at a
// ratio of 1.5), placed on whole device pixels; and full screen.
export const frame_w = 320, frame_h = 200;

// The factor and the place (in device pixels) of the picture in a stage of
// width x height CSS pixels at ratio device pixels to the CSS pixel.
export function layout(width, height, ratio) {
  const room_w = Math.floor(width * ratio + 1e-6), room_h = Math.floor(height * ratio + 1e-6);
  const factor = Math.max(1, Math.floor(Math.min(room_w / frame_w, room_h / frame_h)));
  const w = frame_w * factor, h = frame_h * factor;
  return { factor, w, h, left: Math.max(0, Math.floor((room_w - w) / 2)), top: Math.max(0, Math.floor((room_h - h) / 2)) };
}

// Sizes and places the canvas in the stage, which starts at the page's top
// left corner; the factor it took. Layout puts boxes on whole CSS pixels,
// which at a ratio of 1.25 or 1.5 are not whole device pixels: the canvas
// is laid out at the whole CSS pixels just inside its size, and a transform,
// which is not rounded so, makes it exactly w x h device pixels at whole
// device pixels.
export function fit(stage, canvas) {
  const ratio = window.devicePixelRatio || 1;
  const room = stage.getBoundingClientRect();
  const at = layout(room.width, room.height, ratio);
  const width = Math.floor(at.w / ratio + 1e-6), height = Math.floor(at.h / ratio + 1e-6);
  Object.assign(canvas.style, {
    width: `${width}px`, height: `${height}px`,
    transform: `translate(${at.left / ratio}px, ${at.top / ratio}px) scale(${at.w / ratio / width}, ${at.h / ratio / height})`,
  });
  return at.factor;
}

// Calls refit whenever the stage or the ratio changes (a zoom, another screen).
export function keep_fitted(stage, refit) {
  new ResizeObserver(refit).observe(stage);
  const watch_ratio = () => {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
      refit();
      watch_ratio();
    }, { once: true });
  };
  watch_ratio();
}

// The page fills the screen: with the Fullscreen API, or the browser's own
// full screen (F11 where the browser keeps that key to itself).
export function is_full() {
  return document.fullscreenElement != null || matchMedia('(display-mode: fullscreen)').matches;
}

export function toggle_full() {
  if (document.fullscreenElement) return document.exitFullscreen().catch(() => {});
  return document.documentElement.requestFullscreen?.({ navigationUI: 'hide' }).catch(() => {});
}
