#!/usr/bin/env python3
"""Screens left alone beside two peers: the processor share of our build on its title, the map, the
play screen and the diary, each left alone, next to Debian's sgt-pattern (a nonogram, GTK) and
SuperTux's main menu (supertux2, SDL and OpenGL) left alone, in alternating rounds with fresh homes.

    python3 bench/beside/idle.py build-test/bin [rounds] [seconds]   (default 5 rounds of 10 s windows)
    python3 bench/beside/idle.py build-test/bin 1 5 --shots DIR      (also saves our four screens)

All three run in windows of 1600x900 on one Xvfb screen of 1920x980 (SDL's offscreen driver cannot
host sgt-pattern, a GTK program, so all of them get the same X server), with Mesa's software OpenGL
and LP_NUM_THREADS=4. The processor share is utime+stime of /proc/<pid>/stat over a fixed window
once the screen is up and settled; the X server's own work is not counted for any of them. The
SDL programs run under swap_log.so without its read-back, so the log counts frames and costs next to
nothing; ms a frame is the window's processor time over the frames swapped in it. sgt-pattern swaps
no GL frames, so it has no ms a frame.
- Ours walks one scripted road a round (the road of the soak benchmark, with a pause at each screen):
  Play in the launcher, the title (with the name pop-up a new player gets) until a name is typed,
  the map, a level, and after the developer's win key the diary. Shots in the script mark when each
  screen is up and the frame before its next step; a window that reaches that step, a window not
  1600x900, a process that ends or a screen not up in time makes that screen's run failed.
- A share below one clock tick over the window is printed as below it, and so are its ratios.
- sgt-pattern is measured once its window, made 1600x900 with xdotool, has been drawn and left alone.
- SuperTux is measured from 5 s after its first frame, by when its menu has faded in.
Prints a line per run, the medians and the peers' figures as ratios to ours, and the load average.
Needs Debian's xvfb, xdotool, sgt-puzzles and supertux packages and a C compiler.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache folder left in the checkout
import beside  # noqa: E402  (its run folders, shim, stop and log readers)

SIZE = (1600, 900)
SCREEN = '1920x980x24'  # room for ours to pick 1600x900 without growing it to 1680x945
FPS = 60
SETTLE_S = 2        # after a screen is up, before its window opens
UP_LIMIT_S = 120    # a screen not up by then is failed
PATTERN = '/usr/games/sgt-pattern'
SUPERTUX_FADE_S = 5  # its menu fades in within this after the first frame
SCREENS = ('title', 'map', 'play', 'diary')


def cpu_ticks(pid):
    """utime+stime of the whole process, in clock ticks; None once it is gone."""
    try:
        text = open('/proc/%d/stat' % pid).read()
    except OSError:
        return None
    fields = text[text.rindex(')') + 2:].split()
    return int(fields[11]) + int(fields[12])


def last_frame(d):
    _, rows = beside.read_swap_log(os.path.join(d, 'swap.txt'))
    return max(rows) if rows else 0


def measure(p, d, seconds, frames=True):
    """The process's share of a core over the window, and ms of processor time a frame when it swaps."""
    f0 = last_frame(d) if frames else 0
    c0, t0 = cpu_ticks(p.pid), time.monotonic()
    time.sleep(seconds)
    c1, t1 = cpu_ticks(p.pid), time.monotonic()
    f1 = last_frame(d) if frames else 0
    if c0 is None or c1 is None or p.poll() is not None:
        return None
    tick = os.sysconf('SC_CLK_TCK')
    cpu_s = (c1 - c0) / tick
    # One clock tick over the window is the finest share it can tell; none is told as below it.
    r = dict(share=100 * cpu_s / (t1 - t0), finest=100 / tick / (t1 - t0), f0=f0, f1=f1, swaps=frames)
    if frames and f1 > f0:
        r['ms'] = 1000 * cpu_s / (f1 - f0)
        r['fps'] = (f1 - f0) / (t1 - t0)
    return r


def window_size(display, pid):
    """The size of the largest visible window of the process, as the X server has it."""
    env = dict(os.environ, DISPLAY=display)
    out = subprocess.run(['xdotool', 'search', '--onlyvisible', '--pid', str(pid)], env=env,
                         capture_output=True, text=True).stdout.split()
    best = None
    for wid in out:
        geo = subprocess.run(['xdotool', 'getwindowgeometry', '--shell', wid], env=env,
                             capture_output=True, text=True).stdout
        kv = dict(line.split('=', 1) for line in geo.split() if '=' in line)
        if 'WIDTH' in kv and 'HEIGHT' in kv:
            wh = (int(kv['WIDTH']), int(kv['HEIGHT']))
            if best is None or wh[0] * wh[1] > best[0] * best[1]:
                best = (wh, wid)
    return best


def base_env(display, home):
    return dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, '.config'),
                XDG_CACHE_HOME=os.path.join(home, '.cache'), XDG_DATA_HOME=os.path.join(home, '.local/share'),
                DISPLAY=display, SDL_VIDEODRIVER='x11', SDL_AUDIODRIVER='dummy', LIBGL_ALWAYS_SOFTWARE='1',
                GALLIUM_DRIVER='llvmpipe', LP_NUM_THREADS='4')


def shim_env(env, shim, d):
    env = dict(env, LD_PRELOAD=shim, SWAP_LOG_OUT=os.path.join(d, 'swap.txt'), SWAP_LOG_NO_READ='1')
    env.pop('SWAP_LOG_FRAMES', None)
    return env


def click(frame, x, y):
    return ['%d move %d %d' % (frame, x, y), '%d press 1' % (frame + 10), '%d release 1' % (frame + 14)]


def road(gap):
    """The scripted road with a pause of `gap` frames at each screen. Each screen's arrival and the
    frame before its next step are marked by a shot of that name, which the game saves at exactly that
    frame of the script; what the marks are named, by screen. Coordinates are the game's 1920x1080."""
    t_next = 900 + gap                     # the new player's name is typed on the title
    map_up = 2100 + gap                    # the map has settled after its first glide
    play_click = map_up + gap
    play_up = play_click + 400
    win = play_click + 620 + gap           # the developer's win key
    diary_up = win - 620 + 1380
    lines = ['1 move 512 548', '2 press 1', '3 release 1']  # Play in the launcher
    lines += ['%d char %d' % (t_next + i, c) for i, c in enumerate((97, 99, 101, 13))]
    for f, x, y in ((100, 960, 867), (200, 710, 580), (400, 1700, 1020), (500, 780, 664)):
        lines += click(t_next + f, x, y)   # Play, the easy rules, the tutorial skipped
    lines += click(play_click, 1730, 56)   # the map's Play
    lines += ['%d keydown 87' % win, '%d keyup 87' % (win + 4)]
    lines += click(win + 290, 1140, 822)   # the level-complete pop-up's Play: on to the diary
    marks = dict(title=(None, t_next - 1), map=(map_up, play_click - 1), play=(play_up, win - 1),
                 diary=(diary_up, None))
    for screen, frames in marks.items():
        lines += ['%d shot %s-%s' % (f, screen, what) for f, what in zip(frames, ('up', 'left')) if f]
    lines.sort(key=lambda line: int(line.split()[0]))
    names = {s: tuple(('%s-%s' % (s, w)) if f else None for f, w in zip(frames, ('up', 'left')))
             for s, frames in marks.items()}
    return '\n'.join(lines) + '\n', names


def run_ours(program_dir, display, shim, tmp, n, seconds, keep):
    d, home = beside.run_folder(tmp, 'ours%d' % n)
    shots = os.path.join(d, 'shots')
    script, marks = road(int((SETTLE_S + seconds + 3) * FPS))
    open(os.path.join(d, 'road.txt'), 'w').write(script)
    env = shim_env(base_env(display, home), shim, d)
    env.update(EG_INPUT_SCRIPT=os.path.join(d, 'road.txt'), EG_STARTUP_REPORT=os.path.join(d, 'report.txt'),
               EG_SHOTS=shots)
    load = beside.load_average()
    p, _ = beside.start([os.path.join(program_dir, 'ember-glass')], d, env)

    def marked(name):
        return os.path.isfile(os.path.join(shots, name + '.png'))

    results = {}
    for screen in SCREENS:
        up, left = marks[screen]
        deadline = time.monotonic() + UP_LIMIT_S
        while time.monotonic() < deadline and p.poll() is None:
            if ('title-ms' in beside.report_values(os.path.join(d, 'report.txt'))) if up is None else marked(up):
                break
            time.sleep(0.1)
        else:
            results[screen] = dict(error='not up within %d s' % UP_LIMIT_S if p.poll() is None else 'ended')
            break
        time.sleep(SETTLE_S)
        r = measure(p, d, seconds)
        if r is None:
            results[screen] = dict(error='ended')
            break
        if left and marked(left):
            r = dict(error='its window ran into the next scripted step (%.0f frames a second)' % r.get('fps', 0))
        else:
            size = window_size(display, p.pid)
            if size is None or size[0] != SIZE:
                r = dict(error='its window is %s, not %dx%d' % (size and '%dx%d' % size[0], SIZE[0], SIZE[1]))
            r['music'] = beside.report_values(os.path.join(d, 'report.txt')).get('music', '?')
        results[screen] = r
    beside.stop(p)
    if keep and os.path.isdir(shots):
        shutil.copytree(shots, os.path.join(keep, 'round%d' % n), dirs_exist_ok=True)
    return results, load, d


def run_pattern(display, tmp, n, seconds):
    d, home = beside.run_folder(tmp, 'pattern%d' % n)
    load = beside.load_average()
    p, _ = beside.start([PATTERN], d, base_env(display, home))
    r = None
    deadline = time.monotonic() + 20
    found = None
    while time.monotonic() < deadline and p.poll() is None and not found:
        found = window_size(display, p.pid)
        time.sleep(0.2)
    if found:
        subprocess.run(['xdotool', 'windowsize', found[1], str(SIZE[0]), str(SIZE[1])],
                       env=dict(os.environ, DISPLAY=display))
        time.sleep(SETTLE_S)
        size = window_size(display, p.pid)
        if size and size[0] == SIZE:
            r = measure(p, d, seconds, frames=False)
            r = r or dict(error='ended')
        else:
            r = dict(error='its window is %s, not %dx%d' % (size and '%dx%d' % size[0], SIZE[0], SIZE[1]))
    beside.stop(p)
    return r or dict(error='no window within 20 s'), load, d


def run_supertux(binary, display, shim, tmp, n, seconds):
    d, home = beside.run_folder(tmp, 'supertux%d' % n)
    load = beside.load_average()
    p, _ = beside.start([binary, '--geometry', '%dx%d' % SIZE, '--window'], d,
                        shim_env(base_env(display, home), shim, d))
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline and p.poll() is None and last_frame(d) == 0:
        time.sleep(0.1)
    r = None
    if last_frame(d) > 0 and p.poll() is None:
        time.sleep(SUPERTUX_FADE_S)
        size = window_size(display, p.pid)
        if size and size[0] == SIZE:
            r = measure(p, d, seconds) or dict(error='ended')
        else:
            r = dict(error='its window is %s, not %dx%d' % (size and '%dx%d' % size[0], SIZE[0], SIZE[1]))
    beside.stop(p)
    return r or dict(error='no frame within 30 s'), load, d


def share_text(share, finest):
    return '%6.2f%% of a core' % share if share else '< %.2f%% of a core (no clock tick)' % finest


def line(n, name, r, load, d):
    if 'error' in r:
        print('round %d  %-19s failed: %s (load %s)' % (n, name, r['error'], load))
        out = beside.tail(os.path.join(d, 'output.txt'), 3).rstrip()
        if out:
            print('    ' + out.replace('\n', '\n    '))
        return
    extra = ', music %s' % r['music'] if 'music' in r else ''
    if 'ms' in r:
        frames = '  %5.2f ms a frame  %4.1f frames a second' % (r['ms'], r['fps'])
    else:
        frames = '  no frame swapped in the window' if r['swaps'] else ''
    print('round %d  %-19s %s%s%s  (load %s)' % (n, name, share_text(r['share'], r['finest']), frames, extra, load),
          flush=True)


def start_xvfb(tmp):
    """An X server of its own; it picks a free display and says which."""
    rfd, wfd = os.pipe()
    p = subprocess.Popen(['Xvfb', '-displayfd', str(wfd), '-screen', '0', SCREEN, '-nolisten', 'tcp'],
                         pass_fds=(wfd,), stdout=open(os.path.join(tmp, 'xvfb.txt'), 'w'), stderr=subprocess.STDOUT)
    os.close(wfd)
    number = b''
    with os.fdopen(rfd, 'rb') as f:
        while not number.endswith(b'\n'):
            c = f.read(1)
            if not c:
                break
            number += c
    if not number.strip():
        p.kill()
        p.wait()
        return None, None
    return p, ':' + number.decode().strip()


def main():
    args = sys.argv[1:]
    shots = None
    if '--shots' in args:
        i = args.index('--shots')
        if i + 1 >= len(args):
            args = []
        else:
            shots = os.path.abspath(args[i + 1])
            del args[i:i + 2]
    if not 1 <= len(args) <= 3 or not all(a.isdigit() for a in args[1:]):
        print('usage: %s <build-bin-folder> [rounds] [seconds] [--shots DIR]' % sys.argv[0])
        return 2
    bin_dir = os.path.abspath(args[0])
    rounds = int(args[1]) if len(args) > 1 else 5
    seconds = int(args[2]) if len(args) > 2 else 10
    if rounds < 1 or seconds < 1:
        print('rounds and seconds must be at least 1')
        return 2
    if not os.path.isfile(os.path.join(bin_dir, 'ember-glass')) or not os.path.isdir(
            os.path.join(bin_dir, 'DataFolder')):
        print('%s holds no ember-glass with its DataFolder; give the bin folder of a build' % bin_dir)
        return 2
    supertux = beside.find_supertux()
    missing = [what for what, ok in (('xvfb', shutil.which('Xvfb')), ('xdotool', shutil.which('xdotool')),
                                     ('sgt-puzzles', os.path.isfile(PATTERN)), ('supertux', supertux)) if not ok]
    if missing:
        print("missing Debian packages: %s (apt-get install %s)" % (', '.join(missing), ' '.join(missing)))
        return 2

    tmp = tempfile.mkdtemp(prefix='beside-idle-')
    xvfb = None
    try:
        xvfb, display = start_xvfb(tmp)
        if not xvfb:
            print('Xvfb did not start: ' + beside.tail(os.path.join(tmp, 'xvfb.txt')).strip())
            return 1
        print('display: Xvfb %s, screen %s, for all three (the offscreen driver cannot host sgt-pattern, '
              'a GTK program); windows %dx%d, Mesa software OpenGL, LP_NUM_THREADS=4, %d s windows'
              % (display, SCREEN, SIZE[0], SIZE[1], seconds), flush=True)
        shim = beside.build_shim(tmp)
        # A copy of ours beside its data, with the developer's keys that the road's win needs.
        program_dir = os.path.join(tmp, 'ember-glass')
        os.makedirs(program_dir)
        shutil.copy2(os.path.join(bin_dir, 'ember-glass'), program_dir)
        os.symlink(os.path.join(bin_dir, 'DataFolder'), os.path.join(program_dir, 'DataFolder'))
        open(os.path.join(program_dir, 'Cheats.txt'), 'w').close()

        load_before = beside.load_average()
        ours = {s: [] for s in SCREENS}
        peers = {'sgt-pattern': [], 'SuperTux menu': []}
        for n in range(1, rounds + 1):
            runs = [('ours', lambda: run_ours(program_dir, display, shim, tmp, n, seconds, shots)),
                    ('sgt-pattern', lambda: run_pattern(display, tmp, n, seconds)),
                    ('SuperTux menu', lambda: run_supertux(supertux, display, shim, tmp, n, seconds))]
            # Each round starts with the next program, so that a drift of the machine's load falls on all.
            k = (n - 1) % len(runs)
            for name, run in runs[k:] + runs[:k]:
                r, load, d = run()
                if name == 'ours':
                    for s in SCREENS:
                        if s in r:
                            line(n, 'ember-glass ' + s, r[s], load, d)
                            if 'error' not in r[s]:
                                ours[s].append(r[s])
                else:
                    line(n, name, r, load, d)
                    if 'error' not in r:
                        peers[name].append(r)
        load_after = beside.load_average()

        def med(rs, key):
            xs = [r[key] for r in rs if key in r]
            return statistics.median(xs) if xs else None

        print('medians (runs that did not fail):')
        named = [('ember-glass ' + s, ours[s]) for s in SCREENS] + list(peers.items())
        for name, rs in named:
            share, ms = med(rs, 'share'), med(rs, 'ms')
            if share is None:
                print('  %-18s  no run measured' % name)
            else:
                print('  %-18s  %s%s  (%d runs)' % (name, share_text(share, med(rs, 'finest')),
                                                   '  %5.2f ms a frame' % ms if ms is not None else '', len(rs)))
        print('peers as ratios to ours (share of a core; ms a frame):')
        for s in SCREENS:
            share, ms = med(ours[s], 'share'), med(ours[s], 'ms')
            if not share:
                print('  %-6s  no ratio: ours not measured above a clock tick' % s)
                continue
            parts = []
            for name, rs in peers.items():
                ps, pm = med(rs, 'share'), med(rs, 'ms')
                if ps is None:
                    parts.append('%s failed' % name)
                    continue
                txt = '%s %.3g×' % (name, ps / share) if ps else '%s < %.3g×' % (name, med(rs, 'finest') / share)
                if pm is not None and ms:
                    txt += '; %.3g×' % (pm / ms)
                parts.append(txt)
            print('  %-6s  %s' % (s, ',  '.join(parts)))
        print('load average (1, 5, 15 min) before %s, after %s, on %d CPUs'
              % (load_before, load_after, os.cpu_count() or 0))
        whole = all(ours[s] for s in SCREENS) and all(peers.values())
        return 0 if whole else 1
    finally:
        for p in list(beside.running):
            beside.stop(p)
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main())
