// Game-object files of any content, read into objects as an import is: cycles (the input may
// import itself by its name, "input.GameObject"), deep nesting, unknown classes and odd values,
// without a crash, a stall or a sanitizer report.
#include <cstddef>
#include <cstdint>

#include "engine/base/errors.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/scene.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eg::fuzz::QuietStdout();
    eg::RegisterSceneClasses();
    eg::SetReportSink([](eg::ReportKind, const std::string&) {});  // reports would pile up unread
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = eg::fuzz::WriteInput("input.GameObject", data, size);
    eg::ImportGameObject(path, nullptr);
    return 0;
}
