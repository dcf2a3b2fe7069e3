#pragma once
// Checks of a caller's preconditions. A broken one stops the test and sanitizer builds on the spot;
// the shipped build reports it through the registered handler (the console) and goes on, so the
// code after an assertion still answers a safe value.
#include <string>

namespace eg {

using AssertHandler = void (*)(const std::string& message);

// Where the shipped form sends "Assertion failed: <cond> at <file>:<line>"; none means stderr.
void SetAssertHandler(AssertHandler handler);
AssertHandler GetAssertHandler();

// Whether a broken precondition aborts; the build decides the start value.
void SetAssertsAbort(bool abort);
bool AssertsAbort();

void AssertFailed(const char* condition, const char* file, int line);
void AssertFailed(const char* condition, const std::string& text, const char* file, int line);

}  // namespace eg

#define EG_ASSERT(cond) ((cond) ? (void)0 : ::eg::AssertFailed(#cond, __FILE__, __LINE__))
#define EG_ASSERT_MSG(cond, text) ((cond) ? (void)0 : ::eg::AssertFailed(#cond, (text), __FILE__, __LINE__))
