#pragma once
// While it lives, broken preconditions are reported and the code goes on, as in the shipped build;
// the test build's aborting form comes back afterwards.
#include "core/assert.h"

namespace egtest {

class ShippedAsserts {
public:
    ShippedAsserts() : previous_(eg::AssertsAbort()) { eg::SetAssertsAbort(false); }
    ~ShippedAsserts() { eg::SetAssertsAbort(previous_); }
    ShippedAsserts(const ShippedAsserts&) = delete;
    ShippedAsserts& operator=(const ShippedAsserts&) = delete;

private:
    bool previous_;
};

}  // namespace egtest
