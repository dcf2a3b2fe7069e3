#!/usr/bin/env python3
"""Writes the award gallery's art and screen file into data/Awards: the 32 award medallions
(Award-01.svg ... Award-32.svg), the lock, the slot card, the panel, and Awards.AppScreen.
Run by hand after changing the award table; the build only reads the files it wrote."""
import os
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "Awards")

# Per counter: the glass colour (light, deep) and the motif drawer.
KINDS = {
    "TilesUncovered": ("#7FD0F0", "#1F5E86"),
    "TilesDoted": ("#8EE6B4", "#23724A"),
    "HintsUsed": ("#FFE29A", "#A8731E"),
    "MistakesDone": ("#FFC2B0", "#A8483A"),
    "LevelsWithNoMistakes": ("#C9A8F2", "#4E2E86"),
    "LevelsWith4or5Mistakes": ("#F7B6C8", "#8A3552"),
    "CashEarned": ("#A8744E", "#3A2418"),
    "Stars": ("#6A5AA8", "#1B1A2E"),
}

# id, counter, threshold (kept in step with Awards.BlockFile).
AWARDS = [
    (1, "TilesUncovered", 1), (2, "TilesUncovered", 100), (3, "Stars", 3), (4, "HintsUsed", 1),
    (5, "TilesDoted", 50), (6, "LevelsWithNoMistakes", 1), (7, "CashEarned", 100), (8, "MistakesDone", 1),
    (9, "TilesUncovered", 500), (10, "Stars", 30), (11, "LevelsWith4or5Mistakes", 1), (12, "TilesDoted", 300),
    (13, "TilesUncovered", 1000), (14, "LevelsWithNoMistakes", 10), (15, "CashEarned", 1000), (16, "HintsUsed", 10),
    (17, "TilesUncovered", 2500), (18, "Stars", 75), (19, "TilesDoted", 1000), (20, "MistakesDone", 50),
    (21, "TilesUncovered", 5000), (22, "LevelsWithNoMistakes", 25), (23, "CashEarned", 5000),
    (24, "LevelsWith4or5Mistakes", 5), (25, "TilesUncovered", 10000), (26, "Stars", 150), (27, "HintsUsed", 25),
    (28, "TilesDoted", 3000), (29, "LevelsWithNoMistakes", 50), (30, "CashEarned", 10000),
    (31, "TilesUncovered", 14000), (32, "Stars", 300),
]

INK = "#1B1A2E"
CREAM = "#F6EFE3"


def tier_of(kind, value):
    values = sorted(v for _, k, v in AWARDS if k == kind)
    return values.index(value) + 1, len(values)


def star(cx, cy, r, fill, stroke_w=3):
    import math
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{INK}" stroke-width="{stroke_w}" stroke-linejoin="round"/>'


def glass_tile(x, y, s, fill):
    return (f'<rect x="{x:.1f}" y="{y:.1f}" width="{s:.1f}" height="{s:.1f}" rx="{s * 0.18:.1f}" fill="{fill}" '
            f'stroke="{INK}" stroke-width="2.5"/>'
            f'<rect x="{x + s * 0.14:.1f}" y="{y + s * 0.12:.1f}" width="{s * 0.5:.1f}" height="{s * 0.16:.1f}" '
            f'rx="{s * 0.08:.1f}" fill="#FFFFFF" opacity="0.55"/>')


def motif(kind, tier, count):
    """The picture in the middle of the medallion, growing richer with the tier."""
    out = []
    if kind == "TilesUncovered":
        n = [1, 2, 2, 3, 3, 3, 4, 4][tier - 1]
        colours = ["#3FA7D6", "#59CD90", "#FAC05E", "#F79D84", "#9C6ADE"]
        filled = [1, 3, 4, 6, 8, 9, 13, 16][tier - 1]
        s = 84 / n
        k = 0
        for r in range(n):
            for c in range(n):
                if k < filled:
                    out.append(glass_tile(58 + c * s + 2, 52 + r * s + 2, s - 4, colours[(r + c) % 5]))
                else:
                    out.append(f'<rect x="{58 + c * s + 2:.1f}" y="{52 + r * s + 2:.1f}" width="{s - 4:.1f}" '
                               f'height="{s - 4:.1f}" rx="{(s - 4) * 0.18:.1f}" fill="{INK}" opacity="0.45"/>')
                k += 1
    elif kind == "TilesDoted":
        # The hammer over marked cells.
        for i in range(tier):
            out.append(f'<circle cx="{70 + i * 20}" cy="136" r="6" fill="{INK}" opacity="0.6"/>'
                       f'<path d="M{65 + i * 20} 131 l10 10 m0 -10 l-10 10" stroke="{CREAM}" stroke-width="2.5"/>')
        out.append('<g transform="rotate(-35 100 92)">'
                   f'<rect x="94" y="70" width="12" height="66" rx="5" fill="#8A5A3C" stroke="{INK}" stroke-width="3"/>'
                   f'<rect x="70" y="56" width="60" height="26" rx="7" fill="#C9CDD8" stroke="{INK}" stroke-width="3"/>'
                   '<rect x="74" y="60" width="30" height="6" rx="3" fill="#FFFFFF" opacity="0.6"/></g>')
    elif kind == "HintsUsed":
        # A glass lantern, brighter with each tier.
        glow = 0.25 + 0.2 * tier
        out.append(f'<circle cx="100" cy="92" r="{30 + tier * 6}" fill="#FFE29A" opacity="{glow:.2f}"/>')
        out.append(f'<path d="M100 52 c-24 0 -36 18 -36 34 c0 14 10 22 16 30 v10 h40 v-10 c6 -8 16 -16 16 -30 '
                   f'c0 -16 -12 -34 -36 -34 z" fill="#FFD36B" stroke="{INK}" stroke-width="3"/>')
        out.append(f'<rect x="82" y="126" width="36" height="10" rx="3" fill="#8A7F96" stroke="{INK}" stroke-width="2.5"/>'
                   f'<rect x="86" y="136" width="28" height="8" rx="3" fill="#8A7F96" stroke="{INK}" stroke-width="2.5"/>'
                   f'<path d="M90 100 q10 -18 20 0" fill="none" stroke="#E4572E" stroke-width="3.5" stroke-linecap="round"/>'
                   '<ellipse cx="88" cy="70" rx="8" ry="5" fill="#FFFFFF" opacity="0.7"/>')
    elif kind == "MistakesDone":
        # A pane with a crack; the second tier a pile of shards.
        out.append(glass_tile(60, 52, 80, "#F79D84"))
        out.append(f'<path d="M100 54 l-8 22 l14 10 l-12 18 l10 12 l-6 22" fill="none" stroke="{INK}" stroke-width="3.5" '
                   'stroke-linejoin="round"/><path d="M92 76 l-28 6 M106 86 l30 -10 M94 104 l-32 14" fill="none" '
                   f'stroke="{INK}" stroke-width="2.5"/>')
        if tier > 1:
            for (x, y, r) in [(58, 138, -20), (132, 140, 25), (100, 146, 5)]:
                out.append(f'<polygon points="{x},{y} {x + 14},{y - 10} {x + 20},{y + 4}" fill="#FFC2B0" stroke="{INK}" '
                           f'stroke-width="2" transform="rotate({r} {x} {y})"/>')
    elif kind == "LevelsWithNoMistakes":
        # A flawless cut gem, with more facets of light per tier.
        out.append(f'<polygon points="100,146 56,88 74,62 126,62 144,88" fill="#B48CF0" stroke="{INK}" stroke-width="3" '
                   'stroke-linejoin="round"/>')
        out.append(f'<path d="M56 88 h88 M74 62 l12 26 l14 -26 l14 26 l12 -26 M86 88 l14 58 l14 -58" fill="none" '
                   f'stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>')
        out.append('<polygon points="74,62 86,88 56,88" fill="#FFFFFF" opacity="0.35"/>')
        for i in range(tier):
            out.append(star(60 + i * 27, 150, 7, CREAM, 1.5) if i % 2 else star(140 - i * 27, 48, 7, CREAM, 1.5))
    elif kind == "LevelsWith4or5Mistakes":
        # A mended pane: cracks bound with amber solder.
        out.append(glass_tile(60, 52, 80, "#F7A0B8"))
        out.append('<path d="M62 90 l24 -6 l14 14 l22 -10 l16 6 M100 54 v44 l-10 44" fill="none" stroke="#FFB347" '
                   'stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>')
        out.append(f'<path d="M62 90 l24 -6 l14 14 l22 -10 l16 6 M100 54 v44 l-10 44" fill="none" stroke="{INK}" '
                   'stroke-width="1.5" stroke-linejoin="round"/>')
        if tier > 1:
            out.append(star(132, 56, 12, "#FFB347"))
    elif kind == "CashEarned":
        # A stack of coins, taller per tier.
        h = [2, 4, 6, 8][tier - 1]
        for i in range(h):
            y = 132 - i * 12
            out.append(f'<ellipse cx="100" cy="{y + 5}" rx="34" ry="11" fill="#B0601A" stroke="{INK}" stroke-width="2.5"/>'
                       f'<ellipse cx="100" cy="{y}" rx="34" ry="11" fill="#FFC04D" stroke="{INK}" stroke-width="2.5"/>')
        top = 132 - (h - 1) * 12
        out.append(f'<ellipse cx="100" cy="{top}" rx="20" ry="5" fill="none" stroke="#B0601A" stroke-width="2.5"/>'
                   f'<ellipse cx="88" cy="{top - 3}" rx="8" ry="2.5" fill="#FFFFFF" opacity="0.7"/>')
    elif kind == "Stars":
        n = [1, 2, 3, 4, 5][tier - 1]
        if n == 1:
            out.append(star(100, 98, 40, "#FFB347"))
        else:
            import math
            out.append(star(100, 98, 30, "#FFB347"))
            for i in range(n - 1):
                a = math.radians(-90 + (i + 0.5) * 360 / (n - 1))
                out.append(star(100 + 46 * math.cos(a), 98 + 42 * math.sin(a), 15, "#FAC05E", 2.5))
    return "\n  ".join(out)


def medallion(award_id, kind, value):
    light, deep = KINDS[kind]
    tier, count = tier_of(kind, value)
    pips = "".join(
        f'<circle cx="{100 + (i - (count - 1) / 2) * 14:.1f}" cy="183" r="4.5" fill="{"#FFB347" if i < tier else INK}" '
        f'stroke="{INK}" stroke-width="1.5"/>' for i in range(count))
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">
  <defs>
    <radialGradient id="glass" cx="0.38" cy="0.32" r="0.8">
      <stop offset="0" stop-color="{light}"/>
      <stop offset="1" stop-color="{deep}"/>
    </radialGradient>
    <linearGradient id="rim" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFD089"/>
      <stop offset="0.5" stop-color="#FF8A3D"/>
      <stop offset="1" stop-color="#B8421F"/>
    </linearGradient>
    <linearGradient id="sheen" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.45"/>
      <stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/>
    </linearGradient>
    <filter id="soft" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="4"/></filter>
    <clipPath id="disc"><circle cx="100" cy="96" r="72"/></clipPath>
  </defs>
  <circle cx="100" cy="102" r="88" fill="#0A0914" opacity="0.5" filter="url(#soft)"/>
  <circle cx="100" cy="96" r="86" fill="url(#rim)" stroke="{INK}" stroke-width="3"/>
  <circle cx="100" cy="96" r="84" fill="none" stroke="#FFE2C2" stroke-opacity="0.7" stroke-width="1.2"/>
  <circle cx="100" cy="96" r="72" fill="url(#glass)" stroke="{INK}" stroke-width="3"/>
  <g clip-path="url(#disc)">
  {motif(kind, tier, count)}
  </g>
  <path d="M40 66 a66 60 0 0 1 120 0 c-36 -14 -84 -14 -120 0 z" fill="url(#sheen)"/>
  <circle cx="100" cy="96" r="70.5" fill="none" stroke="#F6EFE3" stroke-opacity="0.4" stroke-width="1"/>
  <rect x="{100 - count * 7 - 6:.1f}" y="175" width="{count * 14 + 12:.1f}" height="16" rx="8" fill="#231E38" stroke="{INK}" stroke-width="2"/>
  {pips}
</svg>
'''


LOCK = f'''<svg xmlns="http://www.w3.org/2000/svg" width="84" height="84" viewBox="0 0 84 84">
  <defs>
    <linearGradient id="body" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFC46B"/>
      <stop offset="1" stop-color="#E4572E"/>
    </linearGradient>
    <filter id="soft" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="2.5"/></filter>
  </defs>
  <rect x="12" y="40" width="60" height="40" rx="10" fill="#0A0914" opacity="0.5" filter="url(#soft)"/>
  <path d="M24 38 v-10 a18 18 0 0 1 36 0 v10" fill="none" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>
  <path d="M24 38 v-10 a18 18 0 0 1 36 0 v10" fill="none" stroke="#B8AFA3" stroke-width="6" stroke-linecap="round"/>
  <rect x="12" y="36" width="60" height="40" rx="10" fill="url(#body)" stroke="{INK}" stroke-width="3"/>
  <rect x="13.5" y="37.5" width="57" height="37" rx="8.5" fill="none" stroke="#FFE2C2" stroke-opacity="0.7" stroke-width="1"/>
  <path d="M20 40 h44 a6 6 0 0 1 5 4 c-18 4 -36 4 -54 0 a6 6 0 0 1 5 -4 z" fill="#FFFFFF" opacity="0.35"/>
  <circle cx="42" cy="53" r="6" fill="{INK}"/>
  <rect x="39" y="55" width="6" height="12" rx="3" fill="{INK}"/>
</svg>
'''

CARD = f'''<svg xmlns="http://www.w3.org/2000/svg" width="700" height="300" viewBox="0 0 700 300">
  <defs>
    <linearGradient id="fill" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#2E2848"/>
      <stop offset="1" stop-color="#1E1A32"/>
    </linearGradient>
    <linearGradient id="sheen" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.07"/>
      <stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/>
    </linearGradient>
    <radialGradient id="warm" cx="0.17" cy="0.5" r="0.4">
      <stop offset="0" stop-color="#FF8A3D" stop-opacity="0.14"/>
      <stop offset="1" stop-color="#FF8A3D" stop-opacity="0"/>
    </radialGradient>
  </defs>
  <rect x="6" y="8" width="688" height="288" rx="26" fill="#0A0914" opacity="0.35"/>
  <rect x="4" y="4" width="692" height="288" rx="26" fill="url(#fill)" stroke="{INK}" stroke-width="2.5"/>
  <rect x="4" y="4" width="692" height="288" rx="26" fill="url(#warm)"/>
  <rect x="5.5" y="5.5" width="689" height="285" rx="24.5" fill="none" stroke="#F6EFE3" stroke-opacity="0.18" stroke-width="1"/>
  <path d="M30 6 h640 a22 22 0 0 1 22 20 c-230 16 -460 16 -684 0 a22 22 0 0 1 22 -20 z" fill="url(#sheen)"/>
  <rect x="262" y="124" width="400" height="1.5" rx="0.75" fill="#FFB347" fill-opacity="0.35"/>
</svg>
'''


def panel(w, h):
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">
  <defs>
    <linearGradient id="fill" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#3B3358"/>
      <stop offset="1" stop-color="#231E38"/>
    </linearGradient>
    <linearGradient id="sheen" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.11"/>
      <stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/>
    </linearGradient>
    <radialGradient id="warm" cx="0.5" cy="1" r="0.7">
      <stop offset="0" stop-color="#FF8A3D" stop-opacity="0.16"/>
      <stop offset="1" stop-color="#FF8A3D" stop-opacity="0"/>
    </radialGradient>
    <linearGradient id="line" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#FFB347" stop-opacity="0"/>
      <stop offset="0.5" stop-color="#FFB347" stop-opacity="0.8"/>
      <stop offset="1" stop-color="#FFB347" stop-opacity="0"/>
    </linearGradient>
    <radialGradient id="gem" cx="0.35" cy="0.3" r="0.8">
      <stop offset="0" stop-color="#FFD89A"/>
      <stop offset="0.5" stop-color="#FF8A3D"/>
      <stop offset="1" stop-color="#E4572E"/>
    </radialGradient>
    <filter id="soft" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="6"/></filter>
  </defs>
  <rect x="14" y="30" width="{w - 28}" height="{h - 40}" rx="36" fill="#0A0914" opacity="0.55" filter="url(#soft)"/>
  <rect x="12" y="14" width="{w - 24}" height="{h - 34}" rx="36" fill="url(#fill)" stroke="{INK}" stroke-width="3"/>
  <rect x="12" y="14" width="{w - 24}" height="{h - 34}" rx="36" fill="url(#warm)"/>
  <rect x="13.5" y="15.5" width="{w - 27}" height="{h - 37}" rx="34.5" fill="none" stroke="#F6EFE3" stroke-opacity="0.35" stroke-width="1"/>
  <path d="M50 17 h{w - 100} a32 32 0 0 1 32 32 v10 c-{(w - 30) / 3:.0f} 26 -{2 * (w - 30) / 3:.0f} 26 -{w - 30} 0 v-10 a32 32 0 0 1 32 -32 z" fill="url(#sheen)"/>
  <rect x="{w / 2 - 300}" y="132" width="600" height="2" rx="1" fill="url(#line)"/>
  <circle cx="{w / 2}" cy="14" r="17" fill="#FF8A3D" opacity="0.45" filter="url(#soft)"/>
  <circle cx="{w / 2}" cy="14" r="11" fill="url(#gem)" stroke="{INK}" stroke-width="2.5"/>
  <circle cx="{w / 2 - 3}" cy="10" r="3.5" fill="#FFFFFF" opacity="0.7"/>
</svg>
'''


class Ids:
    def __init__(self):
        self.n = 0

    def __call__(self):
        self.n += 1
        return self.n


def image(ind, name, state, url, mid=True, enabled=True):
    flags = f'{1 if enabled else 0} 0 1 1 {1 if mid else 0} 0'
    return [f'{ind}Object{{', f'{ind}\tType = 2, "TUIImage"', f'{ind}\tBase = "{name}", {ids()}',
            f'{ind}\tState = "{state}"', f'{ind}\tFlags = "{flags}"', f'{ind}\tDrawScale = 1, 1',
            f'{ind}\tUrl = "{url}"', f'{ind}\tHandle = 0, 0', f'{ind}}}']


def label(ind, name, state, cls, line=None, align=1, valign=1):
    out = [f'{ind}Object{{', f'{ind}\tType = 6, "TUILabel"', f'{ind}\tBase = "{name}", {ids()}',
           f'{ind}\tState = "{state}"', f'{ind}\tClass = "{cls}"', f'{ind}\tAlign = {align}, {valign}']
    out.append(f'{ind}\tTextLine = {line}' if line else f'{ind}\tText = ""')
    return out + [f'{ind}}}']


def textbox(ind, name, state, cls, align=1, valign=0):
    return [f'{ind}Object{{', f'{ind}\tType = 5, "TUITextBox"', f'{ind}\tBase = "{name}", {ids()}',
            f'{ind}\tState = "{state}"', f'{ind}\tClass = "{cls}"', f'{ind}\tAlign = {align}, {valign}',
            f'{ind}\tText = ""', f'{ind}}}']


def light_button(ind, name, state, url, caption_line=None, caption_at=None):
    out = [f'{ind}Object{{', f'{ind}\tType = 14, "TUILightButton"', f'{ind}\tBase = "{name}", {ids()}',
           f'{ind}\tState = "{state}"', f'{ind}\tFlags = "1 0 1 1 0 0"', f'{ind}\tDrawScale = 1, 1',
           f'{ind}\tUrl = "{url}"', f'{ind}\tHandle = 0, 0']
    if caption_line:
        out += label(ind + "\t", "Caption", caption_at, "Button", caption_line)
    return out + [f'{ind}}}']


def group(ind, name, state, body):
    return [f'{ind}Object{{', f'{ind}\tType = 0, "TGameObject"', f'{ind}\tBase = "{name}", {ids()}',
            f'{ind}\tState = "{state}"'] + body + [f'{ind}}}']


ids = Ids()
PAGES, SLOTS = 8, 4
SLOT_AT = [(-365, -150), (365, -150), (-365, 170), (365, 170)]


def screen():
    ids.n = 0
    lines = ['Data{', '\tType = 0', '\tFlags = "1 0 0 0 1 0"', '}']
    body = []
    anim = open(os.path.join(OUT, "..", "Info", "Info.AppScreen")).read()
    start = anim.index("\tAnimator{")
    end = anim.index("\tObject{", start)
    body += anim[start:end].rstrip("\n").split("\n")
    ids()  # Center
    body += image("\t", "Shade", "0,0,0,0", "[BDIR]Info/Shade.png")
    body[-4] = "\t\tDrawScale = 170, 100"
    body += image("\t", "Panel", "0,0,0,0", "Panel.png")
    body += label("\t", "Heading", "0,-396,0,0", "Heading", 1)
    for p in range(PAGES):
        page = label("\t\t", "PageNumber", "0,-338,0,0", "Small", 3 + p)
        for s in range(SLOTS):
            x, y = SLOT_AT[s]
            slot = image("\t\t\t", "Card", "0,0,0,0", "Card.png")
            slot += image("\t\t\t", "Picture", "-235,0,0,0", f"[BDIR]Awards/Award-{p * SLOTS + s + 1:02d}.png")
            slot += image("\t\t\t", "Lock", "-170,70,0,0", "Lock.png")
            slot += label("\t\t\t", "Title", "112,-56,0,0", "AwardTitle_NotAchieved")
            slot += textbox("\t\t\t", "Descr", "112,-10,410,0", "AwardDescr_NotAchieved")
            page += group("\t\t", f"Award-{s}", f"{x},{y},0,0", slot)
        body += group("\t", f"Page{p}", "0,0,0,0", page)
    body += light_button("\t", "Prev", "-640,346,96,96", "[BDIR]EnterName/Prev.png")
    body += light_button("\t", "Next", "544,346,96,96", "[BDIR]EnterName/Next.png")
    body += light_button("\t", "Button_Ok", "-150,350,300,88", "[BDIR]Info/ButtonPrimary.png", 2, "150,40,0,0")
    lines += ['Object{', '\tType = 0, "TGameObject"', '\tBase = "Center", 1', '\tState = "960,540,0,0"'] + body + ['}']
    return "\n".join(lines) + "\n"


def main():
    os.makedirs(OUT, exist_ok=True)
    for award_id, kind, value in AWARDS:
        with open(os.path.join(OUT, f"Award-{award_id:02d}.svg"), "w") as f:
            f.write(medallion(award_id, kind, value))
    for name, text in (("Lock", LOCK), ("Card", CARD), ("Panel", panel(1520, 960))):
        with open(os.path.join(OUT, f"{name}.svg"), "w") as f:
            f.write(text)
    with open(os.path.join(OUT, "Awards.AppScreen"), "w") as f:
        f.write(screen())
    return 0


if __name__ == "__main__":
    sys.exit(main())
