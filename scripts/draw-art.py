#!/usr/bin/env python3
"""Draw Lumo's icons and toolbar bitmaps from simple vector shapes.

Everything is generated here so the artwork stays ours, is reproducible and
can be tweaked by editing numbers instead of pixels.  Only the standard
library is used (no imaging package is assumed to be installed): shapes are
point-in-shape predicates, sampled at pixel centres, and the files are
written by the small XPM and PNG writers at the bottom.

Run from anywhere:  python3 scripts/draw-art.py
With --out DIR the files go to DIR/icons and DIR/bitmaps instead of res/, so
that a test can draw them afresh and compare them with the committed ones.
"""

import math
import os
import struct
import sys
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ICON_DIR = os.path.join(ROOT, "res", "icons")
BITMAP_DIR = os.path.join(ROOT, "res", "bitmaps")


# ---------------------------------------------------------------------------
# Shapes: a predicate over continuous coordinates plus a bounding box, so the
# renderers only visit pixels that can possibly be covered.

class Shape:
    def __init__(self, fn, bbox):
        self.fn = fn
        self.bbox = bbox  # (x0, y0, x1, y1), or None when unbounded

    def __call__(self, x, y):
        return self.fn(x, y)

    def __or__(self, other):
        a, b = self.fn, other.fn
        return Shape(lambda x, y: a(x, y) or b(x, y), _bbox_union(self.bbox, other.bbox))

    def __and__(self, other):
        a, b = self.fn, other.fn
        return Shape(lambda x, y: a(x, y) and b(x, y), _bbox_inter(self.bbox, other.bbox))

    def __sub__(self, other):
        a, b = self.fn, other.fn
        return Shape(lambda x, y: a(x, y) and not b(x, y), self.bbox)


def _bbox_union(a, b):
    if a is None or b is None:
        return None
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def _bbox_inter(a, b):
    if a is None:
        return b
    if b is None:
        return a
    return (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))


def union(*shapes):
    out = shapes[0]
    for s in shapes[1:]:
        out = out | s
    return out


def disk(cx, cy, r):
    r2 = r * r
    return Shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r2,
                 (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry):
    return Shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0,
                 (cx - rx, cy - ry, cx + rx, cy + ry))


def ring(cx, cy, r_out, r_in):
    return disk(cx, cy, r_out) - disk(cx, cy, r_in)


def ellipse_ring(cx, cy, rx, ry, w):
    # Degenerate (very thin) ellipses would vanish; keep them a straight stroke.
    outer = ellipse(cx, cy, rx + w / 2, ry + w / 2)
    if rx - w / 2 <= 0:
        return outer
    return outer - ellipse(cx, cy, rx - w / 2, ry - w / 2)


def rect(x0, y0, x1, y1):
    return Shape(lambda x, y: x0 <= x < x1 and y0 <= y < y1, (x0, y0, x1, y1))


def rrect(x0, y0, x1, y1, r):
    def fn(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        dx = max(x0 + r - x, 0, x - (x1 - r))
        dy = max(y0 + r - y, 0, y - (y1 - r))
        return dx * dx + dy * dy <= r * r
    return Shape(fn, (x0, y0, x1, y1))


def poly(pts):
    pts = list(pts)
    n = len(pts)

    def fn(x, y):
        inside = False
        j = n - 1
        for i in range(n):
            xi, yi = pts[i]
            xj, yj = pts[j]
            if (yi > y) != (yj > y):
                if x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    inside = not inside
            j = i
        return inside
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return Shape(fn, (min(xs), min(ys), max(xs), max(ys)))


def line(p, q, w):
    """A butt-capped stroke, as a polygon so its ends stay square."""
    (x0, y0), (x1, y1) = p, q
    dx, dy = x1 - x0, y1 - y0
    ln = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / ln * w / 2, dx / ln * w / 2
    return poly([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)])


def capsule(p, q, w):
    """A round-capped stroke."""
    (x0, y0), (x1, y1) = p, q
    dx, dy = x1 - x0, y1 - y0
    l2 = dx * dx + dy * dy or 1.0
    r2 = (w / 2) ** 2

    def fn(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / l2))
        ex, ey = x0 + t * dx - x, y0 + t * dy - y
        return ex * ex + ey * ey <= r2
    r = w / 2
    return Shape(fn, (min(x0, x1) - r, min(y0, y1) - r, max(x0, x1) + r, max(y0, y1) + r))


def sector(cx, cy, a0, a1):
    """Angles in degrees, counter-clockwise on screen (y grows downwards)."""
    def fn(x, y):
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360.0
        return (a - a0) % 360.0 <= (a1 - a0) % 360.0
    return Shape(fn, None)


def polar(cx, cy, r, a):
    return (cx + r * math.cos(math.radians(a)), cy - r * math.sin(math.radians(a)))


def star(cx, cy, r_out, r_in, points=5, rot=90.0):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        pts.append(polar(cx, cy, r, rot + i * 180.0 / points))
    return poly(pts)


def regular(cx, cy, r, n, rot):
    return poly([polar(cx, cy, r, rot + i * 360.0 / n) for i in range(n)])


def mirror_x(shape, width):
    fn = shape.fn
    b = shape.bbox
    nb = None if b is None else (width - b[2], b[1], width - b[0], b[3])
    return Shape(lambda x, y: fn(width - x, y), nb)


# ---------------------------------------------------------------------------
# Toolbar: drawn with named colours at one sample per pixel (no anti-aliasing)
# so each strip needs only a handful of palette entries and the transparent
# key colour never bleeds into glyph edges.

MAGENTA = (255, 0, 255)

# The 16-colour set the toolbar's own strip is limited to (key colour included).
BASE16 = {
    "key": MAGENTA,
    "black": (0, 0, 0),
    "dgrey": (96, 96, 96),
    "grey": (160, 160, 160),
    "lgrey": (212, 212, 212),
    "white": (255, 255, 255),
    "navy": (16, 40, 120),
    "blue": (40, 110, 220),
    "sky": (150, 200, 250),
    "dgreen": (0, 100, 20),
    "green": (40, 180, 50),
    "dred": (140, 0, 0),
    "red": (230, 40, 30),
    "yellow": (255, 220, 40),
    "orange": (210, 130, 0),
    "brown": (130, 70, 20),
}

# Extra shades used only where 256 colours are allowed; each names the base
# colour it collapses to in the 16-colour strip.
EXTRA = {
    "lgreen": ((140, 230, 120), "green"),
    "mgreen": ((20, 145, 40), "green"),
    "lred": ((255, 130, 110), "red"),
    "lblue": ((110, 170, 245), "blue"),
    "lyellow": ((255, 245, 160), "yellow"),
    "cream": ((255, 248, 225), "white"),
    "lbrown": ((185, 115, 55), "brown"),
    "mgrey": ((128, 128, 128), "grey"),
}


def colour_of(name, mode):
    if name == "key":
        return MAGENTA
    if mode == "rich":
        return EXTRA[name][0] if name in EXTRA else BASE16[name]
    if mode == "base":
        return BASE16[EXTRA[name][1]] if name in EXTRA else BASE16[name]
    if mode == "grey":
        r, g, b = colour_of(name, "rich")
        lum = 0.299 * r + 0.587 * g + 0.114 * b
        # Lift the mid-tones: pure luminance makes the grey set look muddy
        # next to the coloured one, and the normal state should feel light.
        v = 255.0 * (lum / 255.0) ** 0.8
        v = int(round(v))
        return (v, v, v)
    raise ValueError(mode)


class Cell:
    """A grid of colour names; the key colour marks transparent pixels.
    Glyphs are designed in the cell's logical pixels; a scale of 2 samples
    the same shapes twice as finely for screens with a device pixel ratio of
    2, and every one-pixel rim or dot becomes scale pixels thick."""

    def __init__(self, w, h, scale=1):
        self.scale = scale
        self.w, self.h = w * scale, h * scale
        self.px = [["key"] * self.w for _ in range(self.h)]

    def _pixels(self, shape):
        b = shape.bbox
        s = self.scale
        x0, y0, x1, y1 = (0, 0, self.w, self.h) if b is None else (
            max(0, int(math.floor(b[0] * s))), max(0, int(math.floor(b[1] * s))),
            min(self.w, int(math.ceil(b[2] * s)) + 1), min(self.h, int(math.ceil(b[3] * s)) + 1))
        for y in range(y0, y1):
            for x in range(x0, x1):
                if shape((x + 0.5) / s, (y + 0.5) / s):
                    yield x, y

    def mask(self, shape):
        return set(self._pixels(shape))

    def fill(self, shape, name):
        for x, y in self._pixels(shape):
            self.px[y][x] = name

    def dot(self, x, y, name):
        s = self.scale
        for dy in range(s):
            for dx in range(s):
                self.px[y * s + dy][x * s + dx] = name

    def outlined(self, shape, fill, edge, light=None, shade=None):
        """Fill a shape and give it a one-pixel rim, found on the raster
        itself so unions of shapes get a single, unbroken outline.  The
        optional light/shade colours add a bevel just inside the rim, which
        lifts the glyph off the toolbar at this tiny size."""
        m = self.mask(shape)
        s = self.scale

        def border(p):
            return {(x, y) for (x, y) in p
                    if (x - 1, y) not in p or (x + 1, y) not in p
                    or (x, y - 1) not in p or (x, y + 1) not in p}

        def band(p):
            # The outer band, one logical pixel (scale raster pixels) deep.
            out = set()
            rest = p
            for _ in range(s):
                b = border(rest)
                out |= b
                rest = rest - b
            return out

        def near(x, y, p, sx, sy):
            return any((x + sx * d, y + sy * d) in p for d in range(1, s + 1))
        rim = band(m)
        inner = m - rim
        for x, y in inner:
            self.px[y][x] = fill
        if light or shade:
            inner_rim = band(inner)
            for x, y in inner_rim:
                up_out = near(x, y, rim, 0, -1) or near(x, y, rim, -1, 0)
                down_out = near(x, y, rim, 0, 1) or near(x, y, rim, 1, 0)
                if light and up_out and not down_out:
                    self.px[y][x] = light
                elif shade and down_out and not up_out:
                    self.px[y][x] = shade
        for x, y in rim:
            self.px[y][x] = edge
        return m


TB_W, TB_H = 22, 20


def tb_back(c):
    arrow = poly([(2, 10), (10, 2), (10, 7), (19, 7), (19, 13), (10, 13), (10, 18)])
    c.outlined(arrow, "green", "dgreen", light="lgreen", shade="mgreen")


def tb_forward(c):
    arrow = mirror_x(poly([(2, 10), (10, 2), (10, 7), (19, 7), (19, 13), (10, 13), (10, 18)]), TB_W)
    c.outlined(arrow, "green", "dgreen", light="lgreen", shade="mgreen")


def tb_stop(c):
    c.outlined(regular(11, 10, 8.6, 8, 22.5), "red", "dred", light="lred")
    cross = line((7, 6), (15, 14), 1.8) | line((15, 6), (7, 14), 1.8)
    c.fill(cross, "white")


def tb_refresh(c):
    cx, cy = 11, 10
    r_out, r_in = 7.4, 3.7
    r_mid = (r_out + r_in) / 2
    # Two arcs chasing each other clockwise.  The heads sit at the top and
    # bottom so their bases are axis-aligned and rasterise cleanly, and the
    # gaps between the arcs stay open so the glyph never reads as a ring.
    for start in (90.0, 270.0):
        body = ring(cx, cy, r_out, r_in) & sector(cx, cy, start, start + 118)
        bx, by = polar(cx, cy, r_mid, start)
        tx, ty = math.sin(math.radians(start)), math.cos(math.radians(start))
        wing = (r_out - r_in) / 2 + 1.9
        nx, ny = polar(0, 0, 1, start)
        head = poly([(bx - nx * wing, by - ny * wing), (bx + nx * wing, by + ny * wing),
                     (bx + tx * 4.6, by + ty * 4.6)])
        c.outlined(body | head, "blue", "navy", light="lblue")


def tb_home(c):
    chimney = rect(14, 3, 17, 8)
    walls = rect(5, 9, 17, 19)
    roof = poly([(1, 11), (11, 1.5), (21, 11)])
    door = rect(9, 12, 13, 19)
    c.outlined(chimney, "red", "dred")
    c.outlined(walls, "cream", "brown")
    c.outlined(roof, "red", "dred", light="lred")
    c.outlined(door, "lbrown", "brown")
    c.dot(12, 15, "yellow")


def tb_search(c):
    c.outlined(capsule((13.3, 13.3), (18.5, 18.5), 3.6), "dgrey", "black")
    c.outlined(disk(9, 8.5, 6.9), "sky", "navy")
    c.fill(ring(9, 8.5, 6.0, 4.8), "grey")
    c.fill(ring(9, 8.5, 6.9, 5.95), "navy")
    glint = capsule((6.2, 6.5), (7.4, 5.3), 1.5)
    c.fill(glint, "white")


def tb_favorites(c):
    c.outlined(star(11, 10.8, 9.6, 3.9), "yellow", "orange", light="lyellow")


def tb_print(c):
    sheet_in = rect(6, 1, 16, 8)
    body = rrect(1, 7, 21, 16, 1.5)
    slot = rect(4, 12, 18, 13)
    sheet_out = rect(5, 12, 17, 19)
    c.outlined(sheet_in, "white", "dgrey")
    c.fill(rect(8, 3, 14, 4) | rect(8, 5, 13, 6), "grey")
    c.outlined(body, "lgrey", "dgrey", light="white", shade="grey")
    c.fill(slot, "black")
    # The lamp and the printed lines carry the colour, so the hot state of
    # an otherwise grey device still stands out from the normal one.
    c.fill(rect(17, 9, 19, 10), "green")
    c.outlined(sheet_out, "white", "dgrey")
    c.fill(rect(7, 14, 15, 15) | rect(7, 16, 13, 17), "blue")


def tb_font(c):
    # The crossbar sits low so the counter above it stays open at this height.
    big = union(line((1.6, 18.0), (7.0, 2.0), 2.5),
                line((7.0, 2.0), (12.4, 18.0), 2.5),
                rect(4.0, 12.0, 10.0, 14.0),
                rect(5.6, 1.0, 8.4, 3.0))
    c.fill(big, "navy")
    # A two-storey small a on the same baseline.  At seven pixels high a
    # curve-based bowl turns into noise, so it is built from aligned bars.
    hook = rect(15, 11, 19, 12) | rect(14, 12, 16, 13)
    stem = rect(18, 12, 20, 18)
    bowl = rect(15, 14, 20, 15) | rect(14, 15, 16, 17) | rect(15, 17, 20, 18)
    small = hook | stem | bowl
    c.fill(small, "red")


TOOLBAR = [tb_back, tb_forward, tb_stop, tb_refresh, tb_home,
           tb_search, tb_favorites, tb_print, tb_font]


def draw_toolbar(mode, scale=1):
    cells = []
    for fn in TOOLBAR:
        c = Cell(TB_W, TB_H, scale)
        fn(c)
        cells.append(c)
    w = TB_W * scale * len(cells)
    rows = []
    for y in range(TB_H * scale):
        row = []
        for c in cells:
            row.extend(colour_of(n, mode) for n in c.px[y])
        rows.append(row)
    return w, TB_H * scale, rows


# ---------------------------------------------------------------------------
# Icons: layers of (shape, paint) composited with optional supersampling.
# The 16/32 px sizes use one sample and flat colours so they fit a 16-entry
# palette; the theme sizes use 4x4 samples and gradients.

def lerp(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def render(size, layers, ss):
    """Composite layers over transparency; returns rows of RGBA 0..255."""
    img = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]
    offs = [(i + 0.5) / ss for i in range(ss)]
    n = float(ss * ss)
    for shape, paint, alpha in layers:
        b = shape.bbox
        x0, y0, x1, y1 = (0, 0, size, size) if b is None else (
            max(0, int(math.floor(b[0]))), max(0, int(math.floor(b[1]))),
            min(size, int(math.ceil(b[2])) + 1), min(size, int(math.ceil(b[3])) + 1))
        for y in range(y0, y1):
            row = img[y]
            for x in range(x0, x1):
                hits = 0
                for oy in offs:
                    for ox in offs:
                        if shape(x + ox, y + oy):
                            hits += 1
                if not hits:
                    continue
                cov = hits / n * alpha
                col = paint(x + 0.5, y + 0.5) if callable(paint) else paint
                r, g, bl, a = row[x]
                na = cov + a * (1 - cov)
                if na <= 0:
                    continue
                row[x] = tuple((col[i] * cov + (r, g, bl)[i] * a * (1 - cov)) / na
                               for i in range(3)) + (na,)
    return [[(int(round(p[0])), int(round(p[1])), int(round(p[2])),
              int(round(p[3] * 255))) if p[3] > 0 else (0, 0, 0, 0) for p in row]
            for row in img]


GLOBE_DARK = (10, 40, 120)
GLOBE_MID = (30, 110, 215)
GLOBE_LIGHT = (120, 195, 255)
GRID = (175, 225, 255)


def globe_layers(cx, cy, r, k, size, rich):
    """A blue globe with a latitude/longitude grid, k = pixels per unit."""
    px = 1.0 / k
    # Never thinner than a pixel, or small sizes lose the rim and grid.
    rim_w = max(px, r * 0.09)
    grid_w = max(px, r * 0.075)
    layers = []
    layers.append((disk(cx, cy, r), GLOBE_DARK, 1.0))
    inner = disk(cx, cy, r - rim_w)
    if rich:
        hx, hy = cx - r * 0.4, cy - r * 0.45

        def sea(x, y):
            d = math.hypot(x / k - hx, y / k - hy) / (r * 1.6)
            return lerp(GLOBE_LIGHT, GLOBE_MID, d * 1.4) if d < 0.72 else \
                lerp(GLOBE_MID, GLOBE_DARK, (d - 0.72) * 2.2)
        layers.append((inner, sea, 1.0))
    else:
        layers.append((inner, GLOBE_MID, 1.0))
    grid = union(ellipse_ring(cx, cy, r * 0.45, r, grid_w),
                 rect(cx - r, cy - grid_w / 2, cx + r, cy + grid_w / 2))
    if size > 16:
        # A 16 px globe has no room for a central meridian: it would merge
        # with the ellipse into a solid bar.
        grid = grid | rect(cx - grid_w / 2, cy - r, cx + grid_w / 2, cy + r)
    if size >= 32:
        grid = grid | rect(cx - r, cy - r * 0.5 - grid_w / 2, cx + r, cy - r * 0.5 + grid_w / 2) \
                    | rect(cx - r, cy + r * 0.5 - grid_w / 2, cx + r, cy + r * 0.5 + grid_w / 2)
    if size >= 48:
        grid = grid | ellipse_ring(cx, cy, r * 0.8, r, grid_w)
    layers.append((grid & disk(cx, cy, r - rim_w * 0.99), GRID, 0.85 if rich else 1.0))
    if rich:
        layers.append((ellipse(cx - r * 0.38, cy - r * 0.45, r * 0.38, r * 0.24), (255, 255, 255), 0.35))
    return layers


def scaled(layers, k):
    """Designs are in a 16-unit box; scale shapes into pixels."""
    out = []
    for shape, paint, alpha in layers:
        fn = shape.fn
        b = shape.bbox
        nb = None if b is None else tuple(v * k for v in b)
        s = Shape((lambda f: lambda x, y: f(x / k, y / k))(fn), nb)
        out.append((s, paint, alpha))
    return out


FRAME = (60, 64, 72)
TITLE_A = (40, 90, 190)
TITLE_B = (20, 50, 130)
BODY = (255, 255, 255)
BODY_B = (225, 230, 238)


def app_icon(size):
    k = size / 16.0
    rich = size >= 48
    px = 1.0 / k
    frame_w = max(px, 0.6 if rich else px)
    L = []
    if rich:
        # A faint offset shadow separates the window from light panels.
        L.append((rrect(0.6, 1.0, 13.6, 12.6, 1.0), (0, 0, 0), 0.25))
    L.append((rrect(0, 0.5, 13, 12, 1.0 if rich else 0.01), FRAME, 1.0))
    title_h = 3.0
    if rich:
        L.append((rect(frame_w, 0.5 + frame_w, 13 - frame_w, 0.5 + title_h),
                  lambda x, y: lerp(TITLE_A, TITLE_B, (y / k - 0.5) / title_h), 1.0))
        L.append((rect(frame_w, 0.5 + title_h, 13 - frame_w, 12 - frame_w),
                  lambda x, y: lerp(BODY, BODY_B, (y / k - 3.5) / 8.0), 1.0))
    else:
        L.append((rect(frame_w, 0.5 + frame_w, 13 - frame_w, 0.5 + title_h), TITLE_A, 1.0))
        L.append((rect(frame_w, 0.5 + title_h, 13 - frame_w, 12 - frame_w), BODY, 1.0))
    if size >= 32:
        # Window buttons and a few lines of page text in the corner the globe
        # leaves free, so the frame reads as a browser window, not a box.
        bw = 1.0 if size < 48 else 1.1
        for i in range(3):
            bx = 12.9 - frame_w - (i + 1) * (bw + 0.5)
            L.append((rect(bx, 1.5, bx + bw, 1.5 + bw), (235, 240, 250), 1.0))
        L.append((rect(1.5, 5.0, 5.5, 5.0 + max(px, 0.5)), (150, 160, 175), 1.0))
        L.append((rect(1.5, 6.6, 4.5, 6.6 + max(px, 0.5)), (150, 160, 175), 1.0))
    # Centres sit on pixel centres at 16 and 32 px so the disc is symmetric.
    if size == 16:
        L += globe_layers(10.5, 10.5, 5.45, k, size, rich)
    else:
        L += globe_layers(10.25, 10.25, 5.6, k, size, rich)
    return render(size, scaled(L, k), 4 if rich else 1)


PAPER_EDGE = (90, 96, 110)
FOLD = (200, 208, 220)
TEXT = (150, 160, 175)


def doc_icon(size):
    k = size / 16.0
    px = 1.0 / k
    L = []
    page = poly([(2, 0), (10, 0), (14, 4), (14, 16), (2, 16)])
    L.append((page, PAPER_EDGE, 1.0))
    L.append((poly([(2 + px, px), (10 - px * 0.4, px), (14 - px, 4 + px * 0.4),
                    (14 - px, 16 - px), (2 + px, 16 - px)]), BODY, 1.0))
    L.append((poly([(10, 0), (10, 4), (14, 4)]), PAPER_EDGE, 1.0))
    L.append((poly([(10 + px, 1.4 * px), (10 + px, 4 - px), (14 - 1.4 * px, 4 - px)]), FOLD, 1.0))
    lw = max(px, 0.5)
    for i, w in enumerate((5.0, 7.0, 4.0) if size >= 32 else (5.0, 7.0)):
        y = 2.5 + i * 2.0 if size >= 32 else 3.0 + i * 2.0
        L.append((rect(4, y, 4 + w, y + lw), TEXT, 1.0))
    if size == 16:
        L += globe_layers(9.5, 11.5, 4.45, k, size, False)
    else:
        L += globe_layers(9.25, 11.25, 4.7, k, size, False)
    return render(size, scaled(L, k), 1)


LOCK_BODY = (70, 76, 88)
LOCK_SHACKLE = (110, 116, 128)
LOCK_HOLE = (235, 238, 244)


def lock_icon(size):
    """The site line's mark for a connection whose certificate is good: a padlock
    in a 16-unit box, drawn at 16 px and at 32 px for a scale factor of 2."""
    k = size / 16.0
    px = 1.0 / k
    w = max(px * 1.5, 1.6)
    L = []
    L.append((ring(8, 6.2, 3.6, 3.6 - w) & rect(0, 0, 16, 7.2), LOCK_SHACKLE, 1.0))
    L.append((rect(4.4 - w, 6.0, 4.4, 8.0) | rect(11.6, 6.0, 11.6 + w, 8.0), LOCK_SHACKLE, 1.0))
    L.append((rrect(2.6, 7.4, 13.4, 15.0, 1.2), LOCK_BODY, 1.0))
    L.append((disk(8, 10.4, 1.25) | rect(7.4, 10.4, 8.6, 13.0), LOCK_HOLE, 1.0))
    return render(size, scaled(L, k), 4)


# ---------------------------------------------------------------------------
# Writers.

XPM_CHARS = ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
             "#$%&'()*+,-./:;<=>?@[]^_`{|}~")


def write_xpm(path, name, w, h, rows):
    colours = []
    seen = {}
    # The key colour first, so it is easy to spot in the file.
    for rgb in [MAGENTA] + [p for row in rows for p in row]:
        if rgb not in seen:
            seen[rgb] = len(colours)
            colours.append(rgb)
    cpp = 1 if len(colours) <= len(XPM_CHARS) else 2

    def code(i):
        if cpp == 1:
            return XPM_CHARS[i]
        n = len(XPM_CHARS)
        return XPM_CHARS[i // n] + XPM_CHARS[i % n]
    codes = [" " * cpp if rgb == MAGENTA else code(i) for i, rgb in enumerate(colours)]
    lines = ["/* XPM */", "static const char * const %s[] = {" % name,
             '"%d %d %d %d",' % (w, h, len(colours), cpp)]
    for c, rgb in zip(codes, colours):
        lines.append('"%s c #%02X%02X%02X",' % ((c,) + rgb))
    for i, row in enumerate(rows):
        s = "".join(codes[seen[p]] for p in row)
        lines.append('"%s"%s' % (s, "," if i < h - 1 else ""))
    lines.append("};")
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    return len(colours)


def _chunk(tag, data):
    return (struct.pack(">I", len(data)) + tag + data
            + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))


def write_png(path, rows, max_palette=None):
    """Indexed PNG when max_palette is given (with a tRNS chunk for the
    transparent entries), otherwise 8-bit RGBA."""
    h, w = len(rows), len(rows[0])
    out = [b"\x89PNG\r\n\x1a\n"]
    if max_palette:
        pal, index = [], {}
        for row in rows:
            for p in row:
                if p[3] == 0:
                    p = (0, 0, 0, 0)
                if p not in index:
                    index[p] = len(pal)
                    pal.append(p)
        if len(pal) > max_palette:
            raise SystemExit("%s: %d colours, limit %d" % (path, len(pal), max_palette))
        # Opaque entries last keeps tRNS short.
        pal.sort(key=lambda p: p[3])
        index = {p: i for i, p in enumerate(pal)}
        out.append(_chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 3, 0, 0, 0)))
        out.append(_chunk(b"PLTE", b"".join(struct.pack("BBB", *p[:3]) for p in pal)))
        alphas = [p[3] for p in pal]
        while alphas and alphas[-1] == 255:
            alphas.pop()
        if alphas:
            out.append(_chunk(b"tRNS", bytes(alphas)))
        raw = b"".join(b"\x00" + bytes(index[p if p[3] else (0, 0, 0, 0)] for p in row)
                       for row in rows)
        ncol = len(pal)
    else:
        out.append(_chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *p) for p in row) for row in rows)
        ncol = len({p for row in rows for p in row})
    out.append(_chunk(b"IDAT", zlib.compress(raw, 9)))
    out.append(_chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(b"".join(out))
    return ncol


def flatten_alpha(rows):
    """Small icons get one-bit transparency so they stay within 16 entries."""
    return [[p if p[3] >= 128 else (0, 0, 0, 0) for p in row] for row in rows]


def main(argv):
    global ICON_DIR, BITMAP_DIR
    if len(argv) == 3 and argv[1] == "--out":
        ICON_DIR = os.path.join(argv[2], "icons")
        BITMAP_DIR = os.path.join(argv[2], "bitmaps")
    elif len(argv) != 1:
        raise SystemExit("usage: %s [--out DIR]" % argv[0])
    os.makedirs(ICON_DIR, exist_ok=True)
    os.makedirs(BITMAP_DIR, exist_ok=True)
    report = []
    drawn = {}
    # Each image also comes at twice its size, named NAME@2x, which Qt picks on
    # screens with a device pixel ratio of 2; the designs stay the same.
    for mode, ident, limit in (("base", 128, 16), ("grey", 131, 256), ("rich", 132, 256)):
        for scale, suffix in ((1, ""), (2, "@2x")):
            w, h, rows = draw_toolbar(mode, scale)
            path = os.path.join(BITMAP_DIR, "toolbar-%d%s.xpm" % (ident, suffix))
            n = write_xpm(path, "toolbar_%d%s_xpm" % (ident, "_2x" if scale == 2 else ""), w, h, rows)
            if n > limit:
                raise SystemExit("%s: %d colours, limit %d" % (path, n, limit))
            report.append((path, w, h, n))
    # The program's icon up to the 512 px the desktop's icon theme asks for at most;
    # 512 is that ceiling, so it has no double of its own.
    for size in (16, 32, 48, 128, 256, 512):
        for scale, suffix in ((1, ""), (2, "@2x")):
            if size * scale > 512:
                continue
            # A size drawn once serves both names it goes by (256@2x is 512).
            if size * scale not in drawn:
                drawn[size * scale] = app_icon(size * scale)
            rows = drawn[size * scale]
            path = os.path.join(ICON_DIR, "lumo-%d%s.png" % (size, suffix))
            if size * scale <= 32:
                n = write_png(path, flatten_alpha(rows), max_palette=16)
            else:
                n = write_png(path, rows)
            report.append((path, size * scale, size * scale, n))
    for size in (16, 32):
        for scale, suffix in ((1, ""), (2, "@2x")):
            path = os.path.join(ICON_DIR, "doc-%d%s.png" % (size, suffix))
            n = write_png(path, flatten_alpha(doc_icon(size * scale)), max_palette=16)
            report.append((path, size * scale, size * scale, n))
    for size, suffix in ((16, ""), (32, "@2x")):
        path = os.path.join(ICON_DIR, "lock-16%s.png" % suffix)
        n = write_png(path, lock_icon(size))
        report.append((path, size, size, n))
    for path, w, h, n in report:
        print("%-40s %3dx%-3d %4d colours" % (os.path.relpath(path, ROOT), w, h, n))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
