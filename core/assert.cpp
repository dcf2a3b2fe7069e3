/*
 * Turns a broken precondition into one line of text and sends it to the registered handler, or to
 * stderr when there is no handler or the run is to abort. Handler and abort switch are
 * process-wide and read at each failure, so a change counts from the next one.
 */
#include "core/assert.h"

#include <cstdio>
#include <cstdlib>

namespace eg {

namespace {

AssertHandler g_handler = nullptr;
#if EG_ASSERTS_ABORT
bool g_abort = true;
#else
bool g_abort = false;
#endif

void Fail(const std::string& message) {
    // An aborting run writes straight to stderr: the handler's sink may buffer what the abort loses.
    if (g_abort || !g_handler) {
        std::fprintf(stderr, "%s\n", message.c_str());
        // abort() need not flush open streams, so the message is pushed out first.
        std::fflush(stderr);
    } else {
        g_handler(message);
    }
    if (g_abort) std::abort();
}

std::string Where(const char* condition, const char* file, int line) {
    return std::string("Assertion failed: ") + condition + " at " + file + ":" + std::to_string(line);
}

}  // namespace

void SetAssertHandler(AssertHandler handler) { g_handler = handler; }
AssertHandler GetAssertHandler() { return g_handler; }
void SetAssertsAbort(bool abort) { g_abort = abort; }
bool AssertsAbort() { return g_abort; }

void AssertFailed(const char* condition, const char* file, int line) { Fail(Where(condition, file, line)); }

void AssertFailed(const char* condition, const std::string& text, const char* file, int line) {
    Fail(Where(condition, file, line) + ": " + text);
}

}  // namespace eg
