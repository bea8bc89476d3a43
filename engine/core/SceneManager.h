#pragma once
// Scene loading for the current World: builders registered by name, loads that finish
// on a later frame, and the scene-loaded notification.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ho {

class Scene;

enum class LoadSceneMode { Single };

// Progress of a load: 0 while waiting, 1 and isDone once its objects exist. `failed`
// when no builder has the name (isDone is then true as well).
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    bool failed = false;
};

using SceneBuilder = std::function<void(Scene&)>;
using SceneLoadedHandler = std::function<void(Scene&, LoadSceneMode)>;

class SceneManager {
public:
    static void RegisterBuilder(std::string name, SceneBuilder builder);
    static bool HasBuilder(std::string_view name);
    // Both finish in the next frame, before any FixedUpdate or Update of that frame:
    // the old scene's objects (all but the kept-alive ones) are destroyed, the builder
    // runs, Awake and OnEnable reach the new objects, then the scene-loaded handlers
    // in subscription order, then Start.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static void LoadScene(std::string_view name) { LoadSceneAsync(name); }
    static Scene& GetActiveScene();
    // Returns an id for Unsubscribe.
    static int SubscribeSceneLoaded(SceneLoadedHandler handler);
    static void UnsubscribeSceneLoaded(int id);
};

}  // namespace ho
