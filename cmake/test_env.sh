#!/bin/sh
# Runs a test executable the way every test runs: headless (offscreen video, silent audio), with the
# program's test switch, and with death tests starting the executable afresh (a forked child would
# lack the GL driver's threads, and the leak check at the end of the program would then take what
# only those threads reach for leaks).
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER-dummy}"
export EG_TEST=1 GTEST_DEATH_TEST_STYLE=threadsafe
# The software GL driver draws in the calling thread: the leak checker's stop-the-world pass can
# crash while it walks the driver's worker threads, and tests running side by side gain nothing
# from them.
export LP_NUM_THREADS="${LP_NUM_THREADS-0}"
exec "$@"
