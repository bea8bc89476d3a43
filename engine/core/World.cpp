/*
 * Drives the runtime by advancing the clock once per frame and passing control to scene loading,
 * component hooks, systems and routines in a fixed order. Components move through flags: awoken_
 * once Awake is sent, then a place in startQueue_, then started_, which the per-frame hooks
 * require. Destruction is queued and carried out at the end of the frame, so objects queued during
 * the hooks live until then. The queues hold handles, because callbacks may free what they refer
 * to. The Time and SceneManager statics forward to the current World, so one must exist before
 * they are called.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace ho {
namespace {
World* currentWorld = nullptr;
}

// previous_ takes the old current World before the body replaces it. The destructor puts it back,
// so nested Worlds must end newest first.
World::World() : activeScene_(std::make_unique<Scene>("")), previous_(currentWorld) {
    currentWorld = this;
    keepAlive_.loaded_ = true;
    // A routine's owner is a component handle packed in 64 bits, the low half being the handle's
    // first field and the high half its second: 0x0000000200000005 unpacks to {5, 2}.
    scheduler_.SetFaultHandler([this](uint64_t owner, const std::string& message) {
        auto* component = static_cast<Component*>(
            Object::Lookup({static_cast<uint32_t>(owner), static_cast<uint32_t>(owner >> 32)}));
        ReportFault(component, "routine", message);
    });
}

World::~World() {
    // Routines may hold handles into objects: end them first, then the objects, which hear
    // OnDisable and OnDestroy as in a scene unload (so what subscribed itself somewhere
    // outside the World can unsubscribe) before any of them is freed.
    scheduler_.StopAll();
    for (Scene* scene : {activeScene_.get(), &keepAlive_})
        for (auto& root : scene->roots_)
            TearDown(*root);
    // Both scenes have been torn down by now, so no callback above met an object of the other
    // scene already freed. Systems go after the objects, and currentWorld is restored last so that
    // the statics still answer for this World during teardown.
    activeScene_->roots_.clear();
    keepAlive_.roots_.clear();
    systems_.clear();
    currentWorld = previous_;
}

World& World::Current() {
    if (!currentWorld)
        throw std::logic_error("no World exists");
    return *currentWorld;
}

World* World::TryCurrent() {
    return currentWorld;
}

// ---- the frame ---------------------------------------------------------------

void World::Frame(double realDeltaSeconds) {
    Clock& c = clock_;
    ++c.frameCount;
    // Negative time counts as 0, and so does NaN, because std::max keeps its first argument when
    // the comparison is false.
    float real = static_cast<float>(std::max(0.0, realDeltaSeconds));
    c.unscaledDeltaTime = real;
    c.unscaledTime += real;
    // The cap applies before the scale: a 1 s stall at scale 2 gives 0.333 * 2 = 0.667 s of game
    // time, while unscaledTime gains the full second. The scale is read here once, so a change
    // made in Update affects deltaTime from the next frame.
    c.deltaTime = std::min(real, c.maximumDeltaTime) * c.timeScale;
    c.time += c.deltaTime;
    scheduler_.BeginFrame(c.time, c.frameCount, c.timeScale <= 0.0f);

    // The load comes first so that the new scene's components are already queued when StartPending
    // runs, and get Start before any fixed step.
    FinishPendingLoad();
    StartPending();

    RunFixedSteps();

    // By index: a callback may add a system and grow the list.
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->Input();

    // Catches components enabled by the load's Start calls, fixed steps or Input. CallEach skips
    // whatever has not started, so without this pass they would miss this frame's Update.
    StartPending();
    CallEach("Update", Component::UPDATE, [](Component* comp) { comp->Update(); });

    scheduler_.ResumeDue();

    CallEach("LateUpdate", Component::LATE_UPDATE, [](Component* comp) { comp->LateUpdate(); });

    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->Render();

    ProcessDestroyQueue();
}

void World::RunFixedSteps() {
    Clock& c = clock_;
    // Time short of a whole step carries over: with 0.02 s steps, a 0.05 s frame runs two and
    // leaves 0.01 s, so the next 0.05 s frame runs three.
    c.fixedAccumulator += c.deltaTime;
    // The tolerance keeps 0.02 s of accumulated float time from missing its step by rounding.
    for (uint32_t steps = 0; c.fixedAccumulator >= c.fixedDeltaTime - 1e-7; ++steps) {
        // Reached only if another step is still due after the cap. At scale 100 a capped frame is
        // worth 33.3 s, or about 1666 steps: 250 run and some 28 s are dropped. fixedTime then
        // stays behind time by that amount.
        if (steps == c.maximumFixedSteps) {
            // A frame that owes more steps than that (a stalled machine, a huge time scale)
            // would only owe more the next frame, and one frame of 1e28 steps never ends: the
            // rest of its time is dropped, as physics engines do against that spiral.
            c.fixedAccumulator = 0.0;
            break;
        }
        c.fixedAccumulator -= c.fixedDeltaTime;
        c.fixedTime += c.fixedDeltaTime;
        // While this is set, Time::deltaTime() and Time::time() answer with the step's values. It
        // is cleared before AfterFixedStep, so routines resumed there read the frame's values
        // again.
        c.inFixedStep = true;
        CallEach("FixedUpdate", Component::FIXED_UPDATE, [](Component* comp) { comp->FixedUpdate(); });
        for (size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->FixedStep(c.fixedDeltaTime);
        c.inFixedStep = false;
        scheduler_.AfterFixedStep();
    }
}

template <class Hook>
void World::CallEach(const char* where, uint8_t frameHook, Hook hook) {
    // Components added during the pass wait for the next one; removed ones leave a null.
    // Most have no such hook: the list of hook bits says so without touching them.
    size_t count = components_.size();
    // Indices stay valid through the pass because removal only nulls a slot, and the list is
    // packed only in ProcessDestroyQueue. The arrays are indexed afresh on each turn since a hook
    // may add components and reallocate them.
    for (size_t i = 0; i < count; ++i) {
        if (!(frameHooks_[i] & frameHook))
            continue;
        Component* comp = components_[i];
        if (comp && comp->started_ && comp->isActiveAndEnabled())
            Guarded(comp, where, [&] { hook(comp); });
    }
}

void World::StartPending() {
    while (!startQueue_.empty()) {
        std::vector<Handle<Component>> batch;
        // Swapping leaves an empty queue for components that a Start enables. The outer loop takes
        // those in the next batch, so they start in this same call.
        batch.swap(startQueue_);
        for (const auto& h : batch) {
            Component* comp = h.get();
            // A component enabled, disabled and enabled again before its Start is queued twice,
            // and started_ rejects the second entry. One that is inactive now is dropped, and
            // Enable queues it again later because started_ is still false.
            if (!comp || comp->started_ || !comp->awoken_ || !comp->isActiveAndEnabled())
                continue;
            // Set before the call, so a Start that throws is not retried and the component goes on
            // to receive its frame hooks.
            comp->started_ = true;
            Guarded(comp, "Start", [&] { comp->Start(); });
        }
    }
}

// ---- scenes --------------------------------------------------------------------

void World::RegisterSceneBuilder(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its earlier builder.
    builders_[std::move(name)] = std::move(builder);
}

bool World::HasSceneBuilder(std::string_view name) const {
    return builders_.contains(std::string(name));
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<AsyncOperation>();
    // An unknown name fails at once instead of in the next frame, so the pending queue holds only
    // names that had a builder.
    if (!HasSceneBuilder(name)) {
        Log::Error("Scene '{}' cannot be loaded: no scene has that name", name);
        operation->failed = true;
        operation->isDone = true;
        return operation;
    }
    pendingLoads_.push_back({std::string(name), operation});
    return operation;
}

int World::SubscribeSceneLoaded(SceneLoadedHandler handler) {
    // Ids are handed out in increasing order and not reused, so unsubscribing an old id cannot
    // remove a later handler.
    int id = nextHandlerId_++;
    sceneLoadedHandlers_.emplace_back(id, std::move(handler));
    return id;
}

void World::UnsubscribeSceneLoaded(int id) {
    std::erase_if(sceneLoadedHandlers_, [id](const auto& entry) { return entry.first == id; });
}

void World::FinishPendingLoad() {
    if (pendingLoads_.empty())
        return;
    // One load finishes per frame; two requested together take two frames, and the first scene is
    // live in between. The entry leaves the queue before any callback runs, since a builder or
    // Awake may request another load and grow the vector.
    PendingLoad load = std::move(pendingLoads_.front());
    pendingLoads_.erase(pendingLoads_.begin());

    UnloadScene(*activeScene_);
    activeScene_ = std::make_unique<Scene>(load.name);
    // Awaken does nothing while this is set, so no Awake runs against a half-built hierarchy. The
    // walk below wakes the components once the builder is done.
    building_ = true;
    try {
        builders_.at(load.name)(*activeScene_);
    } catch (const std::exception& e) {
        // Objects made before the exception remain, and the scene still goes live. The operation
        // ends with isDone set and failed left false.
        Log::Error("Building scene '{}' failed: {}", load.name, e.what());
    }
    building_ = false;
    activeScene_->loaded_ = true;

    // Awake and OnEnable reach every active object of the new scene, in hierarchy order.
    // An Awake may move its root to the kept-alive scene, so walk a copy of the roots.
    std::vector<Handle<GameObject>> roots;
    for (const auto& r : activeScene_->roots_)
        roots.emplace_back(r.get());
    for (const Handle<GameObject>& handle : roots) {
        GameObject* root = handle.get();
        if (!root)
            continue;
        root->VisitSubtree(false, [&](const GameObject& o) {
            // By index, because an Awake may add components to its own object. Those already woken
            // are passed over by the awoken_ test.
            for (size_t k = 0; k < o.components_.size(); ++k)
                Awaken(o.components_[k].get());
            return true;
        });
    }
    // Set after the Awake calls and before the handlers, so a handler that checks the operation
    // sees it finished.
    load.operation->progress = 1.0f;
    load.operation->isDone = true;

    auto handlers = sceneLoadedHandlers_;  // a handler may subscribe or unsubscribe others
    // The copy also means that a handler unsubscribed during this loop is still called this once.
    for (auto& [id, handler] : handlers) {
        try {
            handler(*activeScene_, LoadSceneMode::Single);
        } catch (const std::exception& e) {
            Log::Error("Scene-loaded handler failed for '{}': {}", load.name, e.what());
        }
    }
}

void World::UnloadScene(Scene& scene) {
    for (auto& root : scene.roots_)
        TearDown(*root);
    // Teardown callbacks may have moved objects to the kept-alive scene: release what is left.
    auto roots = std::move(scene.roots_);
    roots.clear();
    scene.loaded_ = false;
}

// ---- objects and components ------------------------------------------------------

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
    GameObject* raw = object.get();
    raw->transform_ = raw->AddComponent<Transform>();
    // The scene is recorded here for roots only; for a child, KeepAlive climbs to the root to find
    // it. A child starts with its parent's active state.
    if (parent) {
        raw->parent_ = parent;
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    } else {
        raw->scene_ = activeScene_.get();
        raw->activeInHierarchy_ = true;
        activeScene_->roots_.push_back(std::move(object));
    }
    return raw;
}

GameObject* World::Find(std::string_view name) const {
    GameObject* found = nullptr;
    auto search = [&](const GameObject& root) {
        // ForEachRoot has no early exit, so the remaining roots return here after a match. An
        // object of the active scene therefore wins over a kept-alive one of the same name.
        if (found)
            return;
        root.VisitSubtree(false, [&](const GameObject& o) {
            if (o.name == name)
                found = const_cast<GameObject*>(&o);
            return found == nullptr;
        });
    };
    ForEachRoot(search);
    return found;
}

void World::RegisterComponent(Component* component) {
    // The stored index lets UnregisterComponent clear the slot without a search. components_ and
    // frameHooks_ must always change together, as one index serves both.
    component->worldIndex_ = components_.size();
    components_.push_back(component);
    frameHooks_.push_back(component->frameHooks());
    ++componentCount_;
}

void World::UnregisterComponent(Component* component) {
    assert(components_[component->worldIndex_] == component);
    // The slot is nulled, not erased: erasing would shift the index of later components and upset
    // a pass in progress.
    components_[component->worldIndex_] = nullptr;
    frameHooks_[component->worldIndex_] = 0;
    --componentCount_;
}

void World::Awaken(Component* component) {
    if (component->awoken_ || building_)
        return;
    // Set before the call so that an Awake which leads back here does not run twice. enabled_ and
    // the active state are read afterwards, because Awake may change them.
    component->awoken_ = true;
    Guarded(component, "Awake", [&] { component->Awake(); });
    if (component->enabled_ && component->gameObject_->activeInHierarchy_)
        Enable(component);
}

void World::Enable(Component* component) {
    Guarded(component, "OnEnable", [&] { component->OnEnable(); });
    if (!component->started_)
        startQueue_.push_back(component);
}

void World::Disable(Component* component) {
    Guarded(component, "OnDisable", [&] { component->OnDisable(); });
}

void World::Activate(GameObject& object) {
    // Called on each object that has just become active in the hierarchy.
    for (size_t k = 0; k < object.components_.size(); ++k) {
        Component* comp = object.components_[k].get();
        // Awaken calls Enable itself, hence the else: otherwise a first activation would send
        // OnEnable twice. Disabled components still get Awake here.
        if (!comp->awoken_)
            Awaken(comp);
        else if (comp->enabled_)
            Enable(comp);
    }
}

void World::Deactivate(GameObject& object) {
    for (size_t k = 0; k < object.components_.size(); ++k) {
        Component* comp = object.components_[k].get();
        comp->StopAllRoutines();
        if (comp->awoken_ && comp->enabled_)
            Disable(comp);
    }
}

void World::QueueDestroy(GameObject* object) {
    if (!object || object->destroyQueued_)
        return;
    // The flag lets repeated calls queue the object only once.
    object->destroyQueued_ = true;
    destroyObjects_.push_back(object);
}

void World::QueueDestroy(Component* component) {
    if (!component || component->destroyQueued_)
        return;
    if (component == component->gameObject_->transform_) {
        Log::Warn("Destroying the Transform of '{}' is not allowed; destroy the object instead",
                  component->name());
        return;
    }
    component->destroyQueued_ = true;
    destroyComponents_.push_back(component);
}

void World::TearDown(GameObject& root) {
    // Everything in the subtree hears OnDisable (if it was active) and OnDestroy (if it
    // ever woke), and its routines end, before any of it is freed.
    root.VisitSubtree(true, [&](const GameObject& o) {
        auto& object = const_cast<GameObject&>(o);
        for (size_t k = 0; k < object.components_.size(); ++k) {
            Component* comp = object.components_[k].get();
            comp->StopAllRoutines();
            if (comp->awoken_ && comp->enabled_ && object.activeInHierarchy_)
                Disable(comp);
        }
        // Cleared between the two loops, so all of this object's components have heard OnDisable
        // before the first OnDestroy. The order holds per object: one object's OnDestroy may run
        // before another's OnDisable.
        object.activeInHierarchy_ = false;
        for (size_t k = 0; k < object.components_.size(); ++k) {
            Component* comp = object.components_[k].get();
            if (comp->awoken_)
                Guarded(comp, "OnDestroy", [&] { comp->OnDestroy(); });
        }
        return true;
    });
}

void World::ProcessDestroyQueue() {
    // Destroy calls made from OnDestroy land in the queues again: repeat until empty.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (const auto& h : components) {
            Component* comp = h.get();
            if (!comp)
                continue;
            GameObject& owner = *comp->gameObject_;
            comp->StopAllRoutines();
            if (comp->awoken_ && comp->enabled_ && owner.activeInHierarchy_)
                Disable(comp);
            if (comp->awoken_)
                Guarded(comp, "OnDestroy", [&] { comp->OnDestroy(); });
            // Searched for only now, since the callbacks above may have changed the owner's list.
            auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                                   [&](const auto& p) { return p.get() == comp; });
            if (it != owner.components_.end())
                owner.components_.erase(it);
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (const auto& h : objects) {
            // Null when an earlier entry already freed the object, for instance when a parent and
            // its child were both queued and the parent came first.
            GameObject* object = h.get();
            if (!object)
                continue;
            TearDown(*object);
            if (!Handle<GameObject>(h))
                continue;  // a callback destroyed an ancestor outright
            std::unique_ptr<GameObject> owned = object->DetachFromOwner();
            owned.reset();
        }
    }
    // Drop the nulls left by removed components once they are a good share of the list.
    if (components_.size() > 64 && componentCount_ < components_.size() / 2) {
        // With 200 slots this runs once fewer than 100 components are left. No pass over the list
        // is under way at this point in the frame, so slots can move; creation order is kept and
        // each worldIndex_ is rewritten to match.
        std::vector<Component*> packed;
        std::vector<uint8_t> hooks;
        packed.reserve(componentCount_);
        hooks.reserve(componentCount_);
        for (size_t i = 0; i < components_.size(); ++i)
            if (Component* comp = components_[i]) {
                comp->worldIndex_ = packed.size();
                packed.push_back(comp);
                hooks.push_back(frameHooks_[i]);
            }
        components_.swap(packed);
        frameHooks_.swap(hooks);
    }
}

void World::KeepAlive(GameObject* object) {
    if (!object)
        return;
    // Keeping a child alive keeps its whole tree, since only roots belong to a scene's list.
    GameObject* root = object;
    while (root->parent_)
        root = root->parent_;
    if (root->scene_ == &keepAlive_)
        return;
    std::unique_ptr<GameObject> owned = root->DetachFromOwner();
    // Changed only after the detach, because RemoveRoot uses scene_ to find the list that holds
    // the object.
    root->scene_ = &keepAlive_;
    keepAlive_.roots_.push_back(std::move(owned));
}

void World::RemoveRoot(GameObject* object) {
    Scene* scene = object->scene_;
    auto& roots = scene->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == object; });
    assert(it != roots.end());
    // Gives up ownership without freeing, so the caller must already hold the pointer or take it
    // over. The object must be a root of its scene.
    it->release();
    roots.erase(it);
}

// ---- application lifecycle ----------------------------------------------------------

void World::SendApplicationPause(bool paused) {
    size_t count = components_.size();
    // Only awoken_ is tested, so disabled and inactive components hear this too if they ever woke.
    // Components added by a callback are left out.
    for (size_t i = 0; i < count; ++i)
        if (Component* comp = components_[i]; comp && comp->awoken_)
            Guarded(comp, "OnApplicationPause", [&] { comp->OnApplicationPause(paused); });
}

void World::SendApplicationQuit() {
    size_t count = components_.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* comp = components_[i]; comp && comp->awoken_)
            Guarded(comp, "OnApplicationQuit", [&] { comp->OnApplicationQuit(); });
}

void World::RequestQuit(int exitStatus) {
    // The first request decides the status: RequestQuit(3) followed by RequestQuit(0) exits with
    // 3.
    if (!quitRequested_)
        exitStatus_ = exitStatus;
    quitRequested_ = true;
}

void World::ReportFault(const Component* component, std::string_view where, std::string_view what) {
    if (component)
        Log::Error("Exception in {} of {} on '{}': {}", where, component->TypeName(), component->name(),
                   what);
    else
        Log::Error("Exception in {}: {}", where, what);
}

// ---- statics that answer for the current World ------------------------------------------

float Time::deltaTime() {
    const Clock& c = World::Current().clock();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() {
    return World::Current().clock().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return World::Current().clock().fixedDeltaTime;
}
double Time::time() {
    const Clock& c = World::Current().clock();
    return c.inFixedStep ? c.fixedTime : c.time;
}
double Time::unscaledTime() {
    return World::Current().clock().unscaledTime;
}
float Time::timeScale() {
    return World::Current().clock().timeScale;
}
void Time::SetTimeScale(float scale) {
    World::Current().clock().timeScale = ClampTimeScale(scale);
}
float Time::ClampTimeScale(float scale) {
    // Written as a negation so that NaN, which fails every comparison, also gives 0. Other
    // examples: -2 gives 0, 0.001 gives 0.01 and 500 gives 100.
    if (!(scale > 0.0f))
        return 0.0f;
    return std::clamp(scale, MIN_TIME_SCALE, MAX_TIME_SCALE);
}
uint64_t Time::frameCount() {
    return World::Current().clock().frameCount;
}

void SceneManager::RegisterBuilder(std::string name, SceneBuilder builder) {
    World::Current().RegisterSceneBuilder(std::move(name), std::move(builder));
}
bool SceneManager::HasBuilder(std::string_view name) {
    return World::Current().HasSceneBuilder(name);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return World::Current().LoadSceneAsync(name);
}
Scene& SceneManager::GetActiveScene() {
    // The reference lasts until the next load replaces the active scene, so it should not be kept
    // across frames.
    return World::Current().activeScene();
}
int SceneManager::SubscribeSceneLoaded(SceneLoadedHandler handler) {
    return World::Current().SubscribeSceneLoaded(std::move(handler));
}
void SceneManager::UnsubscribeSceneLoaded(int id) {
    World::Current().UnsubscribeSceneLoaded(id);
}

}  // namespace ho
