// Scene and prefab files: any bytes written as a scene and as a prefab of a
// scratch asset folder, then read, built and checked as --check-assets does.
// Nothing may throw out, crash or run out of stack.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/AssetValidator.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"

using namespace platform;

namespace {
std::filesystem::path gRoot;

void Write(const std::filesystem::path& p, const uint8_t* data, size_t size) {
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetMinimumLevel(LogLevel::Error);
    gRoot = std::filesystem::temp_directory_path() / ("emberline-fuzz-scene-" + std::to_string(::getpid()));
    std::filesystem::create_directories(gRoot / "scenes");
    std::filesystem::create_directories(gRoot / "prefabs");
    // A prefab the fuzzed documents may name, itself using the fuzzed prefab.
    std::ofstream(gRoot / "prefabs/p.json") << R"({"name": "P", "children": [{"prefab": "f"}]})";
    AssetPaths::SetRootForTests(gRoot.string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Write(gRoot / "scenes/F.json", data, size);
    Write(gRoot / "prefabs/f.json", data, size);
    ValidationReport report;
    AssetValidator::ValidateScene("F", report);
    AssetValidator::ValidatePrefab("f", report);
    AssetValidator::ValidatePrefab("p", report);
    (void)report.Summary();
    FrameLoop::Instance().Reset();
    return 0;
}
