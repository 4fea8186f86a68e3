"""Small deterministic noise for the tiles and explosions."""
import math
import random


def periodic_value_noise(w, h, cell, seed):
    """Smooth noise in 0..1 that wraps at w and h (cell must divide both)."""
    rng = random.Random(seed)
    gw, gh = w // cell, h // cell
    grid = [[rng.random() for _ in range(gw)] for _ in range(gh)]

    def at(x, y):
        fx, fy = x / cell, y / cell
        x0, y0 = int(math.floor(fx)), int(math.floor(fy))
        tx, ty = fx - x0, fy - y0
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        a = grid[y0 % gh][x0 % gw]
        b = grid[y0 % gh][(x0 + 1) % gw]
        c = grid[(y0 + 1) % gh][x0 % gw]
        d = grid[(y0 + 1) % gh][(x0 + 1) % gw]
        return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty

    return [[at(x, y) for x in range(w)] for y in range(h)]


def fractal(w, h, seed, cells=(8, 4, 2), weights=(0.55, 0.3, 0.15)):
    out = [[0.0] * w for _ in range(h)]
    for i, (c, wt) in enumerate(zip(cells, weights)):
        n = periodic_value_noise(w, h, c, seed * 31 + i)
        for y in range(h):
            for x in range(w):
                out[y][x] += wt * n[y][x]
    return out


BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def dither_pick(ramp, t, x, y, amount=1.0):
    """A ramp entry for t in 0..1, ordered-dithered between neighbours."""
    t = max(0.0, min(0.9999, t))
    v = t * (len(ramp) - 1) + (BAYER4[y % 4][x % 4] / 16.0 - 0.5) * amount
    k = int(round(v))
    return ramp[max(0, min(len(ramp) - 1, k))]
