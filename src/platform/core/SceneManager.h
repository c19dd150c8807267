#pragma once
// Loads scenes by name. A load is asynchronous: the file is read and parsed
// on a worker thread, and the new scene replaces the active one at the end of
// the frame after the one that asked for it (the same frame every run, so
// headless scripts repeat exactly). Objects kept across loads live in the
// kept scene, which is never replaced.
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameObject;
class Scene;

// Where scenes come from (the asset loader installs one).
struct SceneSource {
    // Any thread: read and parse; returns null and sets the error when the scene cannot be had.
    std::function<std::shared_ptr<const void>(const std::string& name, std::string& error)> prepare;
    // Main thread: create the objects into `scene` (building, no hooks yet).
    std::function<bool(const std::shared_ptr<const void>& prepared, Scene& scene, std::string& error)> build;
    // Names of the scenes this source knows (for listings and validation).
    std::function<std::vector<std::string>()> list;
};

struct SceneLoad {
    std::string name;
    bool isDone = false;  // replaced the active scene (or failed)
    bool failed = false;
    std::string error;
    float progress = 0;  // 0 … 1 while it loads
};

class SceneManager {
public:
    static SceneManager& Instance();

    Scene* activeScene() const { return active_.get(); }
    Scene* keptScene() const { return kept_.get(); }
    void SetSource(SceneSource source) { source_ = std::move(source); }
    const SceneSource& source() const { return source_; }

    // Starts loading `name`; the old scene stays until the new one replaces it.
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    // Loads and replaces right now (start-up and tests); false with a log line on failure.
    bool LoadSceneNow(const std::string& name, std::string* error = nullptr);
    // An empty active scene with this name (tests, tools).
    Scene* ReplaceWithEmpty(const std::string& name);
    bool IsLoading() const { return pending_ != nullptr; }

    // Frame loop: swap in a finished load (end of frame).
    void ProcessPendingLoad();
    // Runs Awake/OnEnable for objects that a loader or a copy just built.
    static void ActivateBuilt(const std::vector<GameObject*>& objects);
    // Tears down every scene (engine reset).
    void Shutdown();

private:
    SceneManager();
    struct Pending {
        std::shared_ptr<SceneLoad> load;
        std::future<std::shared_ptr<const void>> future;
        std::string error;
        int framesWaited = 0;
    };
    bool Replace(const std::string& name, const std::shared_ptr<const void>& prepared, std::string& error);
    void TearDown(Scene& scene);

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    SceneSource source_;
    std::unique_ptr<Pending> pending_;
};

}  // namespace platform
