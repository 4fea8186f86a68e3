"""The four explosion frames: flash, fireball, breaking up, smoke."""
import math
import random

from noise import periodic_value_noise
from pixelart import write_grid, blank, outline

FIRE = ["fire0", "fire1", "fire2", "fire3", "fire4", "white"]
SMOKE = ["smoke0", "smoke1", "smoke2", "smoke3"]


def flash():
    img = blank(32, 32)
    for y in range(32):
        for x in range(32):
            dx, dy = x - 15.5, y - 15.5
            r = math.hypot(dx, dy)
            a = math.atan2(dy, dx)
            ray = 0.5 + 0.5 * math.cos(a * 8)          # eight rays
            reach = 6 + 9 * ray ** 3
            if r < 4.5:
                img[y][x] = "white"
            elif r < reach * 0.55:
                img[y][x] = "fire4"
            elif r < reach * 0.8:
                img[y][x] = "fire3"
            elif r < reach:
                img[y][x] = "fire2"
    return img


def ball(img, cx, cy, radius, n, seed, ramp, rim_noise=0.35, light=(-0.5, -0.6), lit=False):
    """A noisy ball into img: glowing from its centre (fire), or lit as a
    sphere from the upper left (lit=True, smoke)."""
    noise = periodic_value_noise(32, 32, 4, seed)
    for y in range(32):
        for x in range(32):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            r = math.hypot(dx, dy)
            edge = radius * (1 - rim_noise + rim_noise * 2 * noise[y][x] * n)
            if r < edge:
                t = 1 - r / max(edge, 0.1)
                t += 0.25 * (-(dx * light[0] + dy * light[1]) / max(radius, 1))
                if lit:
                    sx, sy = dx / max(edge, 0.1), dy / max(edge, 0.1)
                    sz = math.sqrt(max(0.0, 1 - sx * sx - sy * sy))
                    t = 0.15 + 0.85 * max(0.0, (-0.55 * sx - 0.65 * sy + 0.55 * sz))
                k = int(t * len(ramp))
                img[y][x] = ramp[max(0, min(len(ramp) - 1, k))]
    return img


def fireball():
    img = blank(32, 32)
    ball(img, 16, 16, 14, 1.0, 11, FIRE, rim_noise=0.25)
    return img


def breaking_up():
    img = blank(32, 32)
    rng = random.Random(5)
    ball(img, 16, 17, 13, 1.0, 21, ["smoke0", "smoke1", "fire0", "fire1", "fire2"], rim_noise=0.4)
    for cx, cy, r in ((10, 10, 6), (22, 12, 5), (18, 22, 6), (9, 21, 4)):
        ball(img, cx, cy, r, 1.0, cx * 7 + cy, FIRE[1:], rim_noise=0.3)
    # burning debris flying out
    for _ in range(9):
        a = rng.random() * 6.283
        d = 11 + rng.random() * 4
        x, y = int(16 + math.cos(a) * d), int(16 + math.sin(a) * d)
        for px, py in ((x, y), (x + 1, y)):
            if 0 <= px < 32 and 0 <= py < 32:
                img[py][px] = rng.choice(["fire3", "grey2", "fire2"])
    return img


def smoke():
    img = blank(32, 32)
    for cx, cy, r, s in ((11, 12, 7, 1), (21, 11, 6, 2), (16, 20, 8, 3), (8, 22, 5, 4), (24, 21, 5, 5)):
        ball(img, cx, cy, r, 1.0, 40 + s, SMOKE, rim_noise=0.25, lit=True)
    # thin it out: the smoke is breaking apart
    noise = periodic_value_noise(32, 32, 2, 77)
    for y in range(32):
        for x in range(32):
            if img[y][x] != "clear" and noise[y][x] > 0.7:
                img[y][x] = "clear"
    for x, y in ((15, 15), (20, 18), (10, 19)):
        img[y][x] = "fire2"
    return img


def make():
    write_grid("explode0", flash(), "explosion frame 1, 32x32: the white flash")
    write_grid("explode1", outline(fireball(), "fire0"), "explosion frame 2, 32x32: the fireball")
    write_grid("explode2", breaking_up(), "explosion frame 3, 32x32: the fireball breaking up, debris flying")
    write_grid("explode3", smoke(), "explosion frame 4, 32x32: drifting smoke")
