#pragma once
// Collects the engine's error and warning reports while it lives, in place of whatever sink was
// installed (the console, in the runtime's tests), which it puts back afterwards.
#include <string>
#include <vector>

#include "engine/base/errors.h"

namespace egtest {

class ReportCapture {
public:
    ReportCapture() : previous_(eg::GetReportSink()) {
        Current() = this;
        eg::SetReportSink(&Sink);
    }
    ~ReportCapture() {
        Current() = nullptr;
        eg::SetReportSink(previous_);
    }
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;

    // "ERROR: " or "WARNING: " and the message, in order.
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Has(const std::string& part) const {
        for (auto& l : lines_)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    void Clear() { lines_.clear(); }

private:
    static ReportCapture*& Current() {
        static ReportCapture* current = nullptr;
        return current;
    }
    static void Sink(eg::ReportKind kind, const std::string& message) {
        if (Current())
            Current()->lines_.push_back((kind == eg::ReportKind::Error ? "ERROR: " : "WARNING: ") + message);
    }

    eg::ReportSink previous_;
    std::vector<std::string> lines_;
};

}  // namespace egtest
