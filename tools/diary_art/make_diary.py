#!/usr/bin/env python3
"""Writes the diary's screen file and its 20 scene backgrounds into data/Diary from one layout and
one small description per stage. Run by hand after a change; its outputs are kept in the tree, so
the build only rasterises them."""
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
OUT = os.path.join(ROOT, 'data', 'Diary')
PICTURES = os.path.join(ROOT, 'tools', 'levels', 'pictures')

# The scene area: the background strips are drawn 900 x 755 from here.
BACK_X, BACK_Y = 738, 160
# Where the five pictures of every scene stand (their centres) and how they lean.
PIC_PLACES = [(930, 365, -4), (1190, 330, 3), (1450, 372, -2), (1022, 690, 4), (1372, 700, -3)]
# The five miniature places on the left page.
MINI_PLACES = [(120, 150), (400, 150), (120, 395), (400, 395), (260, 640)]
# Sparkles of a completed scene, relative to the scene area.
GLINTS = [(120, 90), (700, 140), (420, 620)]


def picture_sizes(stage):
    sizes, grid = [], None
    with open(os.path.join(PICTURES, 'stage-%02d.txt' % stage)) as f:
        for line in f.read().split('\n'):
            if line.startswith('%'):
                continue
            if line.startswith('picture'):
                grid = []
                sizes.append(grid)
            elif line.startswith('colours') or line.startswith('scene'):
                continue
            elif grid is not None and line.strip():
                grid.append(line.strip())
    return [(len(g), len(g[0])) for g in sizes]


def scene_name(stage):
    with open(os.path.join(PICTURES, 'stage-%02d.txt' % stage)) as f:
        for line in f:
            if line.startswith('scene '):
                return line[6:].strip()
    raise SystemExit('stage %d has no scene name' % stage)


# ---- Screen file ----

class Ids:
    def __init__(self):
        self.n = 0

    def next(self):
        self.n += 1
        return self.n


def obj(lines, depth, kind, cls, name, oid, state, extra=(), children=None):
    t = '\t' * depth
    lines.append(t + 'Object{')
    lines.append(t + '\tType = %d, "%s"' % (kind, cls))
    lines.append(t + '\tBase = "%s", %d' % (name, oid))
    lines.append(t + '\tState = ' + state)
    for e in extra:
        if isinstance(e, list):
            lines.extend(t + '\t' + x for x in e)
        else:
            lines.append(t + '\t' + e)
    if children:
        children(depth + 1)
    lines.append(t + '}')


def image(lines, depth, ids, name, x, y, url, flags='1 0 1 1 1 0', extra=(), scale=(1, 1), handle=(0, 0),
          tfr=None, rgb=None):
    state = '"%d,%d,0,0"' % (x, y)
    if tfr or rgb:
        state += ', "%s", "%s"' % (tfr or '1,1,0,0', rgb or '255,255,255,1')
    obj(lines, depth, 2, 'TUIImage', name, ids.next(), state,
        ['Flags = "%s"' % flags, 'DrawScale = %g, %g' % scale, 'Url = "%s"' % url,
         'Handle = %d, %d' % handle] + list(extra))


def button(lines, depth, ids, name, x, y, w, h, url, line=None):
    def kids(d):
        if line:
            obj(lines, d, 6, 'TUILabel', 'Caption', ids.next(), '"%d,%d,0,0"' % (w // 2, h // 2 - 3),
                ['Class = "DiaryButton"', 'Align = 1, 1', 'TextLine = %d' % line])
    obj(lines, depth, 14, 'TUILightButton', name, ids.next(), '"%d,%d,%d,%d"' % (x, y, w, h),
        ['Flags = "1 0 1 1 0 0"', 'DrawScale = 1, 1', 'Url = "[BDIR]Diary/%s"' % url, 'Handle = 0, 0'], kids)


GLINT_ANIM = ['Animator{', '\tisDefaultAnimLooped = 0', '\tisDefaultAnimRandom = 0', '\tAnim{', '\t\tId = 1',
              '\t\tName = "Glint"', '\t\tStandardPlayTime = %d',
              '\t\tGradient = "255,255,255,0,0,0#255,255,255,0.85,0.35,0#255,255,255,0.2,0.7,0#255,255,255,0,1,0"',
              '\t}', '}']


def screen_file():
    ids = Ids()
    L = ['Data{', '\tType = 0', '\tFlags = "1 0 0 0 1 0"', '}']
    image(L, 0, ids, 'Desk', 0, 0, '[BDIR]Diary/Desk.png', flags='1 0 1 1 0 0')
    for k, (x, y) in enumerate(MINI_PLACES):
        obj(L, 0, 0, 'TGameObject', 'LevelPosition%d' % k, ids.next(), '"%d,%d,0,0"' % (x, y))
    # Ids of every scene's background and pictures, known before the scenes are written.
    back_ids, pic_ids = {}, {}

    def scenes(d):
        for s in range(1, 21):
            sizes = picture_sizes(s)
            sid = ids.next()
            back_ids[s] = ids.next()
            pic_ids[s] = [ids.next() for _ in range(5)]

            def scene_kids(d2, s=s, sizes=sizes):
                obj(L, d2, 0, 'TDiaryBackground', 'Background%d' % s, back_ids[s], '"%d,%d,0,0"' % (BACK_X, BACK_Y),
                    ['Fields{', '\tBackUrl = "Diary/Backs/Scene-%02d.png"' % s, '}'])

                def pics(d3):
                    for n, ((rows, cols), (cx, cy, lean)) in enumerate(zip(sizes, PIC_PLACES), start=1):
                        pitch = round(min(14.0, 196.0 / max(rows, cols)), 2)
                        card = (max(rows, cols) * pitch + 30) / 100.0
                        image(L, d3, ids, 'Card%d' % n, cx, cy, '[BDIR]Diary/Card.png', scale=(card, card),
                              handle=(50, 50), tfr='1,1,%d,0' % lean)
                        obj(L, d3, 0, 'TDiaryMiniPic', 'Level%d' % n, pic_ids[s][n - 1],
                            '"%d,%d,0,0", "%g,%g,%d,0", "255,255,255,1"' % (cx, cy, pitch, pitch, lean),
                            ['Fields{', '\tHandleX = "%g"' % (cols / 2.0), '\tHandleY = "%g"' % (rows / 2.0),
                             '\tRealLevelNumber = "%d"' % ((s - 1) * 5 + n), '\tAnimTimePlay = "0"', '}'])
                    for g, (gx, gy) in enumerate(GLINTS, start=1):
                        anim = [a % (2400 + 700 * g) if '%d' in a else a for a in GLINT_ANIM]
                        image(L, d3, ids, 'Glint%d' % g, BACK_X + gx, BACK_Y + gy, '[BDIR]Diary/Glint.png',
                              extra=['Blend = 4', anim], handle=(48, 48), rgb='255,255,255,0')

                obj(L, d2, 0, 'TGameObject', 'Pics', ids.next(), '"0,0,0,0"', children=pics)

                def minis(d3):
                    for n in range(1, 6):
                        x, y = MINI_PLACES[n - 1]
                        obj(L, d3, 0, 'TDiaryMiniLevel', 'Level%d' % n, ids.next(), '"%d,%d,0,0"' % (x, y),
                            ['Fields{', '\tLevelObj = "%d"' % pic_ids[s][n - 1], '\tNumberIndex = "%d"' % (n - 1), '}'])

                obj(L, d2, 0, 'TGameObject', 'Minis', ids.next(), '"0,0,0,0"', children=minis)

            obj(L, d, 0, 'TDiaryScene', 'Scene%d' % s, sid, '"0,0,0,0"',
                ['Fields{', '\tAnimationTime = "0"', '\tBackground = "%d"' % back_ids[s], '}'], scene_kids)

    obj(L, 0, 0, 'TGameObject', 'Scenes', ids.next(), '"0,0,0,0"', children=scenes)
    image(L, 0, ids, 'SceneFrame', BACK_X - 22, BACK_Y - 22, '[BDIR]Diary/SceneFrame.png', flags='1 0 1 1 0 0')
    obj(L, 0, 6, 'TUILabel', 'SceneTitleLabel', ids.next(), '"%d,%d,0,0"' % (BACK_X + 450, 104),
        ['Class = "DiaryTitle"', 'Align = 1, 1', 'Text = ""'])
    obj(L, 0, 6, 'TUILabel', 'PageTitle', ids.next(), '"%d,%d,0,0"' % (410, 104),
        ['Class = "DiaryPage"', 'Align = 1, 1', 'TextLine = 22'])

    def stages(d):
        for s in range(1, 21):
            x = 872 + (s - 1) * 33
            def marks(d2):
                image(L, d2, ids, 'Dot', 0, 0, '[BDIR]Diary/Dot.png')
                image(L, d2, ids, 'Light', 0, 0, '[BDIR]Diary/Light.png')
                image(L, d2, ids, 'LightCurr', -8, -8, '[BDIR]Diary/LightCurr.png')
            obj(L, d, 0, 'TGameObject', 'Stage%d' % s, ids.next(), '"%d,%d,0,0"' % (x, 962), children=marks)

    obj(L, 0, 0, 'TGameObject', 'Stages', ids.next(), '"0,0,0,0"', children=stages)
    button(L, 0, ids, 'Button_Left', BACK_X, 928, 96, 68, 'ArrowLeft.png')
    button(L, 0, ids, 'Button_Right', BACK_X + 900 - 96, 928, 96, 68, 'ArrowRight.png')
    button(L, 0, ids, 'Button_Play', 112, 900, 240, 80, 'ButtonPlay.png', line=23)
    button(L, 0, ids, 'Button_Exit', 392, 900, 240, 80, 'ButtonExit.png', line=24)
    obj(L, 0, 0, 'TDiaryShowEffect', 'ShowEffect', ids.next(), '"0,0,0,0"')
    return '\n'.join(L) + '\n'


# ---- Backgrounds ----
# Each scene is drawn once on a 900 x 755 canvas and squeezed into a strip of 100 x 256; the
# uncompleted strip is the same drawing at dusk, drained of colour.

def hills(color, y, amp, phase=0, opacity=1):
    pts = ['M0 755', 'L0 %d' % y]
    for i in range(0, 10):
        x0, x1 = i * 100, i * 100 + 100
        up = amp if (i + phase) % 2 == 0 else -amp // 2
        pts.append('Q%d %d %d %d' % (x0 + 50, y - up, x1, y))
    pts.append('L900 755 Z')
    return '<path d="%s" fill="%s" opacity="%g"/>' % (' '.join(pts), color, opacity)


def sun(x, y, r, c):
    return ('<circle cx="%d" cy="%d" r="%d" fill="%s" opacity="0.35"/>' % (x, y, r * 1.6, c) +
            '<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (x, y, r, c))


def stars(n, seed, top=0, bottom=400, c='#F6EFE3'):
    out, v = [], seed
    for _ in range(n):
        v = (v * 1103515245 + 12345) & 0x7fffffff
        x = v % 900
        v = (v * 1103515245 + 12345) & 0x7fffffff
        y = top + v % (bottom - top)
        out.append('<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (x, y, 4 + v % 4, c))
    return ''.join(out)


def row(shape, n, y, color, w=60, h=120, start=60, step=None):
    step = step or (900 - 2 * start) // max(1, n - 1)
    out = []
    for i in range(n):
        x = start + i * step
        if shape == 'tree':
            out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="#5A3B2A"/>' % (x - 6, y - 10, 12, 40))
            out.append('<path d="M%d %d L%d %d L%d %d Z" fill="%s"/>' % (x - w // 2, y, x, y - h, x + w // 2, y, color))
        elif shape == 'round':
            out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="#6B4A32"/>' % (x - 8, y - 20, 16, 70))
            out.append('<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (x, y - 60, w, color))
        elif shape == 'flower':
            out.append('<rect x="%d" y="%d" width="6" height="%d" fill="#2E7D4F"/>' % (x - 3, y - h, h))
            out.append('<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (x, y - h, w // 3, color))
        elif shape == 'house':
            out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (x - w // 2, y - h, w, h, color))
            out.append('<path d="M%d %d L%d %d L%d %d Z" fill="%s"/>' % (x - w // 2 - 10, y - h, x, y - h - w // 2,
                                                                          x + w // 2 + 10, y - h, '#3B3358'))
            out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="#FAC05E"/>' % (x - w // 6, y - h + 20, w // 3, h // 4))
        elif shape == 'block':
            out.append('<rect x="%d" y="%d" width="%d" height="%d" rx="8" fill="%s" stroke="#1B1A2E" stroke-width="4"/>'
                       % (x - w // 2, y - h, w, h, color[i % len(color)] if isinstance(color, list) else color))
        elif shape == 'lantern':
            out.append('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="%s"/>' % (x, y, w // 2, h // 2,
                                                                                  color[i % len(color)]))
        elif shape == 'reed':
            out.append('<rect x="%d" y="%d" width="8" height="%d" fill="%s"/>' % (x, y - h, h, color))
            out.append('<ellipse cx="%d" cy="%d" rx="8" ry="24" fill="#6B4A32"/>' % (x + 4, y - h))
        elif shape == 'cactus':
            out.append('<rect x="%d" y="%d" width="%d" height="%d" rx="14" fill="%s"/>' % (x - 14, y - h, 28, h, color))
            out.append('<rect x="%d" y="%d" width="%d" height="16" rx="8" fill="%s"/>' % (x - 44, y - h // 2, 88, color))
        elif shape == 'note':
            out.append('<circle cx="%d" cy="%d" r="14" fill="%s"/><rect x="%d" y="%d" width="6" height="60" fill="%s"/>'
                       % (x, y, color, x + 8, y - 60, color))
        elif shape == 'bubble':
            out.append('<circle cx="%d" cy="%d" r="%d" fill="none" stroke="%s" stroke-width="4"/>' % (x, y - (i % 3) * 90,
                                                                                                     10 + i % 4 * 5, color))
        elif shape == 'weed':
            out.append('<path d="M%d %d q-30 -%d 0 -%d q30 -%d 0 -%d" stroke="%s" stroke-width="14" fill="none"/>'
                       % (x, y, h // 4, h // 2, h // 4, h // 2, color))
        elif shape == 'mountain':
            out.append('<path d="M%d %d L%d %d L%d %d Z" fill="%s"/>' % (x - w, y, x, y - h, x + w, y, color))
            out.append('<path d="M%d %d L%d %d L%d %d Z" fill="#F6EFE3"/>' % (x - w // 4, y - h * 3 // 4, x, y - h,
                                                                             x + w // 4, y - h * 3 // 4))
        elif shape == 'tower':
            out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (x - w // 2, y - h, w, h, color))
            for k in range(3):
                out.append('<rect x="%d" y="%d" width="%d" height="20" fill="%s"/>' % (x - w // 2 + k * w // 3, y - h - 20,
                                                                                    w // 5, color))
            out.append('<path d="M%d %d l40 14 l-40 14 Z" fill="#E4572E"/>' % (x, y - h - 80))
            out.append('<rect x="%d" y="%d" width="4" height="60" fill="#1B1A2E"/>' % (x - 2, y - h - 80))
        elif shape == 'bottle':
            out.append('<path d="M%d %d h%d v-%d q0 -30 -%d -40 v-30 h-%d v30 q-%d 10 -%d 40 z" fill="%s" opacity="0.85"/>'
                       % (x - w // 2, y, w, h // 2, w // 3, w // 3, w // 3, w // 3, color[i % len(color)]))
    return ''.join(out)


def sea(y, c1, c2):
    return ('<rect x="0" y="%d" width="900" height="%d" fill="%s"/>' % (y, 755 - y, c1) +
            ''.join('<rect x="%d" y="%d" width="120" height="6" rx="3" fill="%s" opacity="0.7"/>'
                    % (60 + (k * 170) % 780, y + 30 + k * 38, c2) for k in range(8)))


GLASS = ['#3FA7D6', '#59CD90', '#FAC05E', '#F79D84', '#9C6ADE', '#E4572E']

SCENES = {
    1: ('#7FB8E0', '#F6D8C0', lambda: sun(760, 120, 55, '#FAC05E') + hills('#59CD90', 520, 60) +
        row('flower', 9, 700, '#F79D84', w=54, h=110) + row('flower', 8, 740, '#FAC05E', w=48, h=80, start=110)),
    2: ('#8EC6E8', '#FCE3B0', lambda: sun(140, 120, 50, '#FAC05E') + hills('#C9A15A', 540, 30) +
        '<rect x="480" y="300" width="300" height="240" fill="#E4572E"/><path d="M460 300 L630 170 L800 300 Z" fill="#8F2E1E"/>'
        '<rect x="590" y="420" width="80" height="120" fill="#F6EFE3"/>' + row('block', 10, 640, '#F6EFE3', w=14, h=80, start=40)),
    3: ('#F3D9B1', '#E8B98A', lambda: ''.join('<rect x="%d" y="%d" width="70" height="70" fill="none" stroke="#D9A877" stroke-width="4"/>'
                                              % (x, y) for x in range(0, 900, 75) for y in range(0, 420, 75)) +
        '<rect x="300" y="60" width="300" height="200" fill="#9FD3E6" stroke="#6B4A32" stroke-width="14"/>'
        '<rect x="0" y="520" width="900" height="40" fill="#6B4A32"/><rect x="0" y="560" width="900" height="195" fill="#A0683F"/>' +
        row('bottle', 6, 520, GLASS, w=60, h=150, start=120)),
    4: ('#9FD3E6', '#E9F4E0', lambda: hills('#7CB65A', 380, 40) + '<ellipse cx="450" cy="580" rx="430" ry="170" fill="#3FA7D6"/>' +
        ''.join('<ellipse cx="%d" cy="%d" rx="50" ry="20" fill="#59CD90"/>' % (x, y) for x, y in [(250, 560), (520, 620), (690, 540)]) +
        row('reed', 8, 480, '#2E7D4F', h=170, start=30, step=40)),
    5: ('#1B1A2E', '#3B3358', lambda: stars(60, 5) + sun(700, 150, 60, '#FAC05E') +
        '<circle cx="725" cy="135" r="55" fill="#2A2440"/>' + hills('#2A2440', 560, 70) + hills('#1B1A2E', 640, 40, 1)),
    6: ('#7EC8F0', '#FFE8C4', lambda: sun(450, 250, 70, '#FFB347') + sea(330, '#3FA7D6', '#F6EFE3') +
        '<path d="M0 560 Q450 480 900 560 L900 755 L0 755 Z" fill="#F5D49A"/>'),
    7: ('#A7D7A0', '#E4F2D0', lambda: row('tree', 8, 520, '#3F8F5A', w=120, h=300, start=50) +
        '<rect x="0" y="520" width="900" height="235" fill="#4F7A3A"/>' + row('tree', 6, 700, '#2E7D4F', w=140, h=260, start=100)),
    8: ('#BFD8EE', '#F2F7FB', lambda: stars(40, 8, 0, 500, '#FFFFFF') + hills('#FFFFFF', 480, 60) +
        row('tree', 7, 600, '#2E7D4F', w=110, h=230, start=80) + hills('#E8F0F8', 640, 30, 1)),
    9: ('#9BD0F0', '#FBE7B8', lambda: sun(780, 110, 50, '#FAC05E') + '<rect x="0" y="520" width="900" height="235" fill="#7CB65A"/>' +
        row('round', 5, 560, '#3F8F5A', w=80, start=100) +
        ''.join('<circle cx="%d" cy="%d" r="12" fill="#E4572E"/>' % (100 + i * 175 + dx, 480 + dy)
                for i in range(5) for dx, dy in [(-30, -10), (20, 10), (0, -50)])),
    10: ('#6B3F5E', '#9C6ADE', lambda: '<rect x="0" y="540" width="900" height="215" fill="#A0683F"/>'
         '<rect x="140" y="330" width="420" height="210" rx="10" fill="#1B1A2E"/>' +
         ''.join('<rect x="%d" y="470" width="26" height="70" fill="#F6EFE3"/>' % (150 + k * 30) for k in range(13)) +
         row('note', 5, 220, '#FAC05E', start=560, step=70)),
    11: ('#F79D84', '#FAC05E', lambda: sun(450, 330, 90, '#FFB347') +
         row('house', 7, 640, '#3B3358', w=100, h=200, start=70) + '<rect x="0" y="640" width="900" height="115" fill="#2A2440"/>'),
    12: ('#1F6FA8', '#0E3A5E', lambda: row('bubble', 12, 420, '#9FD3E6', start=40) +
         '<path d="M0 620 Q450 560 900 620 L900 755 L0 755 Z" fill="#C9A15A"/>' + row('weed', 7, 700, '#59CD90', h=320, start=70)),
    13: ('#F6EFE3', '#FAC05E', lambda: '<rect x="0" y="560" width="900" height="195" fill="#A0683F"/>' +
         row('block', 6, 560, GLASS, w=110, h=110, start=110) + row('block', 4, 450, GLASS[2:], w=100, h=100, start=220) +
         '<circle cx="760" cy="300" r="70" fill="#E4572E"/><path d="M690 300 h140" stroke="#F6EFE3" stroke-width="14"/>'),
    14: ('#59CD90', '#1E5E3A', lambda: ''.join('<ellipse cx="%d" cy="%d" rx="150" ry="50" fill="%s" transform="rotate(%d %d %d)"/>'
                                                % (x, y, c, r, x, y) for x, y, c, r in
                                                [(120, 200, '#2E7D4F', 30), (780, 160, '#3F8F5A', -30), (200, 600, '#1E5E3A', -20),
                                                 (700, 620, '#2E7D4F', 25), (450, 700, '#3F8F5A', 0)]) +
         ''.join('<path d="M%d 0 q40 200 -10 420" stroke="#4F7A3A" stroke-width="12" fill="none"/>' % x for x in (260, 520, 640))),
    15: ('#9CC9EA', '#E9E4F2', lambda: row('mountain', 4, 600, '#7A8FC8', w=240, h=420, start=110) +
         row('mountain', 3, 700, '#5A6FA8', w=200, h=300, start=220) + hills('#7CB65A', 700, 20)),
    16: ('#FFB347', '#FCE6B8', lambda: sun(680, 170, 80, '#FFF2D0') + hills('#E9A85B', 540, 50) + hills('#D08A45', 640, 40, 1) +
         row('cactus', 3, 620, '#59CD90', h=200, start=160, step=280)),
    17: ('#2A2440', '#3B3358', lambda: '<rect x="300" y="240" width="300" height="360" rx="40" fill="#1B1A2E"/>'
         '<ellipse cx="450" cy="470" rx="100" ry="80" fill="#FF8A3D"/><ellipse cx="450" cy="480" rx="60" ry="45" fill="#FFB347"/>'
         '<rect x="0" y="600" width="900" height="155" fill="#231E38"/>' + row('bottle', 4, 600, GLASS, w=60, h=160, start=60, step=60) +
         row('bottle', 3, 600, GLASS[3:], w=60, h=140, start=680, step=70)),
    18: ('#7A8FC8', '#E6D3F0', lambda: sun(140, 130, 45, '#F6EFE3') + hills('#59CD90', 620, 40) +
         row('tower', 3, 620, '#8A8FA8', w=110, h=320, start=260, step=190) +
         '<rect x="300" y="420" width="300" height="200" fill="#8A8FA8"/><path d="M420 620 v-90 a30 30 0 0 1 60 0 v90 z" fill="#3B3358"/>'),
    19: ('#1B1A2E', '#3B3358', lambda: stars(30, 19) + ''.join('<circle cx="%d" cy="%d" r="%d" fill="none" stroke="%s" stroke-width="6" stroke-dasharray="10 14"/>'
                                                             % (x, y, r, c) for x, y, r, c in [(200, 180, 90, '#F79D84'), (700, 150, 110, '#FAC05E')]) +
         '<path d="M0 300 Q450 420 900 300" stroke="#B8AFA3" stroke-width="4" fill="none"/>' +
         row('lantern', 7, 350, GLASS, w=50, h=70, start=90) + hills('#2A2440', 640, 30)),
    20: ('#E4572E', '#FFB347', lambda: sun(450, 400, 100, '#FAC05E') + sea(430, '#3B3358', '#FFB347') +
         '<path d="M300 470 h300 l-40 60 h-220 z" fill="#1B1A2E"/><rect x="446" y="250" width="8" height="220" fill="#1B1A2E"/>'
         '<path d="M456 260 l120 160 h-120 z" fill="#F6EFE3"/>' +
         ''.join('<path d="M%d %d q15 -15 30 0 q15 -15 30 0" stroke="#1B1A2E" stroke-width="5" fill="none"/>' % (x, y)
                 for x, y in [(120, 150), (200, 110), (700, 180)])),
}


def background_svg(stage):
    top, bottom, art = SCENES[stage]
    body = ('<rect width="900" height="755" fill="url(#sky)"/>' + art() +
            '<rect width="900" height="755" fill="url(#vignette)"/>')
    sx, sy = 100 / 900.0, 256 / 755.2
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="232" height="256" viewBox="0 0 232 256">\n'
            '  <defs>\n'
            '    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>\n'
            '    <radialGradient id="vignette" cx="0.5" cy="0.5" r="0.75"><stop offset="0.6" stop-color="#1B1A2E" stop-opacity="0"/><stop offset="1" stop-color="#1B1A2E" stop-opacity="0.55"/></radialGradient>\n'
            '    <filter id="dusk" x="0" y="0" width="1" height="1"><feColorMatrix type="saturate" values="0.12"/>'
            '<feComponentTransfer><feFuncR type="linear" slope="0.45" intercept="0.06"/><feFuncG type="linear" slope="0.45" intercept="0.06"/>'
            '<feFuncB type="linear" slope="0.5" intercept="0.12"/></feComponentTransfer></filter>\n'
            '    <g id="scene">%s</g>\n'
            '  </defs>\n'
            '  <g transform="scale(%f %f)"><use xlink:href="#scene"/></g>\n'
            '  <g transform="translate(132 0) scale(%f %f)"><use xlink:href="#scene" filter="url(#dusk)"/></g>\n'
            '</svg>\n') % (top, bottom, body, sx, sy, sx, sy)


def main():
    os.makedirs(os.path.join(OUT, 'Backs'), exist_ok=True)
    with open(os.path.join(OUT, 'Diary.AppScreen'), 'w') as f:
        f.write(screen_file())
    for s in range(1, 21):
        with open(os.path.join(OUT, 'Backs', 'Scene-%02d.svg' % s), 'w') as f:
            f.write(background_svg(s))
    names = [scene_name(s) for s in range(1, 21)]
    text = ['Scene'] + names + ['My diary', 'Play', 'Map']
    with open(os.path.join(ROOT, 'data', 'Local', 'en', 'txt', 'Diary.txt'), 'w') as f:
        f.write('\n'.join(text) + '\n')
    return 0


if __name__ == '__main__':
    sys.exit(main())
