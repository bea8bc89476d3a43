/*
 * Covers the lifetime and activation rules of objects and components: when handles stop seeing a
 * destroyed target, which lookups skip inactive objects, and which hooks activation sets off.
 * Destruction and Start wait for World::Frame, whereas Awake, OnEnable and OnDisable follow
 * directly from adding or switching a component. Most checks therefore look at state or a journal
 * both before and after a frame.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace ho::test {
namespace {

// The id tells markers apart in lookup results; its default lets tests that do not care add one
// without arguments.
class Marker : public Component {
    HO_COMPONENT(Marker)
public:
    explicit Marker(int id = 0) : id(id) {}
    int id;
};

// Destroying the object must clear handles to its components too, which is why a marker handle is
// held beside the object's own.
TEST(Handles, TestFalseOnceTheTargetIsDestroyedAtTheEndOfTheFrame) {
    World world;
    GameObject* o = GameObject::Create("o");
    Handle<GameObject> object = o;
    Handle<Marker> marker = o->AddComponent<Marker>();
    GameObject::Destroy(o);
    EXPECT_TRUE(object) << "Destroy is deferred";
    world.Frame(0.02);
    EXPECT_FALSE(object);
    EXPECT_FALSE(marker);
    // A new object may reuse the slot; the old handle must not see it.
    GameObject* reuse = GameObject::Create("reuse");
    EXPECT_FALSE(object);
    EXPECT_NE(object.get(), reuse);
}

// Destroy also accepts a component, and then the object and its Transform stay in place.
TEST(Handles, DestroyingAComponentLeavesItsObject) {
    World world;
    GameObject* o = GameObject::Create("o");
    Handle<Marker> marker = o->AddComponent<Marker>();
    GameObject::Destroy(marker.get());
    world.Frame(0.02);
    EXPECT_FALSE(marker);
    EXPECT_EQ(o->GetComponent<Marker>(), nullptr);
    EXPECT_NE(o->GetComponent<Transform>(), nullptr);
}

// The World must stay the first member. Members are initialized in declaration order, and the
// objects below are created by their initializers, which need a world to exist.
struct Tree {
    // root
    //   a (Marker 1)
    //     a1 (Marker 2, inactive)
    //   b (Marker 3, tag "AI")
    World world;
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* a1 = GameObject::Create("a1", a);
    GameObject* b = GameObject::Create("b", root);
    Tree() {
        a->AddComponent<Marker>(1);
        a1->AddComponent<Marker>(2);
        b->AddComponent<Marker>(3);
        b->tag = "AI";
        a1->SetActive(false);
    }
};

TEST(Lookups, ByNameTagAndTypeInHierarchyOrder) {
    Tree t;
    EXPECT_EQ(GameObject::Find("b"), t.b);
    EXPECT_EQ(GameObject::Find("a1"), nullptr) << "inactive objects are not found by name";
    EXPECT_EQ(GameObject::FindWithTag("AI"), t.b);
    EXPECT_EQ(t.root->FindChild("a/a1"), t.a1) << "child paths see inactive objects";

    auto ids = [](const std::vector<Marker*>& v) {
        std::vector<int> out;
        for (auto* m : v) out.push_back(m->id);
        return out;
    };
    // Results go depth first, so a1 (2) comes before b (3) when inactive objects are included.
    // Without the flag a1 is left out, giving {1, 3}.
    EXPECT_EQ(ids(t.root->GetComponentsInChildren<Marker>()), (std::vector<int>{1, 3}));
    EXPECT_EQ(ids(t.root->GetComponentsInChildren<Marker>(true)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(t.root->GetComponentInChildren<Marker>()->id, 1);
    EXPECT_EQ(t.a1->GetComponentInChildren<Marker>(), nullptr) << "an inactive object hides itself too";
}

TEST(Activation, PropagatesToChildrenAndStopsRoutines) {
    Journal journal;  // outlives the World, whose end the recorders note
    World world;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    auto* rec = child->AddComponent<Recorder>(journal);
    int ticks = 0;
    // The counter is a parameter and not a capture, so the coroutine frame holds the reference
    // itself and does not depend on the lambda object staying alive. The counter must still
    // outlive the routine.
    auto loop = [](int& n) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++n;
        }
    };
    rec->StartRoutine(loop(ticks));
    world.Frame(0.02);
    world.Frame(0.02);
    EXPECT_EQ(ticks, 2) << "started between frames, it resumes in each of the next two";

    journal.clear();
    // Switching off the parent changes the child's activeInHierarchy but leaves its own activeSelf
    // true, and that is what brings it back when the parent returns.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(journal, (Journal{"child.OnDisable"}));
    world.Frame(0.02);
    parent->SetActive(true);
    world.Frame(0.02);
    EXPECT_EQ(ticks, 2) << "deactivation ended the routine for good";
    // There is no second "child.Start": it ran before the journal was cleared and is not repeated
    // on reactivation. Nothing was noted in the frame spent inactive either.
    EXPECT_EQ(journal, (Journal{"child.OnDisable", "child.OnEnable", "child.FixedUpdate", "child.Update",
                                "child.LateUpdate"}));
}

// Under an inactive parent even Awake is held back, unlike the usual case where it runs at
// AddComponent. Only the first three entries are compared, since the frame's other hooks follow
// them.
TEST(Activation, AnObjectCreatedInactiveWakesWhenFirstActivated) {
    Journal journal;  // outlives the World, whose end the recorders note
    World world;
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<Recorder>(journal);
    world.Frame(0.02);
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    world.Frame(0.02);
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(Journal(journal.begin(), journal.begin() + 3), (Journal{"child.Awake", "child.OnEnable", "child.Start"}));
}

// Awake and OnEnable have already run when the component is disabled, so the journal shows both
// plus OnDisable. Start waits for the first frame in which the component is enabled.
TEST(Activation, DisabledComponentsGetNoUpdateAndStartWaitsForEnable) {
    Journal journal;  // outlives the World, whose end the recorders note
    World world;
    auto* rec = GameObject::Create("o")->AddComponent<Recorder>(journal);
    rec->SetEnabled(false);
    world.Frame(0.02);
    EXPECT_EQ(journal, (Journal{"o.Awake", "o.OnEnable", "o.OnDisable"}));
    journal.clear();
    rec->SetEnabled(true);
    world.Frame(0.02);
    EXPECT_EQ(journal, (Journal{"o.OnEnable", "o.Start", "o.FixedUpdate", "o.Update", "o.LateUpdate"}));
}

}  // namespace
}  // namespace ho::test
