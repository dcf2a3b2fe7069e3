#!/bin/sh
# Runs a test executable the way every test runs: headless (offscreen video, silent audio), with the
# program's test switch, and with death tests starting the executable afresh (a forked child would
# lack the GL driver's threads, and the leak check at the end of the program would then take what
# only those threads reach for leaks).
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER-dummy}"
export EG_TEST=1 GTEST_DEATH_TEST_STYLE=threadsafe
# The software GL driver draws in the calling thread: tests running side by side gain nothing from
# its worker threads.
export LP_NUM_THREADS="${LP_NUM_THREADS-0}"
# The sanitizers' hook on thread-local blocks of loaded libraries (the GL driver's) can take a
# block that merely lies at a certain page offset for an old glibc layout and read a length from
# before it; the leak checker's stop-the-world pass then crashes after the test has passed. Without
# the hook those blocks are not scanned for pointers, which only matters for the driver's own
# memory, already left out of the leak report.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_tls_get_addr=0"
exec "$@"
