// One automation-console line against a small live scene with an in-memory
// store. Every line answers one JSON object with "ok"; nothing may crash,
// hang or throw out. Frame-stepping commands run at most a few frames here
// so that the fuzzer measures parsing and checking, not the frame loop.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Console.h"
#include "platform/assets/SceneBuilder.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SecureStore.h"

using namespace platform;

namespace {
std::unique_ptr<KeyValueStore> gStore;
std::unique_ptr<SecureStore> gSecure;

void BuildScene() {
    SceneDocument doc;
    doc.name = "Fuzz";
    doc.root = Json::parse(R"({"objects": [
        {"name": "Cam", "transform": {"position": [0, 1, -5]}, "children": [{"name": "Child"}]},
        {"name": "Other", "tag": "Respawn", "layer": 3}]})");
    BuildResult result;
    SceneBuilder::BuildScene(doc, *SceneManager::Instance().activeScene(), result);
    SceneManager::ActivateBuilt(result.built);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetMinimumLevel(LogLevel::Error);
    StoreOptions o;
    o.inMemory = true;
    gStore = KeyValueStore::Open("", o);
    gSecure = std::make_unique<SecureStore>(*gStore, "fuzz-secret");
    KeyValueStore::SetCurrent(gStore.get());
    SecureStore::SetCurrent(gSecure.get());
    app::Console::RegisterBuiltins();
    FrameLoop::Instance().Reset();
    BuildScene();
    // The scene goes before the engine's own statics, as the game's shut-down does.
    std::atexit([] { FrameLoop::Instance().Reset(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    if (line.find('\n') != std::string::npos) return -1;  // one line per command; the runner splits lines
    // Scene loads and pictures need the whole engine (systems, a window): left out here.
    if (line.find("load") != std::string::npos || line.find("screenshot") != std::string::npos) return -1;
    int frames = 0;
    app::Console console(
        [&frames] {
            if (++frames <= 3) FrameLoop::Instance().Step(1.0f / 60.0f);
        },
        1.0f / 60.0f);
    const Json answer = console.Execute(line);
    if (!answer.is_null() && (!answer.is_object() || !answer.contains("ok") || !answer["ok"].is_boolean()))
        __builtin_trap();
    (void)answer.dump(-1, ' ', false, Json::error_handler_t::replace);
    return 0;
}
