#!/usr/bin/env python3
"""First draft of the glyph sources fonts/*.txt from X11 bitmap fonts.

Kept for the record of where the glyph shapes come from: the draft it writes
was hand-tuned afterwards, glyph by glyph, so running it again overwrites that
work. Sources (BDF, converted from Debian's xfonts-75dpi and xfonts-base with
pcf2bdf):
  boldFont  Adobe Helvetica Bold 10 pt, 75 dpi (helvB10); fallback misc-fixed 6x12, emboldened
  textFont  Adobe Helvetica 10 pt, 75 dpi (helvR10); fallback misc-fixed 6x12
  titleFont Adobe Helvetica 14 pt, 75 dpi (helvR14); fallback misc-fixed 9x15
  smallFont misc-fixed 6x10, squeezed to 8 rows
Licences: LICENSES/adobe-75dpi-fonts.txt and LICENSES/misc-fixed-fonts.txt.

usage: fontimport.py BDFDIR OUTDIR
"""
import sys

# Widths of codes 32-126 and of the further codes the pages draw.
WIDTHS = {
    'bold': "4 3 6 8 7 9 7 3 4 4 5 7 4 5 3 6 7 5 7 7 7 7 7 7 7 7 4 4 6 7 6 7 12 9 7 8 8 7 7 8 8 3 6 8 7 9 8 8 8 8 8 7 7 8 9 9 9 9 9 4 6 4 6 7 3 7 7 7 7 7 4 7 7 3 3 7 3 9 7 7 7 7 4 6 4 7 7 9 6 6 6 5 3 5 8",
    'small': "4 2 4 6 6 6 6 3 4 4 6 6 3 6 3 6 6 4 6 6 6 6 6 6 6 6 2 3 5 6 5 6 6 6 6 6 6 6 6 6 6 2 5 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 5 6 5 6 6 3 6 6 6 6 6 4 6 6 2 4 5 2 6 6 6 6 6 5 6 3 6 6 6 6 6 6 4 3 4 6",
    'title': "8 3 7 9 7 12 8 3 4 4 7 9 4 5 3 5 7 5 7 7 7 7 7 7 7 7 3 4 7 8 7 7 13 9 9 8 9 8 8 9 9 3 7 9 8 11 9 9 9 9 9 8 9 9 9 15 10 11 10 4 7 4 8 9 3 7 7 7 7 7 5 7 7 3 4 7 3 11 7 7 7 7 5 7 5 7 9 11 9 9 7 5 3 5 2",
    'text': "3 2 4 6 6 8 6 2 3 3 4 6 3 5 2 5 6 4 6 6 6 6 6 6 6 6 2 3 5 7 5 6 11 8 6 7 7 6 6 7 7 2 5 7 6 8 6 7 7 7 7 6 6 7 8 12 8 8 8 3 5 3 6 7 2 6 6 6 6 6 3 6 6 2 2 6 2 8 6 6 6 6 3 5 3 6 6 8 5 5 5 4 2 4 8",
}
EXTRA = {
    'bold': {7: 5, 13: 8, 18: 11, 21: 7, 22: 7, 23: 7, 24: 7, 129: 7, 132: 7, 142: 9, 154: 8,
             168: 7, 174: 7, 175: 7, 196: 8, 217: 8, 225: 7},
    'small': {24: 6, 26: 6, 129: 6, 132: 5, 148: 6, 227: 6, 230: 6, 234: 6, 241: 6, 248: 6,
              249: 6, 251: 6},
    'title': {129: 7, 132: 7, 154: 9},
    'text': {129: 6, 132: 6, 142: 8, 148: 6, 153: 7, 154: 7, 225: 6},
}
FONTS = {  # name: id, cell height, codes, main source, baseline row, fallback, its baseline row, embolden
    'bold': (31, 'boldFont', 12, 256, 'helvB10', 9, 'misc_6x12', 9, True),
    'small': (32, 'smallFont', 8, 256, 'misc_6x10', 6, 'misc_6x10', 6, False),
    'title': (34, 'titleFont', 16, 226, 'helvR14', 12, 'misc_9x15', 12, False),
    'text': (35, 'textFont', 12, 226, 'helvR10', 9, 'misc_6x12', 9, False),
}


def cp437_unicode(code):
    graphic = ("\u0000☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼")
    if code < 32:
        return ord(graphic[code])
    if code == 127:
        return 0x2302
    return ord(bytes([code]).decode('cp437'))


def parse_bdf(path):
    glyphs = {}
    lines = open(path, encoding='latin-1').read().split('\n')
    i, cur = 0, None
    while i < len(lines):
        line = lines[i].strip()
        i += 1
        if line.startswith('STARTCHAR'):
            cur = {}
        elif cur is None:
            continue
        elif line.startswith('ENCODING'):
            cur['enc'] = int(line.split()[1])
        elif line.startswith('DWIDTH'):
            cur['dw'] = int(line.split()[1])
        elif line.startswith('BBX'):
            cur['bbx'] = list(map(int, line.split()[1:]))
        elif line == 'BITMAP':
            w, h, xo, yo = cur['bbx']
            ink = set()
            for r in range(h):
                text = lines[i].strip()
                i += 1
                v, nb = int(text, 16), len(text) * 4
                for x in range(w):
                    if (v >> (nb - 1 - x)) & 1:
                        ink.add((xo + x, yo + h - 1 - r))  # y upwards from the baseline
            cur['ink'] = ink
        elif line == 'ENDCHAR':
            glyphs[cur['enc']] = cur
            cur = None
    return glyphs


def to_rows(ink, baseline):
    """Pixel set (x, y up from the baseline) to a set of (x, row)."""
    return {(x, baseline - y) for x, y in ink}


def columns(cells, width_hint):
    xs = [x for x, _ in cells]
    lo, hi = (min(xs), max(xs)) if xs else (0, -1)
    return lo, hi


def fit_width(cells, target_ink):
    """Shift or squeeze the ink so that it lies in columns 0..target_ink-1."""
    if not cells:
        return cells
    lo, hi = columns(cells, 0)
    cols = [{r for x, r in cells if x == c} for c in range(lo, hi + 1)]
    while len(cols) > target_ink and len(cols) > 1:
        # merge the most similar neighbouring pair of columns
        best = min(range(len(cols) - 1), key=lambda k: len(cols[k] ^ cols[k + 1]))
        cols[best:best + 2] = [cols[best] | cols[best + 1]]
    left = max(0, min(lo, target_ink - len(cols)))
    return {(left + k, r) for k, col in enumerate(cols) for r in col}


def fit_height(cells, height):
    """Rows below the cell are folded up by dropping the body row that
    repeats its neighbour best (for descenders squeezed into the cell)."""
    while cells and max(r for _, r in cells) >= height:
        rows = sorted({r for _, r in cells})
        top = min(rows)
        body = [r for r in range(top, height)]
        line = lambda r: {x for x, rr in cells if rr == r}
        cand = [r for r in body[1:] if r + 1 < height + 3]
        best = min(cand, key=lambda r: len(line(r) ^ line(r - 1)))
        cells = {(x, r if r < best else r - 1) for x, r in cells if r != best} | \
                {(x, best - 1) for x in line(best)}
    return {(x, r) for x, r in cells if r >= 0}


def embolden(cells):
    return cells | {(x + 1, r) for x, r in cells}


def glyph_for(name, code, main, fallback):
    fid, fname, height, codes, _, base, _, fbase, bold = FONTS[name]
    table = {32 + k: int(v) for k, v in enumerate(WIDTHS[name].split())}
    table.update(EXTRA[name])
    u = cp437_unicode(code)
    src, b, fb = main.get(u), base, False
    if src is None or code < 32:
        src, b, fb = fallback.get(u), fbase, True
    if src is None:
        return table.get(code, 0), set()
    cells = to_rows(src['ink'], b)
    if fb and bold:
        cells = embolden(cells)
    cells = fit_height(cells, height)
    if code in table:
        width = table[code]
        cells = fit_width(cells, width - 1)
    else:
        lo, hi = columns(cells, 0)
        if cells and lo < 0:
            cells = {(x - lo, r) for x, r in cells}
            lo, hi = 0, hi - lo
        width = max(src['dw'] + (1 if fb and bold else 0), hi + 2)
        if width > 19:
            cells = fit_width(cells, 18)
            width = 19
    return width, cells


def main():
    bdfdir, outdir = sys.argv[1], sys.argv[2]
    for name, (fid, fname, height, codes, mainsrc, _, fbsrc, _, _) in FONTS.items():
        main_g = parse_bdf(f'{bdfdir}/{mainsrc}.bdf')
        fb_g = parse_bdf(f'{bdfdir}/{fbsrc}.bdf')
        out = [f'; {fname}: cell height {height}, codes 0-{codes - 1}, code page 437.',
               f'font {fid} {fname} height {height} codes {codes}', '']
        for code in range(codes):
            width, cells = glyph_for(name, code, main_g, fb_g)
            ch = chr(cp437_unicode(code))
            label = f'  ; {ch}' if code >= 32 else ''
            out.append(f'code {code} width {width}{label}')
            last = max([r for _, r in cells] + [-1])
            for r in range(last + 1):
                out.append(''.join('#' if (x, r) in cells else '.' for x in range(width)))
            out.append('')
        open(f'{outdir}/{name}.txt', 'w').write('\n'.join(out))


if __name__ == '__main__':
    main()
