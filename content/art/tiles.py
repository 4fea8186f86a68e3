"""The eight 16x16 terrain tiles. Each wraps onto itself on every side;
the coast and the base wall are bands that join the tiles above and below:
sea below the coast, grass above it; grass below the wall, steel above."""
import math
import random

from noise import fractal, dither_pick
from pixelart import write_grid, blank

SEA = ["sea0", "sea1", "sea2", "sea3"]
GRASS = ["grass0", "grass1", "grass2", "grass3"]
LEAF = ["leaf0", "leaf1", "leaf2", "leaf3"]
SAND = ["sand0", "sand1", "sand2", "sand3"]
STEEL = ["steel0", "steel1", "steel2", "steel3"]


def sea(img, y0=0, y1=16, seed=1):
    n = fractal(16, 16, seed)
    for y in range(y0, y1):
        for x in range(16):
            t = n[y][x]
            img[y][x] = "sea2" if t > 0.6 else ("sea0" if t < 0.34 and (x + y) % 2 else "sea1")
    # a few wave crests, staggered so that the tiles' grid does not show:
    # a light stroke, one glint of foam, a darker trough below
    for wx, wy, ln, foam in ((1, 3, 4, True), (9, 8, 3, False), (4, 13, 3, False)):
        if not (y0 <= wy < y1):
            continue
        for i in range(ln):
            img[wy][(wx + i) % 16] = "sea3" if 0 < i < ln - 1 or ln < 4 else "sea2"
        if foam:
            img[wy][(wx + 1) % 16] = "foam"
        if wy + 1 < y1:
            for i in range(ln):
                img[wy + 1][(wx + i + 1) % 16] = "sea0" if i % 2 else "sea1"
    return img


def grass(img, y0=0, y1=16, seed=2):
    """Grass: a dark ground with irregular lighter clumps, lit blades and a
    few specks of earth, scattered so that no row or diagonal lines up."""
    rng = random.Random(seed)
    for y in range(y0, y1):
        for x in range(16):
            img[y][x] = "grass1"
    clumps = []
    while len(clumps) < 11:
        cx, cy = rng.randrange(16), rng.randrange(16)
        if all(min(abs(cx - ox), 16 - abs(cx - ox)) + min(abs(cy - oy), 16 - abs(cy - oy)) >= 4 for ox, oy in clumps):
            clumps.append((cx, cy))
    for cx, cy in clumps:
        shape = rng.choice(((0, 0), (1, 0), (0, 1), (1, 1), (-1, 0)))
        for dx, dy in ((0, 0), (1, 0), (0, 1), shape):
            x, y = (cx + dx) % 16, (cy + dy) % 16
            if y0 <= y < y1:
                img[y][x] = "grass2"
        x, y = cx % 16, (cy - 1) % 16
        if y0 <= y < y1 and rng.random() < 0.7:
            img[y][x] = "grass3"          # a lit blade on the clump's top
        x, y = (cx + 1) % 16, (cy + 2) % 16
        if y0 <= y < y1:
            img[y][x] = "grass0"          # its shadow
    return img


def back_sea():
    return sea(blank(16, 16))


def back_coast():
    img = blank(16, 16)
    grass(img, 0, 16, seed=3)
    for x in range(16):
        edge_sand = 5 + round(1.2 * math.sin(2 * math.pi * x / 16))
        edge_sea = 11 + round(1.0 * math.sin(2 * math.pi * (x + 5) / 16))
        for y in range(edge_sand, 16):
            if y < edge_sea - 1:
                t = (y - edge_sand) / max(1, edge_sea - edge_sand)
                img[y][x] = dither_pick(SAND[1:], 0.9 - 0.8 * t, x, y, 0.8)
            elif y == edge_sea - 1:
                img[y][x] = "sand0"
            elif y == edge_sea:
                img[y][x] = "foam"
            else:
                img[y][x] = "sea3" if y == edge_sea + 1 else dither_pick(SEA[1:3], 0.6, x, y, 1.0)
        img[edge_sand][x] = "sand3" if x % 3 else "sand2"
        img[edge_sand - 1][x] = "grass0"  # the grass' shadowed lip over the beach
    return img


def back_grass():
    return grass(blank(16, 16))


def back_forest():
    img = blank(16, 16, "leaf0")
    # crowns, wrapping at the edges; light from the upper left
    crowns = ((4, 4, 5.0), (12, 3, 4.5), (8, 10, 5.5), (0, 12, 4.5), (15, 11, 3.5), (12, 15, 4.0))
    for cx, cy, r in crowns:
        for y in range(16):
            for x in range(16):
                for ox in (-16, 0, 16):
                    for oy in (-16, 0, 16):
                        dx, dy = x + 0.5 - (cx + ox), y + 0.5 - (cy + oy)
                        d = math.hypot(dx, dy)
                        if d < r:
                            t = 0.55 - 0.45 * (dx + dy) / (r * 1.4) - 0.25 * (d / r) ** 2
                            img[y][x] = dither_pick(LEAF, t, x, y, 0.8)
    return img


def back_road():
    img = grass(blank(16, 16), seed=4)
    for y in range(16):
        for x in range(4, 12):
            img[y][x] = "grey1" if x in (4, 11) else ("grey0" if (x + y * 3) % 7 == 0 else "steel1")
        img[y][3] = "earth1"
        img[y][12] = "earth0"
        if y % 8 < 4:
            img[y][7] = img[y][8] = "fire3"
    return img


def panel(img, y0=0, y1=16, x0=0, size=8):
    for y in range(y0, y1):
        for x in range(16):
            px, py = (x - x0) % size, y % size
            if px == 0 or py == 0:
                c = "steel3"
            elif px == size - 1 or py == size - 1:
                c = "steel0"
            else:
                c = "steel2" if (px + py) % 5 else "steel1"
            img[y][x] = c
            if (px, py) in ((2, 2), (5, 5)):
                img[y][x] = "grey4"
            if (px, py) in ((3, 3), (6, 6)):
                img[y][x] = "steel0"
    return img


def back_base():
    return panel(blank(16, 16))


def back_wall():
    img = blank(16, 16)
    panel(img, 0, 8)
    for y in range(8, 13):
        for x in range(16):
            img[y][x] = "fire3" if (x + y) % 8 < 4 else "outline"
    for x in range(16):
        img[8][x] = "grey4"
        img[12][x] = "grey0"
    grass(img, 13, 16, seed=5)
    for x in range(16):
        img[13][x] = "grass0"
    return img


def back_hatch():
    img = back_base()
    for y in range(2, 14):
        for x in range(2, 14):
            img[y][x] = "steel1"
    for y in range(3, 13):
        for x in range(3, 13):
            img[y][x] = "outline" if y % 2 == 0 else "steel0"
    for x in range(2, 14):
        img[2][x] = "steel0"
        img[13][x] = "steel3"
    for y in range(2, 14):
        img[y][2] = "steel0"
        img[y][13] = "steel3"
    img[1][1] = "lamp_green"
    img[14][14] = "lamp_red"
    return img


TILES = [
    ("back00", back_sea, "the open sea"),
    ("back01", back_coast, "the coast: sea below (joins back00), beach, grass above (joins back02)"),
    ("back02", back_grass, "grass land"),
    ("back03", back_forest, "forest canopy"),
    ("back04", back_road, "a road running up through the grass (joins back02 at the sides)"),
    ("back05", back_base, "the base's steel floor, 8x8 plates"),
    ("back06", back_wall, "the base's wall: grass below (joins back02), steel above (joins back05)"),
    ("back07", back_hatch, "a vent hatch in the steel floor (joins back05)"),
]


def make():
    for name, fn, what in TILES:
        write_grid(name, fn(), "terrain tile, 16x16: " + what)
