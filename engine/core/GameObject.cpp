/*
 * Keeps the object tree: who owns each object, whether it is active in the hierarchy, and which
 * components it carries. A parent or a scene holds the owning pointer, and reparenting moves that
 * pointer from one list to another. The effective active flag is cached per object and pushed down
 * the tree whenever a flag or a parent changes, with the World told of each change. Destruction
 * requests are only queued with the World.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace ho {

// The object starts with no owner, no Transform and inactive in the hierarchy; transform() must
// not be called until transform_ is set.
GameObject::GameObject(World& world, std::string name) : name(std::move(name)), world_(&world) {}

// Children are destroyed first, while this object's components still exist. All components then
// leave the World before the first of them is destroyed.
GameObject::~GameObject() {
    children_.clear();
    for (auto& c : components_) world_->UnregisterComponent(c.get());
    // The Transform goes last: other components' destructors may still read it.
    while (components_.size() > 1) components_.pop_back();
    // Popping from the back leaves index 0, so the Transform must have been the first component
    // attached.
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}

Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->scene_;
}

// The back pointer is set before the World hears of the component, because transform(), world()
// and name() all go through it. On an active object Awaken is called before AddComponent returns,
// so values the caller sets afterwards come later than that call.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    world_->RegisterComponent(raw);
    if (activeInHierarchy_) world_->Awaken(raw);
}

// Under an inactive parent only the object's own flag changes; it takes effect when the parent
// becomes active.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// Stopping when nothing changed also prunes the subtree. If a parent is switched off while its
// child already has activeSelf false, the child's effective flag is already false, and so are
// those below it.
void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Parents hear first on the way up, children first on the way down.
    if (now) {
        world_->Activate(*this);
        // The index loop reads the size again on each pass, so a child appended during the walk
        // cannot invalidate an iterator.
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(true);
    } else {
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(false);
        world_->Deactivate(*this);
    }
}

// For "Arm/Hand" the first pass matches "Arm" and leaves "Hand"; the second finds no slash, takes
// the rest and ends the loop. The first child with a matching name is followed without
// backtracking, inactive children count, and an empty path returns this object.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

// Hands the caller the sole owning pointer: it must be stored in a new list, or the object is
// destroyed when it goes out of scope.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    std::unique_ptr<GameObject> owned;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
        assert(it != siblings.end());
        // Ownership moves out before the erase, which would otherwise delete the object.
        owned = std::move(*it);
        siblings.erase(it);
        parent_ = nullptr;
    } else {
        auto& roots = scene_->roots_;
        auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == this; });
        assert(it != roots.end());
        owned = std::move(*it);
        roots.erase(it);
        scene_ = nullptr;
    }
    return owned;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // Parenting an object under itself or a descendant would make a cycle of owners cut off from
    // every scene.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) {
            Log::Warn("Cannot parent '{}' under its own descendant '{}'", name, parent->name);
            return;
        }
    // Pose and scene are read before detaching, since detaching clears the parent and scene links
    // they are found through.
    Vector3 position = transform_->position();
    Quaternion rotation = transform_->rotation();
    Vector3 scale = transform_->lossyScale();
    Scene* scene = this->scene();

    std::unique_ptr<GameObject> owned = DetachFromOwner();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        scene_ = scene;
        scene->roots_.push_back(std::move(owned));
    }
    if (keepWorldPose) {
        transform_->SetPositionAndRotation(position, rotation);
        // World scale 2 under a parent of scale 4 gives local scale 0.5. On an axis where the
        // parent's scale is 0, the world scale is used undivided.
        Vector3 parentScale = parent ? parent->transform_->lossyScale() : Vec3::one;
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        transform_->SetLocalScale(
            {safeDiv(scale.x, parentScale.x), safeDiv(scale.y, parentScale.y), safeDiv(scale.z, parentScale.z)});
    }
    transform_->Touch();
    // Runs last, so whatever is activated or deactivated already sits under its new parent.
    UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

size_t GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    for (const auto& c : components_)
        if (typeName == c->TypeName()) return c.get();
    return nullptr;
}

GameObject* GameObject::Find(std::string_view name) { return World::Current().Find(name); }

GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

// The visitor returns true even after a match, so the walk covers all active objects under each
// root.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    World::Current().ForEachRoot([&](const GameObject& root) {
        root.VisitSubtree(false, [&](const GameObject& o) {
            if (o.tag == tag) out.push_back(const_cast<GameObject*>(&o));
            return true;
        });
    });
    return out;
}

void GameObject::Destroy(GameObject* object) {
    if (object) object->world_->QueueDestroy(object);
}

// The World is reached through the owning object, so the component must already be attached; null
// is ignored.
void GameObject::Destroy(Component* component) {
    if (component) component->world().QueueDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (object) object->world_->KeepAlive(object);
}

}  // namespace ho
