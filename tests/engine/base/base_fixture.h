/*
 * Tests built on this derive from BaseTest and move time by assigning to g_now, which the
 * installed clock source reads on every call. SetUp saves the report sink before the test can
 * replace it, and TearDown hands it back. The path cache is flushed at both ends of a test and
 * after WriteFile, so lookups do not answer from an earlier state of the disk.
 */
#pragma once
// Shared set-up of the engine base's tests: a temporary folder, a driven clock, and the base's
// state and report sink put back as they were after each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tests/support/temp_dir.h"
#include "engine/base/base_state.h"
#include "engine/base/clock.h"
#include "engine/base/errors.h"
#include "engine/base/folders.h"
#include "engine/base/paths.h"
#include "engine/base/register.h"
#include "platform/files/files.h"
#include "platform/os/system.h"
#include "core/state_records.h"

namespace basetest {

inline int g_now = 5000;

inline void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
    // The temporary stream closes at the end of its statement, so the file is complete before the
    // flush.
    eg::FlushPathCache();
}

class BaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        eg::RegisterCoreBaseClasses();
        // Built once if absent and then kept for later tests.
        if (!eg::deltaTime) eg::deltaTime = eg::TDeltaTime::Construct();
        sink_ = eg::GetReportSink();
        dir_ = std::make_unique<egtest::TempDir>("base");
        tmp_ = dir_->Str();
        g_now = 5000;
        eg::SetMillisecsSource([] { return g_now; });
        eg::FlushPathCache();
    }
    void TearDown() override {
        eg::ResetStateRecords();
        eg::SetReportSink(sink_);
        eg::SetMillisecsSource({});
        dir_.reset();
        eg::FlushPathCache();
    }
    std::string Tmp(const std::string& rel = "") const { return tmp_ + "/" + rel; }

    std::string tmp_;
    std::unique_ptr<egtest::TempDir> dir_;

private:
    eg::ReportSink sink_ = nullptr;
};

}  // namespace basetest
