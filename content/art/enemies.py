"""The enemies, the capsule and the escort. Enemies wear red, violet and
steel; the escort wears the ship's white and blue; the capsule glows."""
import math

from pixelart import parse, shade, outline, write_grid, blank, canvas, disc, rect, poly, mirror_left

CAPSULE = """
................
................
................
................
................
................
................
................
................
..........yyyyyy
.......yyyyyyyss
......yyyyyyyyss
.....yyyyyyyyyss
.....yyyyyyyyssc
....yyyyyyyyyscC
....yyyyyyyyyscC
....yyyyyyyyyscC
....yyyyyyyyyscc
.....yyyyyyyyssc
.....yyyyyyyyyss
......yyyyyyyyss
.......yyyyyyyss
..........yyyyyy
................
................
................
................
................
................
................
................
................
"""

# A saucer that hangs in the upper band and drops shots from its belly gun.
HOVERER = """
................
................
................
................
................
................
................
..........cccccc
.........ccccccc
........cccccccc
.......ccccccccc
.......ccccccccc
....vvvvvvvvvvvv
..vvvvvvvvvvvvvv
.vvvvvvvvvvvvvvv
vvvvvXvvvvXvvvvX
vvvvvvvvvvvvvvvv
.vvvvvvvvvvvvvvv
..rrrrrrrrrrrrrr
....rrrrrrrrrrrr
.......rrrrrrrrr
...........ggggg
............gggg
.............ggg
.............ggg
.............gRR
..............RY
................
................
................
................
................
"""

# The sweeper: a broad crescent wing, built to swing sideways at the ship.
SWEEPER = """
................
................
................
................
................
................
................
................
rr..............
rrr.............
rrrr..........gg
.rrrr........ggg
.rrrrr......vvvv
..rrrrrr...vvvvv
..rrrrrrrrvvvvvv
...rrrrrrrvvvvvv
...rrrrrrrvvvccc
....rrrrrrvvvcCC
....rrrrrrvvvccc
.....rrrrrrvvvvv
......rrrrrrvvvv
.......rrrrrrrgg
.........rrrrrgg
...........rrrrg
..............rg
...............X
................
................
................
................
................
................
"""

def twin_gun():
    """Two gun turrets on an armoured hull; the barrels' mouths at x 8 and x 56."""
    m = canvas(64, 32)
    poly(m, [(11, 1), (32, 1), (32, 23), (27, 23), (19, 20), (13, 14)], "r")   # hull
    rect(m, 13, 3, 31, 4, "s")                                                  # armour rail
    rect(m, 11, 6, 17, 12, "g")                                                 # strut to the turret
    disc(m, 8.5, 9, 7.5, "u")                                                   # turret dome
    rect(m, 5, 7, 11, 7, "D")                                                   # its sight slit
    # The flash is drawn 8 to 23 pixels down, and the shots appear at about
    # y 20: the mouths open just above that.
    rect(m, 6, 13, 10, 18, "g")                                                 # barrel
    rect(m, 5, 17, 11, 20, "g")                                                 # muzzle brake
    rect(m, 7, 20, 9, 20, "K")                                                  # bore
    disc(m, 32, 11, 6.5, "v")                                                   # armoured core
    disc(m, 32, 11, 2.6, "y")                                                   # its glowing eye
    for x, y in ((17, 15), (22, 18), (27, 20)):
        m[y][x] = "Y"                                                           # running lights
    mirror_left(m)
    for row in m:  # the right turret is a ball of its own for the shading
        for x in range(32, 64):
            if row[x] == "u":
                row[x] = "t"
    return m


def diver():
    """Nose down, fins swept back, its thrust flaring above it."""
    m = canvas(32, 32)
    poly(m, [(16, 2), (19, 6), (16, 9), (13, 6)], "O")                # exhaust flare
    disc(m, 16, 6, 1.6, "Y")
    poly(m, [(12, 10), (4, 3), (3, 7), (6, 15), (12, 19)], "v")       # fins
    poly(m, [(20, 10), (28, 3), (29, 7), (26, 15), (20, 19)], "v")
    poly(m, [(12, 8), (20, 8), (21, 19), (16, 30), (11, 19)], "r")    # body
    rect(m, 13, 7, 18, 9, "g")                                        # engine bell
    disc(m, 16, 20, 2.4, "c", ry=3.2)                                 # eye
    return m


def bouncer():
    """An armoured ball with spikes all round and one glowing eye."""
    m = canvas(32, 32)
    for a in range(8):
        ang = a * math.pi / 4 + math.pi / 8
        cx, cy = 16 + 12 * math.cos(ang), 16 + 12 * math.sin(ang)
        disc(m, cx, cy, 2.2, "g")
        disc(m, 16 + 14 * math.cos(ang), 16 + 14 * math.sin(ang), 1.1, "g")
    disc(m, 16, 16, 11.5, "r")
    disc(m, 16, 16, 5.5, "v")
    disc(m, 16, 16, 3, "y")
    disc(m, 15, 15, 1, "W")
    return m


def weaver(folded):
    """Flying down with its wings spread; in its sideways swings it folds
    them back and its wing-tip thrusters burn (one picture serves both ways)."""
    m = canvas(32, 32)
    tip_x, tip_y = (2, 4) if not folded else (8, 2)
    poly(m, [(15, 9), (tip_x, tip_y), (tip_x + 1, tip_y + 5), (14, 20)], "u")          # wing
    poly(m, [(14, 13), (tip_x + 2, tip_y + 5), (tip_x + 4, tip_y + 10), (14, 21)], "r")  # its red vane
    if folded:
        disc(m, tip_x + 0.5, tip_y - 0.5, 1.6, "O")
        m[tip_y - 1][tip_x] = "Y"
    mirror_left(m)
    rect(m, 15, 2, 16, 5, "g")                                  # tail engine
    m[1][15] = m[1][16] = "O"
    poly(m, [(13, 5), (19, 5), (20, 19), (16, 29), (12, 19)], "v")  # body
    disc(m, 16, 20, 2.2, "c", ry=3.4)                            # cockpit, near the nose
    return m


def muzzle_flash():
    """A burst on the barrel's mouth, its rays thrown out and down."""
    img = blank(16, 16)
    ramp = ["fire1", "fire2", "fire3", "fire4", "white"]
    for y in range(16):
        for x in range(16):
            dx, dy = x + 0.5 - 8, y + 0.5 - 12.5
            r = math.hypot(dx, dy * (0.8 if dy > 0 else 1.3))
            a = math.atan2(dy, dx)
            reach = 3.2 + 4.5 * (0.5 + 0.5 * math.cos(a * 6 + 0.5)) ** 4 + (2.0 if dy > 0 else 0)
            if r < reach:
                t = 1 - r / reach
                img[y][x] = ramp[min(4, int(t * 5.5))]
    return img


def from_halves(rows):
    return parse(rows, mirror=True)


def escort():
    """The escort: a friendly drone in the ship's white and blue, an orb
    between two forward-swept wings, its gun at the nose."""
    m = canvas(32, 32)
    poly(m, [(14, 16), (3, 9), (2, 14), (5, 21), (14, 22)], "b")   # wing
    rect(m, 2, 7, 3, 12, "g")                                       # wing-tip gun
    mirror_left(m)
    rect(m, 15, 2, 16, 8, "g")                                      # nose gun
    disc(m, 16, 16, 7.5, "w")                                       # the orb
    disc(m, 16, 14, 3.4, "c", ry=2.4)                               # visor
    rect(m, 13, 23, 14, 24, "O")                                    # thrusters
    rect(m, 17, 23, 18, 24, "O")
    m[25][13] = m[25][18] = "Y"
    return m


def make():
    r = {"y": 2, "s": 1, "c": 1, "r": 3, "v": 2, "g": 1, "w": 2, "b": 2}
    write_grid("tile00", outline(shade(from_halves(CAPSULE), radius={"y": 5, "s": 1, "c": 1}, flat=0.4)),
               "the capsule, 32x32: a glowing power cell to collect")
    write_grid("tile01", outline(shade(bouncer(), radius={"r": 2, "v": 2, "g": 1, "y": 2},
                                                   spheres={"r": (16, 16, 12), "y": (16, 16, 3.5)})),
               "kind 1, the bouncer, 32x32: a spiked armoured ball that ricochets off the walls")
    write_grid("tile02", outline(shade(from_halves(HOVERER), radius=r)),
               "kind 2, the hoverer, 32x32: a saucer with a belly gun that drops slow shots")
    write_grid("tile03", outline(shade(diver(), radius={"r": 3, "v": 2, "g": 1, "c": 2})),
               "kind 3, the diver, 32x32: a dart nosing down, falling ever faster")
    gun = outline(shade(twin_gun(), radius={"s": 3, "r": 3, "v": 3, "g": 2, "y": 2, "u": 2, "t": 2},
                                spheres={"u": (8.5, 9, 7.5), "t": (55.5, 9, 7.5)}))
    write_grid("tile04", gun, "kind 4, the twin gun, 64x32: a battery held at the top edge,\n"
               "its two barrels' muzzles at x 8 and x 56")
    write_grid("tile05", outline(shade(from_halves(SWEEPER), radius=r)),
               "kind 5, the sweeper, 32x32: a crescent wing that swings sideways at the ship")
    write_grid("tile06", outline(shade(weaver(False), radius=r)),
               "kind 6, the weaver flying straight, 32x32")
    write_grid("tile07", outline(shade(weaver(True), radius=r)),
               "kind 6, the weaver banking into its sideways swing, 32x32")
    write_grid("tile08", muzzle_flash(), "the twin gun's muzzle flash, 16x16: drawn 8 pixels below the gun's top,\n"
               "its burst sits on the barrel's mouth (y 12 of the flash)")
    write_grid("tile10", outline(shade(escort(), radius=r, spheres={"w": (16, 16, 7.5)})),
               "kind 8, the escort, 32x32: a friendly wingman in the ship's colours")
