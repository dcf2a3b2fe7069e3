#!/usr/bin/env python3
"""Particles beside LÖVE 11.4: how many 16x16 additive sparks each draws within a 16.7 ms frame at
1920x1080, the engine's bench_particles against the same scene in LÖVE's particle system
(love_particles/ here), in alternating rounds on the same machine, reported as ratios.

    python3 bench/beside/particles.py build-test/bin 5      (<build-bin-folder> [rounds], default 5)

Both run headless (SDL offscreen video, Mesa's software OpenGL) with LP_NUM_THREADS=4 unless the
environment sets it. The drawing layer tunes glibc's allocator for the software rasteriser (freed
memory kept in the process, the heap on huge pages); LÖVE gets the same settings through
GLIBC_TUNABLES, which is the comparison on equal terms. Each round also runs LÖVE with its default
allocator, and LÖVE with the equal allocator but its own default sampling of the picture (bilinear,
no mip-maps, where the engine draws its particles mip-mapped and trilinear), to show what each
difference is worth. Prints a line per round, the medians, the ratios and the load average, which
says how far to trust them.
Needs Debian's love package; only the standard library of Python.
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
LOVE_GAME = os.path.join(HERE, 'love_particles')
# What KeepFreedMemoryForSoftwareGL and HeapOnHugePages set with mallopt and madvise.
EQUAL_ALLOCATOR = ':'.join(['glibc.malloc.mmap_threshold=%d' % (32 << 20),
                            'glibc.malloc.trim_threshold=%d' % (128 << 20),
                            'glibc.malloc.top_pad=%d' % (512 << 20),
                            'glibc.malloc.hugetlb=1'])
RUN_LIMIT_S = 300


def load_average():
    return '%.2f %.2f %.2f' % os.getloadavg()


def spark_part(bin_dir):
    """The particle atlas and the spark's part of it, as the engine's particle list names it."""
    gfx = os.path.join(bin_dir, 'DataFolder', 'App', 'Gfx')
    for part in ET.parse(os.path.join(gfx, 'Particles.xml')).getroot():
        if part.get('name') == 'Spark':
            return [os.path.join(gfx, 'Particles.png')] + [part.get(k) for k in ('x', 'y', 'width', 'height')]
    sys.exit('no Spark in %s' % os.path.join(gfx, 'Particles.xml'))


def base_env():
    env = dict(os.environ, SDL_VIDEODRIVER='offscreen', SDL_AUDIODRIVER='dummy')
    env.setdefault('LP_NUM_THREADS', '4')
    env.pop('GLIBC_TUNABLES', None)
    return env


def run(argv, cwd, env, pattern):
    out = subprocess.run(argv, cwd=cwd, env=env, capture_output=True, text=True, timeout=RUN_LIMIT_S).stdout
    m = re.search(pattern, out)
    return int(m.group(1)) if m else None


def ours(bin_dir):
    return run(['./bench_particles', '--drawn'], bin_dir, base_env(), r'alive and drawn per [^:]*: (\d+)')


def love(love_bin, part, allocator, sampling):
    env = base_env()
    if allocator == 'equal':
        env['GLIBC_TUNABLES'] = EQUAL_ALLOCATOR
    argv = [love_bin, LOVE_GAME] + part + (['plain'] if sampling == 'plain' else [])
    return run(argv, HERE, env, r'sparks (\d+)')


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    bin_dir = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    love_bin = shutil.which('love')
    if not love_bin:
        sys.exit('needs LÖVE 11.4 (Debian package love)')
    part = spark_part(bin_dir)
    kinds = [('ours', lambda: ours(bin_dir)),
             ('LÖVE, equal allocator', lambda: love(love_bin, part, 'equal', 'same')),
             ('LÖVE, default allocator', lambda: love(love_bin, part, 'default', 'same')),
             ('LÖVE, equal allocator, its default sampling', lambda: love(love_bin, part, 'equal', 'plain'))]
    found = {name: [] for name, _ in kinds}
    print('LP_NUM_THREADS=%s, load average %s' % (base_env()['LP_NUM_THREADS'], load_average()))
    for r in range(rounds):
        row = []
        # The order turns each round, so that no kind always runs first after the same other.
        for name, measure in kinds[r % len(kinds):] + kinds[:r % len(kinds)]:
            n = measure()
            if n is not None:
                found[name].append(n)
            row.append('%s %s' % (name, n if n is not None else 'failed'))
        print('round %d: %s' % (r + 1, '; '.join(row)))
        sys.stdout.flush()
    medians = {name: statistics.median(v) for name, v in found.items() if v}
    print('sparks per 16.7 ms frame, medians:')
    for name, _ in kinds:
        print('  %-45s %s' % (name, '%.0f' % medians[name] if name in medians else 'none'))
    if 'ours' in medians:
        for name, _ in kinds[1:]:
            if medians.get(name):
                print('ours / %-40s %.2fx' % (name, medians['ours'] / medians[name]))
    print('load average %s' % load_average())


if __name__ == '__main__':
    main()
