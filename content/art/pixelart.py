"""Drawing functions for the game's pixel art.

The pictures are committed as text grids in content/images/; these functions
only make the first drafts of them: a sprite is typed as a map of material
letters, shaded by a bevel from its edges with the light from the upper
left, and outlined. Run make_images.py to write the grids again.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)


def read_palette():
    names = {}
    for line in open(os.path.join(CONTENT, "palette.txt")):
        f = line.split("#", 1)[0].split()
        if len(f) == 5:
            names[f[4]] = (int(f[0]), int(f[1]), int(f[2]), int(f[3]))
    return names


PALETTE = read_palette()

# Ramps from dark to light, by material letter.
RAMPS = {
    "w": ["grey1", "grey2", "grey3", "grey4", "grey5"],   # white hull
    "b": ["blue0", "blue1", "blue2", "blue3", "blue4"],   # the player's blue
    "c": ["cyan0", "cyan1", "cyan2", "cyan3", "white"],   # glass
    "g": ["grey0", "grey1", "grey2", "grey3", "grey4"],   # gun metal
    "r": ["red0", "red1", "red2", "red3", "red4"],        # enemy red
    "v": ["violet0", "violet1", "violet2", "violet3", "white"],
    "u": ["violet0", "violet1", "violet2", "violet3", "white"],   # violet, a separate part
    "t": ["violet0", "violet1", "violet2", "violet3", "white"],   # and another
    "s": ["steel0", "steel1", "steel2", "steel3", "grey4"],
    "o": ["fire0", "fire1", "fire2", "fire3", "fire4"],   # orange armour, fire
    "y": ["fire1", "fire2", "fire3", "fire4", "white"],   # yellow, lights
    "m": ["magenta0", "magenta1", "magenta2", "white", "white"],
    "e": ["earth0", "earth1", "earth2", "sand2", "sand3"],
    "l": ["leaf0", "leaf1", "leaf2", "leaf3", "grass3"],
    "k": ["smoke0", "smoke1", "smoke2", "smoke3", "grey5"],
}

# Letters that stand for one palette entry as they are.
FIXED = {
    ".": "clear", "#": "outline", "W": "white", "Y": "fire4", "O": "fire2", "R": "fire1",
    "G": "lamp_green", "X": "lamp_red", "C": "cyan3", "B": "blue4", "P": "magenta2",
    "D": "grey0", "K": "outline",
}

LIGHT = (-0.62, -0.78, 0.9)


def _norm(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


def parse(rows, mirror=False):
    """Rows of material letters; with mirror, each row is the left half and
    the right half is its mirror image."""
    rows = [r.strip() for r in rows.strip("\n").split("\n")]
    if mirror:
        rows = [r + r[::-1] for r in rows]
    w = max(len(r) for r in rows)
    return [list(r.ljust(w, ".")) for r in rows]


def shade(mat, radius=None, flat=0.0, bias=0.0, levels=None, spheres=None):
    """Turns a material map into palette names. radius: how far the bevel
    reaches into each region (per letter); bias raises every shade."""
    radius = radius or {}
    levels = levels or {}
    spheres = spheres or {}  # letter -> (cx, cy, r): shaded as a ball, not a bevel
    h, w = len(mat), len(mat[0])
    L = _norm(LIGHT)
    out = [["clear"] * w for _ in range(h)]

    def inside(x, y, m):
        return 0 <= x < w and 0 <= y < h and mat[y][x] == m

    dist = {}
    for y in range(h):
        for x in range(w):
            m = mat[y][x]
            if m not in RAMPS:
                continue
            R = radius.get(m, 3)
            best = R
            for dy in range(-R, R + 1):
                for dx in range(-R, R + 1):
                    if not inside(x + dx, y + dy, m):
                        best = min(best, math.hypot(dx, dy) - 0.5)
            dist[(x, y)] = max(best, 0.0)
    for y in range(h):
        for x in range(w):
            m = mat[y][x]
            if m in FIXED:
                out[y][x] = FIXED[m]
                continue
            if m not in RAMPS:
                raise ValueError("unknown material %r" % m)
            d = lambda xx, yy: dist.get((xx, yy), 0.0) if inside(xx, yy, m) else 0.0
            gx = (d(x + 1, y) - d(x - 1, y)) / 2
            gy = (d(x, y + 1) - d(x, y - 1)) / 2
            n = _norm((-gx, -gy, 0.8 + flat))
            if m in spheres:
                cx, cy, r = spheres[m]
                sx, sy = (x + 0.5 - cx) / r, (y + 0.5 - cy) / r
                sz = math.sqrt(max(0.0, 1 - sx * sx - sy * sy))
                n = _norm((sx, sy, sz + 0.05))
                if dist[(x, y)] < 1.0:  # the rim still catches a little bevel
                    n = _norm((n[0] - gx * 0.5, n[1] - gy * 0.5, n[2]))
            i = sum(a * b for a, b in zip(n, L))
            ramp = RAMPS[m]
            lv = levels.get(m, len(ramp))
            t = (i - 0.15) / (1.0 - 0.15) + bias
            k = int(round(t * (lv - 1)))
            k = max(0, min(lv - 1, k))
            out[y][x] = ramp[k]
    return out


def outline(img, colour="outline"):
    h, w = len(img), len(img[0])
    res = [row[:] for row in img]
    for y in range(h):
        for x in range(w):
            if img[y][x] != "clear":
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                xx, yy = x + dx, y + dy
                if 0 <= xx < w and 0 <= yy < h and img[yy][xx] not in ("clear", colour):
                    res[y][x] = colour
                    break
    return res


def sprite(rows, mirror=False, **kw):
    return outline(shade(parse(rows, mirror), **kw))


LEGEND_CHARS = ".#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789@$%&*+=-~^:;<>?!/|"


def write_grid(name, img, comment):
    """Writes content/images/NAME.txt: size, legend, rows."""
    h, w = len(img), len(img[0])
    used = []
    for row in img:
        for p in row:
            if p not in used:
                used.append(p)
    used.sort(key=lambda n: PALETTE[n][0])
    chars = {}
    pool = [c for c in LEGEND_CHARS]
    for n in used:
        if n == "clear":
            chars[n] = "."
        elif n == "outline":
            chars[n] = "#"
    pool = [c for c in pool if c not in ".#"]
    for n in used:
        if n not in chars:
            chars[n] = pool.pop(0)
    with open(os.path.join(CONTENT, "images", name + ".txt"), "w") as f:
        for line in comment.strip().split("\n"):
            f.write("# " + line + "\n")
        f.write("size %d %d\n" % (w, h))
        for n in used:
            f.write("%s %s\n" % (chars[n], n))
        f.write("rows\n")
        for row in img:
            f.write("".join(chars[p] for p in row) + "\n")


def blank(w, h, fill="clear"):
    return [[fill] * w for _ in range(h)]


def paste(dst, src, x0, y0, transparent="clear"):
    for y, row in enumerate(src):
        for x, p in enumerate(row):
            if p != transparent and 0 <= y + y0 < len(dst) and 0 <= x + x0 < len(dst[0]):
                dst[y + y0][x + x0] = p
    return dst


def direct(rows, legend, mirror=False):
    """A grid typed with its own legend (letter -> palette name), unshaded."""
    mat = parse(rows, mirror)
    full = dict(FIXED)
    full.update(legend)
    return [[full[p] for p in row] for row in mat]


# Material-map primitives, for the sprites drawn from shapes.
def canvas(w, h):
    return [["."] * w for _ in range(h)]


def disc(mat, cx, cy, r, m, ry=None):
    ry = ry or r
    for y in range(len(mat)):
        for x in range(len(mat[0])):
            if ((x + 0.5 - cx) / r) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0:
                mat[y][x] = m
    return mat


def rect(mat, x0, y0, x1, y1, m):
    """Fills x0..x1, y0..y1 inclusive."""
    for y in range(max(0, y0), min(len(mat), y1 + 1)):
        for x in range(max(0, x0), min(len(mat[0]), x1 + 1)):
            mat[y][x] = m
    return mat


def poly(mat, pts, m):
    """Fills the polygon through pts (pixel centres inside it)."""
    n = len(pts)
    for y in range(len(mat)):
        for x in range(len(mat[0])):
            px, py = x + 0.5, y + 0.5
            inside = False
            for i in range(n):
                (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % n]
                if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
                    inside = not inside
            if inside:
                mat[y][x] = m
    return mat


def mirror_left(mat):
    """Copies the left half onto the right half, mirrored."""
    w = len(mat[0])
    for row in mat:
        for x in range(w // 2):
            row[w - 1 - x] = row[x]
    return mat
