#pragma once
// The process's resident memory, and whether AddressSanitizer's allocator stands in for the heap
// (EG_ASAN), for the tests that measure memory.
#include <unistd.h>

#include <cstdio>

#include "platform/memory/memory.h"  // EG_ASAN

namespace egtest {

// In MB, 0 when unknown.
inline double ResidentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

}  // namespace egtest
