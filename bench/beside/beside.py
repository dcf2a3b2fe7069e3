#!/usr/bin/env python3
"""Start-up beside SuperTux: how long our build takes from launch to its title screen, and how much CPU
it burns on the way, next to how long SuperTux (Debian's supertux2, a game of the same size class on
SDL and OpenGL) takes to its main menu, on the same machine in alternating rounds.

    python3 bench/beside/beside.py build-test/bin 5      (<build-bin-folder> [rounds], default 5)

Both run headless (SDL offscreen video, dummy audio) at 960x540 with fresh home folders, under
swap_log.so, which is built here from swap_log.c and logs every swap. All times count from the launch,
read from the monotonic clock just before the process is started.
- SuperTux reports nothing of itself and fades its title in from black, so its menu is up at the first
  swap whose static strip of the ice border along the top matches the settled screen and stays so;
  the time and process CPU then come from the shim's log.
- Ours writes title-ms and cpu-ms to EG_STARTUP_REPORT, counted from its own start, so the launch to
  the shim's constructor is added to title-ms.
Each program is ended with SIGTERM once it has shown what is needed. Prints a line per run, the
medians, the ratios ours/SuperTux and the load average, which says how far to trust them.
Needs Debian's supertux package and a C compiler; only the standard library of Python.
"""
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
GEOMETRY = '960x540'
ST_LIMIT_S = 15     # SuperTux is ended by then whatever it shows
ST_SAVE_S = 8       # its frames are saved this long; its menu has long settled by then
OURS_LIMIT_S = 20   # ours is ended once the title is reported, or by then
OURS_SAVE_S = 20    # ours saves its frames too, so both carry the same shim cost per frame
SAVE_EVERY = 10

running = []        # processes to end if we are interrupted


def load_average():
    return '%.2f %.2f %.2f' % os.getloadavg()


def find_supertux():
    return shutil.which('supertux2', path=os.environ.get('PATH', '') + os.pathsep + '/usr/games')


def build_shim(tmp):
    so = os.path.join(tmp, 'swap_log.so')
    subprocess.run(['cc', '-O2', '-shared', '-fPIC', '-o', so, os.path.join(HERE, 'swap_log.c'), '-ldl'],
                   check=True)
    return so


def run_folder(tmp, name):
    """A fresh folder for one run, with an empty home and config, cache and data under it, so that
    neither program starts from what an earlier run left behind."""
    d = os.path.join(tmp, name)
    home = os.path.join(d, 'home')
    for sub in ('.config', '.cache', '.local/share'):
        os.makedirs(os.path.join(home, sub))
    os.makedirs(os.path.join(d, 'frames'))
    return d, home


def run_env(shim, d, home, save_seconds):
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, '.config'),
               XDG_CACHE_HOME=os.path.join(home, '.cache'), XDG_DATA_HOME=os.path.join(home, '.local/share'),
               SDL_VIDEODRIVER='offscreen', SDL_AUDIODRIVER='dummy',
               LD_PRELOAD=shim, SWAP_LOG_OUT=os.path.join(d, 'swap.txt'), SWAP_LOG_FRAMES=os.path.join(d, 'frames'),
               SWAP_LOG_EVERY=str(SAVE_EVERY), SWAP_LOG_SECONDS=str(save_seconds))
    env.pop('SWAP_LOG_NO_READ', None)
    return env


def start(argv, d, env):
    log = open(os.path.join(d, 'output.txt'), 'w')
    t0 = time.monotonic_ns()
    p = subprocess.Popen(argv, cwd=d, env=env, stdout=log, stderr=log)
    log.close()
    running.append(p)
    return p, t0


def stop(p):
    """SIGTERM is the orderly quit of both; a program that ignores it is killed."""
    if p.poll() is None:
        p.send_signal(signal.SIGTERM)
        try:
            p.wait(5)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()
    running.remove(p)


def read_swap_log(path):
    """The constructor's monotonic time in ns and, per frame, (ms since the constructor, CPU ms). A line
    being written as we read is skipped."""
    ctor_ns, rows = None, {}
    try:
        text = open(path).read()
    except OSError:
        return None, rows
    for line in text.splitlines():
        if line.startswith('#'):
            m = re.search(r'ctor_mono_ns=(\d+)', line)
            if m:
                ctor_ns = int(m.group(1))
            continue
        p = line.split()
        if len(p) == 8:
            rows[int(p[0])] = (float(p[1]), float(p[2]))
    return ctor_ns, rows


def read_ppm(path):
    d = open(path, 'rb').read()
    toks, i = [], 0
    while len(toks) < 4:
        while d[i:i + 1].isspace():
            i += 1
        if d[i:i + 1] == b'#':
            while d[i:i + 1] != b'\n':
                i += 1
            continue
        j = i
        while not d[j:j + 1].isspace():
            j += 1
        toks.append(d[i:j])
        i = j
    i += 1
    w, h = int(toks[1]), int(toks[2])
    return w, h, d[i:i + w * h * 3]


def top_strip(path):
    # In the 240x135 saved frame: x 20..220, y 0..8, the ice border along the top, clear of the
    # snow and of Tux walking below it.
    w, h, px = read_ppm(path)
    return b''.join(px[(y * w + 20) * 3:(y * w + 220) * 3] for y in range(0, 8))


def supertux_menu_frame(frames_dir):
    """SuperTux fades the whole title screen in from black and draws its menu items from the second
    frame on, so the menu is complete once the fade is over. The top strip only equals the settled
    screen (the last saved frame) then: the menu is up at the first frame whose strip is within a
    mean absolute difference of 0.25 of it and stays so for the next five saved frames."""
    files = sorted(f for f in os.listdir(frames_dir) if f.endswith('.ppm'))
    if not files:
        return None
    ref = top_strip(os.path.join(frames_dir, files[-1]))
    diffs = []
    for f in files[:400]:
        strip = top_strip(os.path.join(frames_dir, f))
        diffs.append((int(f[:-4]), sum(abs(a - b) for a, b in zip(strip, ref)) / len(strip)))
    for i, (frame, d) in enumerate(diffs):
        if d < 0.25 and all(n < 0.25 for _, n in diffs[i + 1:i + 6]):
            return frame
    return None


def run_supertux(binary, shim, tmp, n):
    d, home = run_folder(tmp, 'supertux%d' % n)
    load = load_average()
    p, t0 = start([binary, '--geometry', GEOMETRY, '--window'], d, run_env(shim, d, home, ST_SAVE_S))
    # Once a swap past the saving window is logged, every frame the menu is judged by is on disk.
    deadline = time.monotonic() + ST_LIMIT_S
    while time.monotonic() < deadline and p.poll() is None:
        _, rows = read_swap_log(os.path.join(d, 'swap.txt'))
        if rows and rows[max(rows)][0] >= ST_SAVE_S * 1000:
            break
        time.sleep(0.1)
    stop(p)
    ctor_ns, rows = read_swap_log(os.path.join(d, 'swap.txt'))
    r = dict(load=load)
    if ctor_ns is None or not rows:
        return r, d
    r['ctor_ms'] = (ctor_ns - t0) / 1e6
    r['first_ms'] = r['ctor_ms'] + rows[min(rows)][0]
    frame = supertux_menu_frame(os.path.join(d, 'frames'))
    if frame in rows:
        r['frame'] = frame
        r['wall_ms'] = r['ctor_ms'] + rows[frame][0]
        r['cpu_ms'] = rows[frame][1]
    return r, d


def report_values(path):
    try:
        text = open(path).read()
    except OSError:
        return {}
    # The report is rewritten whole; a line without its newline is still being written.
    if not text.endswith('\n'):
        return {}
    return dict(re.findall(r'([\w-]+)=(\S+)', text))


def run_ours(program_dir, shim, tmp, n):
    d, home = run_folder(tmp, 'ours%d' % n)
    report = os.path.join(d, 'report.txt')
    env = run_env(shim, d, home, OURS_SAVE_S)
    env['EG_STARTUP_REPORT'] = report
    load = load_average()
    p, t0 = start([os.path.join(program_dir, 'ember-glass')], d, env)
    deadline = time.monotonic() + OURS_LIMIT_S
    while time.monotonic() < deadline and p.poll() is None:
        kv = report_values(report)
        if 'title-ms' in kv and 'cpu-ms' in kv:
            break
        time.sleep(0.02)
    stop(p)
    ctor_ns, _ = read_swap_log(os.path.join(d, 'swap.txt'))
    kv = report_values(report)
    r = dict(load=load)
    if ctor_ns is not None:
        r['ctor_ms'] = (ctor_ns - t0) / 1e6
        if 'title-ms' in kv and 'cpu-ms' in kv:
            r['title_ms'] = float(kv['title-ms'])
            r['wall_ms'] = r['ctor_ms'] + r['title_ms']
            r['cpu_ms'] = float(kv['cpu-ms'])
    return r, d


def tail(path, lines=5):
    try:
        return ''.join(open(path, errors='replace').readlines()[-lines:])
    except OSError:
        return ''


def failed(name, n, r, d):
    print('round %d  %-11s  nothing to measure (load %s); its last output:' % (n, name, r['load']))
    print('    ' + tail(os.path.join(d, 'output.txt')).rstrip().replace('\n', '\n    '))


def median(rs, key):
    xs = [r[key] for r in rs if key in r]
    return statistics.median(xs) if xs else None


def main():
    if len(sys.argv) not in (2, 3) or (len(sys.argv) == 3 and not sys.argv[2].isdigit()):
        print('usage: %s <build-bin-folder> [rounds]' % sys.argv[0])
        return 2
    bin_dir = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) == 3 else 5
    if rounds < 1:
        print('rounds must be at least 1')
        return 2
    if not os.path.isfile(os.path.join(bin_dir, 'ember-glass')) or not os.path.isdir(
            os.path.join(bin_dir, 'DataFolder')):
        print('%s holds no ember-glass with its DataFolder; give the bin folder of a build' % bin_dir)
        return 2
    supertux = find_supertux()
    if not supertux:
        print("supertux2 is not installed; install Debian's supertux package (apt-get install supertux)")
        return 2

    tmp = tempfile.mkdtemp(prefix='beside-')
    try:
        shim = build_shim(tmp)
        # A copy of ours beside its data, as an installed game sits, with the logos and the launcher
        # switched off so that it goes straight to its title; its build folder is left untouched.
        program_dir = os.path.join(tmp, 'ember-glass')
        os.makedirs(program_dir)
        shutil.copy2(os.path.join(bin_dir, 'ember-glass'), program_dir)
        os.symlink(os.path.join(bin_dir, 'DataFolder'), os.path.join(program_dir, 'DataFolder'))
        for marker in ('NoLogos.txt', 'NoLauncher.txt'):
            open(os.path.join(program_dir, marker), 'w').close()

        load_before = load_average()
        sts, ours = [], []
        for n in range(1, rounds + 1):
            r, d = run_supertux(supertux, shim, tmp, n)
            if 'wall_ms' in r:
                sts.append(r)
                print('round %d  SuperTux     menu  %5.0f ms  cpu %5.0f ms  (first frame %.0f ms, menu at frame %d, '
                      'launch to shim %.0f ms, load %s)'
                      % (n, r['wall_ms'], r['cpu_ms'], r['first_ms'], r['frame'], r['ctor_ms'], r['load']), flush=True)
            else:
                failed('SuperTux', n, r, d)
            shutil.rmtree(os.path.join(d, 'frames'))  # a few tens of MB a run
            r, d = run_ours(program_dir, shim, tmp, n)
            if 'wall_ms' in r:
                ours.append(r)
                print('round %d  ember-glass  title %5.0f ms  cpu %5.0f ms  (title-ms %.0f, launch to shim %.0f ms, '
                      'load %s)' % (n, r['wall_ms'], r['cpu_ms'], r['title_ms'], r['ctor_ms'], r['load']), flush=True)
            else:
                failed('ember-glass', n, r, d)
            shutil.rmtree(os.path.join(d, 'frames'))
        load_after = load_average()

        st_wall, st_cpu = median(sts, 'wall_ms'), median(sts, 'cpu_ms')
        our_wall, our_cpu = median(ours, 'wall_ms'), median(ours, 'cpu_ms')
        print('medians of %d SuperTux and %d ember-glass runs:' % (len(sts), len(ours)))
        if st_wall is not None:
            print('  SuperTux     main menu  %5.0f ms  cpu %5.0f ms' % (st_wall, st_cpu))
        if our_wall is not None:
            print('  ember-glass  title      %5.0f ms  cpu %5.0f ms' % (our_wall, our_cpu))
        if st_wall and our_wall:
            print('  ours/SuperTux  wall %.2f  cpu %.2f' % (our_wall / st_wall, our_cpu / st_cpu))
        print('load average (1, 5, 15 min) before %s, after %s, on %d CPUs'
              % (load_before, load_after, os.cpu_count() or 0))
        return 0 if st_wall and our_wall else 1
    finally:
        for p in list(running):
            stop(p)
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main())
