#pragma once
// The runtime: objects, scenes, clock, random generator, routines and the frame loop.
//
// One frame, in this order:
//  1. a pending scene load finishes (see SceneManager.h); Start reaches every component
//     enabled since the last frame
//  2. zero or more fixed steps of fixedDeltaTime of scaled time: FixedUpdate, then each
//     system's FixedStep (the physics step and its trigger callbacks), then the routines
//     waiting on WaitFixedStep
//  3. each system's Input (input events, UI pointer dispatch)
//  4. Update (after Start for components enabled during this frame)
//  5. routines that are due resume (see Scheduler.h)
//  6. LateUpdate
//  7. each system's Render
//  8. objects and components destroyed during the frame are removed
// At time scale 0 no fixed step runs and no game-time wait ends; Update still runs.
// An exception escaping a hook, a callback or a routine is logged with its object and
// component, and the frame goes on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/routine/Scheduler.h"

namespace ho {

class Component;
class GameObject;

// A module that joins the frame loop (physics, input, rendering, audio).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void FixedStep(float /*dt*/) {}
    virtual void Input() {}
    virtual void Render() {}
};

class World {
public:
    // The newest living World is the current one (the statics answer for it).
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* TryCurrent();

    Clock& clock() { return clock_; }
    RandomGenerator& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    Scene& activeScene() { return *activeScene_; }
    Scene& keepAliveScene() { return keepAlive_; }

    // Runs one frame; `realDeltaSeconds` is the real time since the last frame.
    void Frame(double realDeltaSeconds);

    // Scenes.
    void RegisterSceneBuilder(std::string name, SceneBuilder builder);
    bool HasSceneBuilder(std::string_view name) const;
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    bool isLoadingScene() const { return !pendingLoads_.empty(); }
    int SubscribeSceneLoaded(SceneLoadedHandler handler);
    void UnsubscribeSceneLoaded(int id);

    // Objects.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject* Find(std::string_view name) const;
    // Roots of the active scene, then of the kept-alive objects.
    template <class F>
    void ForEachRoot(F&& visit) const {
        for (const auto& r : activeScene_->roots_)
            visit(*r);
        for (const auto& r : keepAlive_.roots_)
            visit(*r);
    }
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    void KeepAlive(GameObject* object);

    // Systems, in the order they were added.
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get()))
                return t;
        return nullptr;
    }
    // The existing system of type T, or a new one added with `args`.
    template <class T, class... Args>
    T& GetOrAddSystem(Args&&... args) {
        if (T* t = GetSystem<T>())
            return *t;
        return AddSystem<T>(std::forward<Args>(args)...);
    }
    // Calls `visit(T&)` for every system that is (or also derives from) T.
    template <class T, class F>
    void ForEachSystem(F&& visit) const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get()))
                visit(*t);
    }

    // Application lifecycle, delivered to every component of the loaded scenes.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    void RequestQuit(int exitStatus = 0);
    bool quitRequested() const { return quitRequested_; }
    int exitStatus() const { return exitStatus_; }

    // Runs `call` and logs anything it throws against `component` and `where`.
    template <class F>
    void Guarded(Component* component, const char* where, F&& call);
    void ReportFault(const Component* component, std::string_view where, std::string_view what);
    // Number of components alive in this World.
    size_t componentCount() const { return componentCount_; }

private:
    friend class GameObject;
    friend class Component;

    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
    };

    void FinishPendingLoad();
    void UnloadScene(Scene& scene);
    void StartPending();
    void RunFixedSteps();
    template <class Hook>
    void CallEach(const char* where, uint8_t frameHook, Hook hook);
    void ProcessDestroyQueue();
    void TearDown(GameObject& object);

    void RegisterComponent(Component* component);
    void UnregisterComponent(Component* component);
    void Awaken(Component* component);
    void Enable(Component* component);
    void Disable(Component* component);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void RemoveRoot(GameObject* object);

    Clock clock_;
    RandomGenerator random_;
    Scheduler scheduler_;
    std::unique_ptr<Scene> activeScene_;
    Scene keepAlive_{"DontDestroyOnLoad"};
    std::unordered_map<std::string, SceneBuilder> builders_;
    std::vector<PendingLoad> pendingLoads_;
    std::vector<std::pair<int, SceneLoadedHandler>> sceneLoadedHandlers_;
    int nextHandlerId_ = 1;
    bool building_ = false;

    std::vector<Component*> components_;  // creation order; null where one was removed
    std::vector<uint8_t> frameHooks_;     // beside each, the hooks it overrides (0 once removed)
    size_t componentCount_ = 0;
    std::vector<Handle<Component>> startQueue_;
    std::vector<Handle<GameObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;

    bool quitRequested_ = false;
    int exitStatus_ = 0;
    World* previous_ = nullptr;
};

template <class F>
void World::Guarded(Component* component, const char* where, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        ReportFault(component, where, e.what());
    } catch (...) {
        ReportFault(component, where, "unknown exception");
    }
}

}  // namespace ho
