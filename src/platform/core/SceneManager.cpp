/*
 * Swaps the active scene for a new one, either at once or through a request that waits in
 * pending_. A request runs prepare on a worker; ProcessPendingLoad joins it and passes the result
 * to Replace, the same step LoadSceneNow uses. Replace builds the new scene beside the old one, so
 * a failed build leaves the active scene in place. Only after that are the systems told, the old
 * objects torn down and the new ones activated.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {

SceneManager& SceneManager::Instance() {
    static SceneManager instance;
    return instance;
}

SceneManager::SceneManager() : active_(std::make_unique<Scene>("Untitled")), kept_(std::make_unique<Scene>("Kept")) {}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    if (!source_.prepare) {
        // The load comes back already finished, so a caller polling isDone does not wait forever.
        load->isDone = load->failed = true;
        load->error = "no scene source";
        return load;
    }
    if (pending_) {
        // A second request replaces the first, as the last button pressed wins.
        pending_->load->isDone = pending_->load->failed = true;
        pending_->load->error = "superseded by a load of " + name;
    }
    auto p = std::make_unique<Pending>();
    p->load = load;
    // The worker gets its own copy, so a later SetSource cannot change the function under it.
    auto prepare = source_.prepare;
    p->future = std::async(std::launch::async, [prepare, name]() -> std::shared_ptr<const void> {
        std::string error;
        auto doc = prepare(name, error);
        // Throwing stores the error text in the future; get() rethrows it in ProcessPendingLoad.
        if (!doc) throw std::runtime_error(error.empty() ? "cannot load scene " + name : error);
        return doc;
    });
    // Dropping a superseded request here waits for its worker, because a future from std::async
    // joins when it is destroyed.
    pending_ = std::move(p);
    load->progress = 0.1f;
    return load;
}

bool SceneManager::LoadSceneNow(const std::string& name, std::string* errorOut) {
    std::string error;
    std::shared_ptr<const void> prepared;
    if (source_.prepare)
        prepared = source_.prepare(name, error);
    else
        error = "no scene source";
    if (prepared && Replace(name, prepared, error)) return true;
    Log::Error("scene '" + name + "' could not be loaded: " + error);
    if (errorOut) *errorOut = error;
    return false;
}

Scene* SceneManager::ReplaceWithEmpty(const std::string& name) {
    for (EngineSystem* s : FrameLoop::Instance().Systems()) s->OnSceneUnloading(*active_);
    TearDown(*active_);
    active_ = std::make_unique<Scene>(name);
    for (EngineSystem* s : FrameLoop::Instance().Systems()) s->OnSceneLoaded(*active_);
    return active_.get();
}

void SceneManager::ProcessPendingLoad() {
    if (!pending_) return;
    if (pending_->load->isDone) {  // superseded
        pending_.reset();
        return;
    }
    // The file is read on the worker while the frame of the request runs; at
    // the end of the next frame the load is joined, so a headless run swaps
    // scenes on the same frame every time.
    if (pending_->framesWaited++ < 1) {
        // The first call sees a count of 0 and stops here; the second sees 1 and goes on to join.
        pending_->load->progress = 0.5f;
        return;
    }
    // pending_ is empty before Replace runs game code, so an Awake that asks for another load
    // starts a fresh request.
    std::unique_ptr<Pending> p = std::move(pending_);
    std::shared_ptr<const void> prepared;
    std::string error;
    try {
        // Blocks if the worker is still reading.
        prepared = p->future.get();
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (prepared && Replace(p->load->name, prepared, error)) {
        p->load->progress = 1;
        p->load->isDone = true;
        return;
    }
    Log::Error("scene '" + p->load->name + "' could not be loaded: " + error);
    p->load->isDone = p->load->failed = true;
    p->load->error = error;
}

bool SceneManager::Replace(const std::string& name, const std::shared_ptr<const void>& prepared, std::string& error) {
    auto next = std::make_unique<Scene>(name);
    if (!source_.build || !source_.build(prepared, *next, error)) {
        // The half-built scene never ran game code: free it quietly.
        return false;
    }
    for (EngineSystem* s : FrameLoop::Instance().Systems()) s->OnSceneUnloading(*active_);
    TearDown(*active_);
    active_ = std::move(next);
    for (EngineSystem* s : FrameLoop::Instance().Systems()) s->OnSceneLoaded(*active_);
    // Runs after the swap, so hooks that ask for the active scene get the new one.
    ActivateBuilt(active_->Objects());
    return true;
}

void SceneManager::ActivateBuilt(const std::vector<GameObject*>& objects) {
    // All flags drop before the first activation, so a hook that reaches another object of the set
    // no longer finds it building.
    for (GameObject* o : objects) o->building_ = false;
    // Copy: Awake may create objects, which must not shift this walk.
    std::vector<Ref<GameObject>> refs(objects.begin(), objects.end());
    // An object that no longer resolves when its turn comes, or is inactive, is skipped.
    for (auto& r : refs)
        if (GameObject* o = r.Get(); o && o->activeInHierarchy()) o->RunActivation();
}

void SceneManager::TearDown(Scene& scene) { FrameLoop::Instance().DestroySceneObjects(scene); }

void SceneManager::Shutdown() {
    if (pending_) {
        // wait() rather than get(): the result is dropped, and a stored error is not rethrown.
        if (pending_->future.valid()) pending_->future.wait();
        pending_.reset();
    }
    for (EngineSystem* s : FrameLoop::Instance().Systems()) s->OnSceneUnloading(*active_);
    TearDown(*active_);
    for (EngineSystem* s : FrameLoop::Instance().Systems()) s->OnSceneUnloading(*kept_);
    TearDown(*kept_);
    // Fresh scenes keep activeScene() and keptScene() non-null after a reset.
    active_ = std::make_unique<Scene>("Untitled");
    kept_ = std::make_unique<Scene>("Kept");
}

}  // namespace platform
