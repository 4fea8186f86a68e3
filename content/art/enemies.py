"""The enemies, the capsule and the escort. Enemies wear red, violet and
steel; the escort wears the ship's white and blue; the capsule glows."""
from pixelart import parse, shade, outline, direct, write_grid, blank, paste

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

# A spiked armoured ball that ricochets between the walls.
BOUNCER = """
................
................
...............g
...............g
..............gg
..........rrrrrr
.........rrrrrrr
...g...rrrrrrrrr
...gg.rrrrrrrrrr
....grrrrrrrrrrr
....rrrrrrrrrrrr
....rrrrrrrrrrrr
...rrrrrrrrrrvvv
...rrrrrrrrrvvvv
...rrrrrrrrrvvXv
gggrrrrrrrrrvvXX
gggrrrrrrrrrvvXX
...rrrrrrrrrvvXv
...rrrrrrrrrvvvv
...rrrrrrrrrrvvv
....rrrrrrrrrrrr
....rrrrrrrrrrrr
....grrrrrrrrrrr
...gg.rrrrrrrrrr
...g...rrrrrrrrr
.........rrrrrrr
..........rrrrrr
..............gg
...............g
...............g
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

# A dart that noses down and falls ever faster; fins at its tail (top).
DIVER = """
................
......r.........
......rr........
......rrr.......
......rrrr....ss
......rrrrr..sss
......rrrrrr.sss
.......rrrrrrsss
........rrrrrsss
.........rrrrsss
..........rrrsss
...........rrsss
............ssss
............ssss
............sssc
............sssc
............sscc
............sscc
............sscc
............sscc
............sscC
.............scC
.............ssc
.............sss
..............ss
..............ss
...............s
...............s
...............X
...............X
................
................
"""

# The twin gun, 64x32 (left half): a heavy battery held at the top edge,
# two barrels with their muzzles at x 8 and x 56, an armoured dome between.
TWIN_GUN = """
................................
.sssssssssssssssssssssssssssssss
.sssssssssssssssssssssssssssssss
ssssssssssssssssssssssssssssssss
ssssssssssssssssssssssssssssssss
ssssssssssssrrrrrrrrrrrrrrrrrrrr
.sssssssssrrrrrrrrrrrrrrrrrrrrrr
..ssssssssrrrrrrrrrrrrrrrrrrrrrr
..ssssssssrrrrrrrrrvvvvvvvvvvvvv
..ssssgggggrrrrrrrvvvvvvvvvvvvvv
..ssssgggggrrrrrrvvvvvvvvvvvvvvv
...sssgggggrrrrrrvvvvvvXvvvvvvvv
...sssgggggrrrrrrvvvvvvvvvvvvvvv
....ssgggggrrrrrrvvvvvvvvvvvvvvv
....ssgggggsrrrrrrvvvvvvvvvvvvvv
....ssgggggsssrrrrrvvvvvvvvvvvvv
......ggggg.sssrrrrrrrrrrrrrrrrr
......ggggg...sssssssssssssssss.
......ggggg.....sssssssssssss...
......ggggg.....................
......ggggg.....................
......ggggg.....................
......ggggg.....................
.....ggggggg....................
.....ggggggg....................
.....gg...gg....................
.....g.....g....................
................................
................................
................................
................................
................................
"""

# Its muzzle flash, 16x16, at the barrel's mouth and below.
FLASH = {"1": "fire1", "2": "fire2", "3": "fire3", "4": "fire4", "5": "white"}
MUZZLE_FLASH = """
................
................
.....1....1.....
......2..2......
....1.2332.1....
.....234432.....
..1.23455432.1..
...2345555432...
..12345555432...
...2345555432...
....23455432....
...2.234432.2...
..1...2332...1..
.....1.22.1.....
.......11.......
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

# The weaver flying straight: a slim violet hornet, wings spread.
WEAVER = """
................
................
................
..............vv
.............vvv
.............vvv
..vv.........vvv
..vvv........vvv
..vvvv......vvvv
..vvvvv.....vvcc
...vvvvvv..vvvcC
...vvvvvvvvvvvcc
....vvvvvvvvvvvv
....rrrvvvvvvvvv
.....rrrrvvvvvvv
......rrrrrvvvvv
.......rrrrrvvvv
........rrrrrvvv
.........rrr.vvv
.............vvv
.............vvv
..............vv
..............vv
...............r
...............r
................
................
................
................
................
................
................
"""


def from_halves(rows):
    return parse(rows, mirror=True)


def banked(mat):
    """The weaver in its sideways phases: rolled over, one wing foreshortened,
    the body shifted toward the turn."""
    h, w = len(mat), len(mat[0])
    out = [["."] * w for _ in range(h)]
    for y in range(h):
        row = mat[y]
        # left wing squeezed to half its width toward the body, right wing kept
        for x in range(w):
            p = row[x]
            if p == ".":
                continue
            if x < 16:
                nx = 16 - (16 - x) // 2 + 2
            else:
                nx = x + 2
            if 0 <= nx < w:
                out[y][nx] = p
    return out


def escort():
    """The escort: a small friend in the ship's colours, with its own shape."""
    rows = """
................
................
................
................
...............w
..............ww
..............wc
.............wcc
.............wcC
.............wcc
............bwww
...........bbwww
..........bbbwww
.........bbbbwww
........bbbbbwww
...g...bbbbbbwww
...g..bbbbbbbwww
..ggg.bbbbbbwwww
..gggbbbbbbwwwww
..gggbbbbb..wwww
..gggbb.....gwwg
...O........gwwg
.............OO.
.............YY.
................
................
................
................
................
................
................
................
"""
    return from_halves(rows)


def make():
    r = {"y": 2, "s": 1, "c": 1, "r": 3, "v": 2, "g": 1, "w": 2, "b": 2}
    write_grid("tile00", outline(shade(from_halves(CAPSULE), radius=r, bias=0.15)),
               "the capsule, 32x32: a glowing power cell to collect")
    write_grid("tile01", outline(shade(from_halves(BOUNCER), radius={"r": 6, "v": 2, "g": 1})),
               "kind 1, the bouncer, 32x32: a spiked armoured ball that ricochets off the walls")
    write_grid("tile02", outline(shade(from_halves(HOVERER), radius=r)),
               "kind 2, the hoverer, 32x32: a saucer with a belly gun that drops slow shots")
    write_grid("tile03", outline(shade(from_halves(DIVER), radius=r)),
               "kind 3, the diver, 32x32: a dart nosing down, falling ever faster")
    gun = outline(shade(parse(TWIN_GUN, mirror=True), radius={"s": 2, "r": 3, "v": 4, "g": 2}))
    write_grid("tile04", gun, "kind 4, the twin gun, 64x32: a battery held at the top edge,\n"
               "its two barrels' muzzles at x 8 and x 56")
    write_grid("tile05", outline(shade(from_halves(SWEEPER), radius=r)),
               "kind 5, the sweeper, 32x32: a crescent wing that swings sideways at the ship")
    weaver = from_halves(WEAVER)
    write_grid("tile06", outline(shade(weaver, radius=r)),
               "kind 6, the weaver flying straight, 32x32")
    write_grid("tile07", outline(shade(banked(weaver), radius=r)),
               "kind 6, the weaver banking into its sideways swing, 32x32")
    write_grid("tile08", direct(MUZZLE_FLASH, FLASH), "the twin gun's muzzle flash, 16x16")
    write_grid("tile10", outline(shade(escort(), radius=r)),
               "kind 8, the escort, 32x32: a friendly wingman in the ship's colours")
