#!/usr/bin/env python3
"""Draws the toolbar pictures (16 x 16 PNG) into this folder.

Shapes are given in pixel units and sampled 4 x 4 per pixel, so edges on
whole coordinates stay sharp and slanted ones are smoothed. Standard
library only: python3 make_icons.py
"""
import math
import os
import struct
import zlib

SS = 4  # samples per pixel and axis
N = 16

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
SILVER = (192, 192, 192)
GREY = (128, 128, 128)
DARK = (64, 64, 64)
NAVY = (0, 0, 128)
BLUE = (30, 80, 200)
LIGHTBLUE = (150, 190, 240)
YELLOW = (250, 220, 80)
DEEPYELLOW = (215, 170, 40)
RED = (200, 0, 0)
PINK = (240, 150, 170)
GREEN = (0, 150, 0)
ORANGE = (220, 150, 0)
BROWN = (150, 100, 50)
TEAL = (0, 128, 128)
PURPLE = (110, 60, 200)


class Canvas:
    def __init__(self):
        self.s = [[None] * (N * SS) for _ in range(N * SS)]

    def _paint(self, inside, colour, box=(0, 0, N, N)):
        x0, y0, x1, y1 = box
        for sy in range(max(0, int(y0 * SS) - 1), min(N * SS, int(math.ceil(y1 * SS)) + 1)):
            for sx in range(max(0, int(x0 * SS) - 1), min(N * SS, int(math.ceil(x1 * SS)) + 1)):
                if inside((sx + 0.5) / SS, (sy + 0.5) / SS):
                    self.s[sy][sx] = colour

    def rect(self, x0, y0, x1, y1, colour):
        self._paint(lambda x, y: x0 <= x < x1 and y0 <= y < y1, colour, (x0, y0, x1, y1))

    def frame(self, x0, y0, x1, y1, colour, fill=None):
        self.rect(x0, y0, x1, y1, colour)
        self.rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, fill) if fill else None

    def polygon(self, pts, colour):
        def inside(x, y):
            c = False
            j = len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    c = not c
                j = i
            return c
        self._paint(inside, colour)

    def line(self, a, b, width, colour):
        (ax, ay), (bx, by) = a, b
        dx, dy = bx - ax, by - ay
        ll = dx * dx + dy * dy or 1e-9

        def inside(x, y):
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ll))
            px, py = ax + t * dx - x, ay + t * dy - y
            return px * px + py * py <= width * width / 4
        self._paint(inside, colour)

    def polyline(self, pts, width, colour):
        for a, b in zip(pts, pts[1:]):
            self.line(a, b, width, colour)

    def circle(self, cx, cy, r, colour):
        self._paint(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)

    def arc(self, cx, cy, r, width, start, end, colour):
        """Ring from angle start to end, degrees, counter-clockwise on screen."""
        def inside(x, y):
            d = math.hypot(x - cx, y - cy)
            if abs(d - r) > width / 2:
                return False
            a = math.degrees(math.atan2(cy - y, x - cx)) % 360
            return (a - start) % 360 <= (end - start) % 360
        self._paint(inside, colour)

    def png(self):
        rows = []
        for y in range(N):
            row = bytearray([0])
            for x in range(N):
                r = g = b = a = 0
                for sy in range(y * SS, y * SS + SS):
                    for sx in range(x * SS, x * SS + SS):
                        c = self.s[sy][sx]
                        if c is not None:
                            r += c[0]
                            g += c[1]
                            b += c[2]
                            a += 1
                if a:
                    row += bytes((r // a, g // a, b // a, round(255 * a / (SS * SS))))
                else:
                    row += bytes(4)
            rows.append(bytes(row))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
        return (b"\x89PNG\r\n\x1a\n"
                + chunk(b"IHDR", struct.pack(">IIBBBBB", N, N, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
                + chunk(b"IEND", b""))


def arrow_head(c, tip, direction, size, colour):
    """A filled triangle pointing along direction (degrees, 0 = right, 90 = up)."""
    a = math.radians(direction)
    ux, uy = math.cos(a), -math.sin(a)
    px, py = -uy, ux
    tx, ty = tip
    bx, by = tx - ux * size, ty - uy * size
    c.polygon([(tx, ty), (bx + px * size * 0.8, by + py * size * 0.8),
               (bx - px * size * 0.8, by - py * size * 0.8)], colour)


def page(c, x0, y0, x1, y1, fold=3):
    c.polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)], BLACK)
    c.polygon([(x0 + 1, y0 + 1), (x1 - fold - 0.5, y0 + 1), (x1 - 1, y0 + fold + 0.5),
               (x1 - 1, y1 - 1), (x0 + 1, y1 - 1)], WHITE)
    c.polygon([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)], SILVER)
    c.line((x1 - fold + 0.5, y0 + 0.5), (x1 - fold + 0.5, y0 + fold + 0.5), 1, BLACK)
    c.line((x1 - fold + 0.5, y0 + fold + 0.5), (x1 - 0.5, y0 + fold + 0.5), 1, BLACK)


def icon_new(c):
    page(c, 2, 1, 13, 15, 4)
    for i in range(4):  # a small crossword on the page
        c.line((4, 6.5 + 2 * i), (11, 6.5 + 2 * i), 1, GREY)
        c.line((4.5 + 2 * i, 6), (4.5 + 2 * i, 13), 1, GREY)
    c.rect(5, 7, 6, 8, BLACK)
    c.rect(9, 9, 10, 10, BLACK)
    c.rect(7, 11, 8, 12, BLACK)
    star = [(13.5 + 2.5 * math.cos(math.radians(90 + 72 * k / 2)) * (1 if k % 2 == 0 else 0.4),
             3 - 2.5 * math.sin(math.radians(90 + 72 * k / 2)) * (1 if k % 2 == 0 else 0.4))
            for k in range(10)]
    c.polygon(star, DEEPYELLOW)


def icon_open(c):
    c.polygon([(0.5, 3), (5, 3), (6.5, 4.5), (13, 4.5), (13, 13.5), (0.5, 13.5)], BLACK)
    c.polygon([(1.5, 4), (4.6, 4), (6.1, 5.5), (12, 5.5), (12, 12.5), (1.5, 12.5)], DEEPYELLOW)
    c.polygon([(3.5, 7.5), (15.8, 7.5), (13, 13.5), (0.5, 13.5)], BLACK)
    c.polygon([(4.2, 8.5), (14.3, 8.5), (12.4, 12.5), (1.9, 12.5)], YELLOW)


def icon_save(c):
    c.frame(1, 1, 15, 15, BLACK, NAVY)
    c.rect(3, 1, 13, 8, WHITE)
    c.rect(3, 1, 13, 2, BLACK)
    c.line((4, 3.5), (12, 3.5), 1, SILVER)
    c.line((4, 5.5), (12, 5.5), 1, SILVER)
    c.rect(4, 10, 12, 15, SILVER)
    c.rect(5, 11, 7, 14, NAVY)


def icon_resize(c):
    c.frame(4, 4, 12, 12, GREY, WHITE)
    for d, tip in ((0, (15.5, 8)), (90, (8, 0.5)), (180, (0.5, 8)), (270, (8, 15.5))):
        a = math.radians(d)
        start = (8 + 3 * math.cos(a), 8 - 3 * math.sin(a))
        base = (tip[0] - 2.5 * math.cos(a), tip[1] + 2.5 * math.sin(a))
        c.line(start, base, 1.6, BLUE)
        arrow_head(c, tip, d, 3.2, BLUE)


def icon_paint(c):
    # A pencil from the lower left (tip) to the upper right.
    def along(t, w):
        # t along the pencil from its tip, w across it
        k = 1 / math.sqrt(2)
        return (1.2 + k * t + k * w, 14.8 - k * t + k * w)
    c.polygon([along(0, 0), along(4.2, -2), along(15.5, -2), along(17.5, 0), along(15.5, 2), along(4.2, 2)], BLACK)
    c.polygon([along(4.6, -1.3), along(12.5, -1.3), along(12.5, 1.3), along(4.6, 1.3)], YELLOW)
    c.polygon([along(12.8, -1.3), along(16.3, -1.3), along(16.8, 0), along(16.3, 1.3), along(12.8, 1.3)], PINK)
    c.polygon([along(1.2, -0.6), along(4.3, -1.3), along(4.3, 1.3), along(1.2, 0.6)], (230, 200, 150))
    c.polygon([along(0, 0), along(1.6, -0.8), along(1.6, 0.8)], DARK)


def icon_select(c):
    for i in range(1, 15):
        on = BLACK if (i // 2) % 2 == 0 else WHITE
        for x, y in ((i, 1), (i, 14), (1, i), (14, i)):
            c.rect(x, y, x + 1, y + 1, on)
    c.rect(3, 3, 13, 13, (200, 220, 250))
    c.polygon([(7, 6), (7, 15.5), (9.3, 13.3), (11, 16), (12.4, 15.3), (10.8, 12.6), (13.8, 12.4)], BLACK)
    c.polygon([(8, 8.4), (8, 13.2), (9.6, 11.8), (11.4, 14.7), (11.6, 14.6), (9.9, 11.6), (11.8, 11.5)], WHITE)


def icon_lines(c):
    c.rect(1, 1, 15, 15, WHITE)
    for k in (4, 7, 10, 13):
        c.rect(k, 1, k + 1, 15, GREY)
        c.rect(1, k, 15, k + 1, GREY)
    c.rect(5, 2, 7, 4, BLACK)
    c.rect(8, 8, 10, 10, BLACK)
    c.rect(11, 5, 13, 7, BLACK)
    c.rect(2, 11, 4, 13, BLACK)
    for k in (0, 15):
        c.rect(k, 0, k + 1, 16, BLACK)
        c.rect(0, k, 16, k + 1, BLACK)


def icon_clear(c):
    # An eraser lying slanted, rubbing out a cell.
    c.rect(1, 13, 15, 14, GREY)
    c.polygon([(1.5, 10), (7.5, 4), (14.5, 4), (14.5, 6), (8.5, 12), (1.5, 12)], BLACK)
    c.polygon([(2.7, 10.2), (7.9, 5), (13.3, 5), (8.1, 10.2)], PINK)
    c.polygon([(8.6, 10.2), (13.5, 5.3), (13.5, 5.8), (8.2, 11.1)], (200, 110, 130))
    c.polygon([(2.5, 10.5), (8, 10.5), (8, 11), (2.5, 11)], WHITE)
    c.line((5.5, 5), (3, 7.5), 1, LIGHTBLUE)


def icon_cut(c):
    c.line((4.5, 1), (10.5, 10.5), 1.6, GREY)
    c.line((11.5, 1), (5.5, 10.5), 1.6, SILVER)
    c.circle(8, 7.2, 0.9, BLACK)
    for cx in (4.2, 11.8):
        c.circle(cx, 12.3, 3.1, BLACK)
        c.circle(cx, 12.3, 1.7, WHITE)


def icon_copy(c):
    page(c, 1, 1, 10, 12, 3)
    page(c, 6, 4, 15, 15, 3)
    for y in (8.5, 10.5, 12.5):
        c.line((7.5, y), (13, y), 1, GREY)


def icon_paste(c):
    c.frame(2, 2, 14, 15, BLACK, BROWN)
    c.frame(5, 1, 11, 4, BLACK, SILVER)
    c.frame(5, 6, 14, 15, BLACK, WHITE)
    for y in (8.5, 10.5, 12.5):
        c.line((6.5, y), (12.5, y), 1, GREY)


def icon_fliph(c):
    c.polygon([(1, 13), (6.5, 3), (6.5, 13)], BLUE)
    c.polygon([(15, 13), (9.5, 3), (9.5, 13)], BLACK)
    c.polygon([(13.3, 12), (10.5, 6.9), (10.5, 12)], WHITE)
    for y in range(1, 16, 2):
        c.rect(7.5, y, 8.5, y + 1, GREY)


def icon_flipv(c):
    c.polygon([(3, 1), (13, 6.5), (3, 6.5)], BLUE)
    c.polygon([(3, 15), (13, 9.5), (3, 9.5)], BLACK)
    c.polygon([(4, 13.3), (9.1, 10.5), (4, 10.5)], WHITE)
    for x in range(1, 16, 2):
        c.rect(x, 7.5, x + 1, 8.5, GREY)


def rotation(c, clockwise):
    c.frame(5, 5, 11, 11, BLACK, SILVER)
    if clockwise:
        c.arc(8, 8, 5.6, 1.6, 330, 180, BLUE)
        arrow_head(c, (13.7, 12.6), 270, 3.4, BLUE)
    else:
        c.arc(8, 8, 5.6, 1.6, 0, 210, BLUE)
        arrow_head(c, (2.3, 12.6), 270, 3.4, BLUE)


def icon_rotright(c):
    rotation(c, True)


def icon_rotleft(c):
    rotation(c, False)


def turn(c, back):
    # A hooked arrow: undo turns back to the left, redo goes on to the right.
    if back:
        c.arc(8.5, 9.5, 4.8, 1.8, 270, 90, TEAL)
        c.line((8.5, 14.3), (5, 14.3), 1.8, TEAL)
        arrow_head(c, (1.8, 4.7), 180, 4, TEAL)
        c.line((8.5, 4.7), (5.5, 4.7), 1.8, TEAL)
    else:
        c.arc(7.5, 9.5, 4.8, 1.8, 90, 270, TEAL)
        c.line((7.5, 14.3), (11, 14.3), 1.8, TEAL)
        arrow_head(c, (14.2, 4.7), 0, 4, TEAL)
        c.line((7.5, 4.7), (10.5, 4.7), 1.8, TEAL)


def icon_undo(c):
    turn(c, True)


def icon_redo(c):
    turn(c, False)


def method(c, bars, colour):
    # As the progress window pictures its methods: one, two or three bars.
    for i in range(3):
        h = 6 + 4 * i
        x0, y0 = 1 + 5 * i, 15 - h
        edge = tuple(int(v / 1.6) for v in colour) if i < bars else (160, 160, 160)
        c.rect(x0, y0, x0 + 4, 15, edge)
        c.rect(x0 + 1, y0 + 1, x0 + 3, 14, colour if i < bars else (240, 240, 240))


def icon_easy(c):
    method(c, 1, GREEN)


def icon_normal(c):
    method(c, 2, ORANGE)


def icon_hard(c):
    method(c, 3, RED)


def icon_smart(c):
    # A bolt: a search of another kind than the look-ahead's bars.
    bolt = [(10, 0.5), (2, 9.5), (7, 9.5), (4.5, 15.5), (14.5, 6), (9.3, 6), (12.8, 0.5)]
    c.polygon(bolt, PURPLE)
    c.polyline(bolt + bolt[:1], 1.1, (60, 30, 115))


def icon_mirror(c):
    # A grid half, and its mirror image across the axis.
    for x0 in (1, 9):
        c.frame(x0, 2, x0 + 6, 14, BLACK, WHITE)
    for (x, y) in ((2, 3), (4, 6), (2, 9), (4, 11)):
        c.rect(x, y, x + 2, y + 2, BLACK)
        c.rect(16 - x - 2, y, 16 - x, y + 2, GREY)
    c.rect(7.5, 0, 8.5, 16, RED)


def icon_letters(c):
    # A cell with a typed letter in the fixed letters' blue, and a cursor.
    c.frame(1, 1, 15, 15, BLACK, WHITE)
    c.polyline([(3.5, 13), (7, 3.5), (10.5, 13)], 1.7, NAVY)
    c.line((5, 9.8), (9, 9.8), 1.5, NAVY)
    c.rect(12, 3, 13, 13, BLUE)


ICONS = [
    ("new", icon_new), ("open", icon_open), ("save", icon_save), ("resize", icon_resize),
    ("paint", icon_paint), ("select", icon_select), ("lines", icon_lines), ("clear", icon_clear),
    ("cut", icon_cut), ("copy", icon_copy), ("paste", icon_paste), ("fliph", icon_fliph),
    ("flipv", icon_flipv), ("rotright", icon_rotright), ("rotleft", icon_rotleft),
    ("undo", icon_undo), ("redo", icon_redo), ("easy", icon_easy), ("normal", icon_normal),
    ("hard", icon_hard), ("smart", icon_smart), ("mirror", icon_mirror),
    ("letters", icon_letters),
]

if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for name, draw in ICONS:
        c = Canvas()
        draw(c)
        with open(os.path.join(here, name + ".png"), "wb") as f:
            f.write(c.png())
