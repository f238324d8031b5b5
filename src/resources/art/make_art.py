#!/usr/bin/env python3
"""Draws the program's icons and toolbar strip and writes them as .ico and .bmp files.

All art is drawn here from simple shapes in the 16-colour Windows palette (4 bits per pixel),
so the icons show on any display and the toolbar strip maps its greys onto the button colours.

    python3 make_art.py            # writes ../parcelkit.ico, ../weblink.ico, ../toolbar.bmp
    python3 make_art.py --preview DIR   # also writes enlarged PNG previews into DIR

The generated files are committed; the build does not run this script.
"""
import os
import struct
import sys
import zlib

# The 16-colour palette, in the order of the Windows default palette.
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, MAGENTA, CYAN, WHITE = range(8, 16)
CLEAR = -1  # transparent (icons only)


class Canvas:
    def __init__(self, width, height, background):
        self.width = width
        self.height = height
        self.pixels = [[background] * width for _ in range(height)]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, fill=None, outline=None):
        """Inclusive corners."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                if edge and outline is not None:
                    self.set(x, y, outline)
                elif fill is not None:
                    self.set(x, y, fill)

    def line(self, x0, y0, x1, y1, colour):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def disc(self, cx, cy, r, fill=None, outline=None):
        for y in range(self.height):
            for x in range(self.width):
                d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
                if outline is not None and r - 1.0 <= d <= r:
                    self.set(x, y, outline)
                elif fill is not None and d < r - 1.0 + (0 if outline is not None else 1.0):
                    self.set(x, y, fill)

    def polygon(self, points, fill):
        n = len(points)
        for y in range(self.height):
            for x in range(self.width):
                px, py = x + 0.5, y + 0.5
                inside = False
                for i in range(n):
                    (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
                    if (ay > py) != (by > py):
                        cross = ax + (py - ay) * (bx - ax) / (by - ay)
                        if px < cross:
                            inside = not inside
                if inside:
                    self.set(x, y, fill)

    def outline_polygon(self, points, colour):
        for i in range(len(points)):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % len(points)]
            self.line(ax, ay, bx, by, colour)

    def blit(self, other, ox, oy):
        for y in range(other.height):
            for x in range(other.width):
                if other.pixels[y][x] != CLEAR:
                    self.set(ox + x, oy + y, other.pixels[y][x])


# ---- the program icon: a tied parcel ----

def parcel(size):
    c = Canvas(size, size, CLEAR)
    s = size / 32.0

    def p(x, y):
        return (round(x * s), round(y * s))

    top = [p(4, 11), p(12, 4), p(29, 4), p(21, 11)]
    front = [p(4, 11), p(21, 11), p(21, 29), p(4, 29)]
    side = [p(21, 11), p(29, 4), p(29, 22), p(21, 29)]
    c.polygon(top, YELLOW)
    c.polygon(front, OLIVE)
    c.polygon(side, MAROON)
    # the string: across the top, down the front and the side
    c.line(*p(8, 8), *p(25, 8), RED)
    c.line(*p(12, 11), *p(20, 4), RED)
    c.line(*p(12, 11), *p(12, 28), RED)
    c.line(*p(4, 20), *p(20, 20), RED)
    c.line(*p(22, 19), *p(28, 14), RED)
    # a bow on top
    c.disc(16 * s, 7.5 * s, max(1.6, 2.2 * s), fill=RED)
    for poly in (top, front, side):
        c.outline_polygon([(min(x, size - 1), min(y, size - 1)) for x, y in poly], BLACK)
    return c


# ---- the web-link icon: a globe with a chain link ----

def weblink(size):
    c = Canvas(size, size, CLEAR)
    s = size / 32.0
    cx, cy, r = 13 * s, 13 * s, 12 * s
    c.disc(cx, cy, r, fill=BLUE, outline=NAVY)
    # land
    c.disc(9 * s, 9 * s, 4 * s, fill=GREEN)
    c.disc(17 * s, 17 * s, 4.5 * s, fill=GREEN)
    c.disc(18 * s, 7 * s, 2.5 * s, fill=LIME)
    # meridian and equator
    c.line(round(cx), round(cy - r + 1), round(cx), round(cy + r - 2), CYAN)
    c.line(round(cx - r + 1), round(cy), round(cx + r - 2), round(cy), CYAN)
    c.disc(cx, cy, r, outline=NAVY)
    # a chain link of two rings, bottom right
    for (lx, ly) in ((20, 22), (25, 27)):
        c.disc(lx * s, ly * s, 4.2 * s, outline=BLACK)
        c.disc(lx * s, ly * s, 3.2 * s, outline=SILVER)
    return c


# ---- toolbar glyphs, 16 x 16 on silver ----

def glyph():
    return Canvas(16, 16, SILVER)


def page(c, x0=3, y0=1, x1=12, y1=14):
    c.rect(x0, y0, x1, y1, fill=WHITE, outline=BLACK)
    # folded corner
    for i in range(3):
        c.line(x1 - 3 + i, y0, x1, y0 + 3 - i, SILVER)
    c.line(x1 - 3, y0, x1 - 3, y0 + 3, BLACK)
    c.line(x1 - 3, y0 + 3, x1, y0 + 3, BLACK)
    c.line(x1 - 3, y0, x1, y0 + 3, BLACK)


def folder(c, open_=False):
    c.rect(1, 4, 6, 5, fill=YELLOW, outline=BLACK)
    c.rect(1, 5, 13, 13, fill=OLIVE if open_ else YELLOW, outline=BLACK)
    if open_:
        c.polygon([(3, 8), (15, 8), (13, 14), (1, 14)], YELLOW)
        c.outline_polygon([(3, 8), (15, 8), (13, 13), (1, 13)], BLACK)


def img_text_lines(c):
    for y in (6, 8, 10, 12):
        c.line(5, y, 10, y, GREY)


def image_list():
    images = []

    g = glyph()  # 0: a page with text
    page(g)
    img_text_lines(g)
    images.append(g)

    g = glyph()  # 1: insert (page with a green plus)
    page(g, 1, 1, 10, 14)
    c = GREEN
    g.rect(10, 7, 12, 15, fill=c)
    g.rect(7, 10, 15, 12, fill=c)
    g.rect(11, 8, 11, 14, fill=LIME)
    g.rect(8, 11, 14, 11, fill=LIME)
    images.append(g)

    g = glyph()  # 2: a closed folder
    folder(g)
    images.append(g)

    g = glyph()  # 3: information
    g.disc(8, 8, 7.5, fill=BLUE, outline=NAVY)
    g.rect(7, 3, 8, 4, fill=WHITE)
    g.rect(7, 6, 8, 12, fill=WHITE)
    g.rect(6, 12, 9, 12, fill=WHITE)
    images.append(g)

    g = glyph()  # 4: update (a circular arrow)
    g.disc(8, 8, 6.5, outline=GREEN)
    g.disc(8, 8, 5.5, outline=GREEN)
    g.rect(0, 6, 7, 9, fill=SILVER)
    g.polygon([(0, 6), (6, 6), (3, 10)], GREEN)
    g.polygon([(10, 10), (16, 10), (13, 6)], GREEN)
    g.rect(9, 7, 16, 9, fill=SILVER)
    g.polygon([(9, 9), (16, 9), (12.5, 13)], GREEN)
    images.append(g)

    g = glyph()  # 5: a small parcel
    g.blit(parcel(16), 0, 0)
    images.append(g)

    g = glyph()  # 6: new (blank page)
    page(g)
    images.append(g)

    g = glyph()  # 7: open (open folder)
    folder(g, open_=True)
    images.append(g)

    g = glyph()  # 8: save (a floppy disk)
    g.rect(1, 1, 14, 14, fill=NAVY, outline=BLACK)
    g.rect(4, 2, 11, 6, fill=WHITE)
    g.rect(9, 3, 10, 5, fill=NAVY)
    g.rect(3, 9, 12, 13, fill=SILVER, outline=BLACK)
    images.append(g)

    g = glyph()  # 9: create (a parcel with a spark)
    g.blit(parcel(16), 0, 1)
    g.line(11, 0, 15, 4, RED)
    g.line(15, 0, 11, 4, RED)
    g.line(13, 0, 13, 4, YELLOW)
    images.append(g)

    g = glyph()  # 10: options (a check list)
    g.rect(1, 1, 14, 14, fill=WHITE, outline=BLACK)
    for y in (4, 8, 12):
        g.rect(3, y - 1, 5, y + 1, outline=BLACK)
        g.line(7, y, 12, y, GREY)
    g.line(3, 3, 4, 5, RED)
    g.line(4, 5, 6, 1, RED)
    g.line(3, 7, 4, 9, RED)
    g.line(4, 9, 6, 5, RED)
    images.append(g)

    g = glyph()  # 11: help (a question mark)
    g.disc(8, 8, 7.5, fill=YELLOW, outline=OLIVE)
    for x, y in ((6, 4), (7, 3), (8, 3), (9, 3), (10, 4), (10, 5), (9, 6), (8, 7), (8, 8),
                 (7, 4), (9, 4), (9, 7)):
        g.set(x, y, NAVY)
    g.rect(7, 10, 8, 11, fill=NAVY)
    images.append(g)

    g = glyph()  # 12: explorer (a folder under a magnifier)
    folder(g)
    g.disc(10, 6, 4.5, fill=CYAN, outline=BLACK)
    g.line(12, 9, 15, 12, BLACK)
    g.line(13, 9, 15, 11, BLACK)
    images.append(g)

    return images


# ---- file writers ----

def palette_bytes():
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)


def pixel_rows_4bpp(canvas):
    """Bottom-up rows of 4-bit indices, each padded to 4 bytes; CLEAR becomes 0."""
    rows = []
    for y in range(canvas.height - 1, -1, -1):
        row = bytearray()
        for x in range(0, canvas.width, 2):
            hi = max(canvas.pixels[y][x], 0)
            lo = max(canvas.pixels[y][x + 1], 0) if x + 1 < canvas.width else 0
            row.append((hi << 4) | lo)
        while len(row) % 4:
            row.append(0)
        rows.append(bytes(row))
    return b"".join(rows)


def mask_rows(canvas):
    rows = []
    for y in range(canvas.height - 1, -1, -1):
        row = bytearray((canvas.width + 7) // 8)
        for x in range(canvas.width):
            if canvas.pixels[y][x] == CLEAR:
                row[x // 8] |= 0x80 >> (x % 8)
        while len(row) % 4:
            row.append(0)
        rows.append(bytes(row))
    return b"".join(rows)


def ico_bytes(canvases):
    images = []
    for c in canvases:
        xor = pixel_rows_4bpp(c)
        andm = mask_rows(c)
        header = struct.pack("<IiiHHIIiiII", 40, c.width, c.height * 2, 1, 4, 0,
                             len(xor) + len(andm), 0, 0, 16, 0)
        images.append(header + palette_bytes() + xor + andm)
    out = struct.pack("<HHH", 0, 1, len(canvases))
    offset = 6 + 16 * len(canvases)
    for c, data in zip(canvases, images):
        out += struct.pack("<BBBBHHII", c.width % 256, c.height % 256, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


def bmp_bytes(canvas):
    pixels = pixel_rows_4bpp(canvas)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 4, 0, len(pixels),
                       2835, 2835, 16, 0)
    offset = 14 + len(info) + 64
    head = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return head + info + palette_bytes() + pixels


def png_bytes(canvas, scale, background=(255, 0, 255)):
    raw = bytearray()
    for y in range(canvas.height * scale):
        raw.append(0)
        for x in range(canvas.width * scale):
            index = canvas.pixels[y // scale][x // scale]
            raw.extend(background if index == CLEAR else PALETTE[index])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", canvas.width * scale, canvas.height * scale, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(raw)))
            + chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.dirname(here)
    program = [parcel(32), parcel(16)]
    web = [weblink(32), weblink(16)]
    images = image_list()
    strip = Canvas(16 * len(images), 16, SILVER)
    for i, g in enumerate(images):
        strip.blit(g, 16 * i, 0)

    with open(os.path.join(out, "parcelkit.ico"), "wb") as f:
        f.write(ico_bytes(program))
    with open(os.path.join(out, "weblink.ico"), "wb") as f:
        f.write(ico_bytes(web))
    with open(os.path.join(out, "toolbar.bmp"), "wb") as f:
        f.write(bmp_bytes(strip))

    if len(sys.argv) == 3 and sys.argv[1] == "--preview":
        os.makedirs(sys.argv[2], exist_ok=True)
        for name, canvas, scale in (("parcelkit32", program[0], 8), ("parcelkit16", program[1], 8),
                                    ("weblink32", web[0], 8), ("weblink16", web[1], 8),
                                    ("toolbar", strip, 6)):
            with open(os.path.join(sys.argv[2], name + ".png"), "wb") as f:
                f.write(png_bytes(canvas, scale))


if __name__ == "__main__":
    main()
