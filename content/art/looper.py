"""The looper: a ring-hulled craft that flies its closed loop, with a gun
under each side of the ring (its shots fall from about x 6 and x 29)."""
from pixelart import shade, outline, write_grid, canvas, disc, rect


def looper():
    m = canvas(32, 32)
    for x0 in (4, 27):
        rect(m, x0, 14, x0 + 2, 25, "g")     # gun barrels, pointing down
        rect(m, x0 - 1, 13, x0 + 3, 17, "s")  # their mounts
        m[25][x0 + 1] = "K"
    disc(m, 16, 15, 14, "v", ry=12)
    disc(m, 16, 15, 8.5, ".", ry=6.5)        # the hole of the ring
    disc(m, 16, 15, 4.5, "r", ry=3)          # the pilot pod, held by struts
    rect(m, 7, 15, 11, 15, "s")
    rect(m, 21, 15, 25, 15, "s")
    m[15][15] = m[15][16] = "X"
    return m


def make():
    write_grid("tile09", outline(shade(looper(), radius={"v": 2, "r": 2, "g": 1, "s": 1},
                                       spheres={"r": (16, 15, 4.5)})),
               "kind 7, the looper, 32x32: a ring hull that flies loops, a gun under each side")
