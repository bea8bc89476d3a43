/*
 * Drives small physics scenes one frame at a time and compares the trigger callbacks that were
 * heard, in order, with the expected text. The recording components of a scene append to one
 * shared journal, which is emptied before a frame and copied out after it, so a comparison covers
 * a single frame. A test places or changes objects between frames, steps, and reads who heard
 * whom. Some tests also run an action from inside a callback, to change objects while that frame's
 * events are still being delivered.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TriggerJournal.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/KinematicBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace ho::test {
namespace {

constexpr double STEP = 0.02;  // one frame = exactly one fixed step

struct Scene {
    // Members are destroyed in reverse order, so the world goes first while the journal its
    // components refer to still exists. Swapping the two would leave the recorders a dangling
    // reference.
    Journal journal;  // outlives the World, whose end the recorders note
    World world;

    // Has no body, so it counts as the static side of a pair. The box is 2 m wide, so a zone at
    // the origin spans -1 to 1 on each axis.
    GameObject* Zone(const char* name, Vector3 at, bool trigger = true) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize({2.0f, 2.0f, 2.0f});
        box->SetTrigger(trigger);
        o->AddComponent<TriggerJournal>(journal);
        return o;
    }
    // Without `moving` the ball gets no KinematicBody and stays static to the physics, even when a
    // test changes its position by hand.
    GameObject* Ball(const char* name, Vector3 at, bool trigger = false, bool moving = true) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        if (moving) o->AddComponent<KinematicBody>();
        o->AddComponent<SphereCollider>()->SetTrigger(trigger);
        o->AddComponent<TriggerJournal>(journal);
        return o;
    }
    // Clearing first also drops anything noted between frames. The return value is a copy, so a
    // test can keep it across later steps.
    Journal Step() {
        journal.clear();
        world.Frame(STEP);
        return journal;
    }
};

// The rows run in one scene, so each expectation depends on the row before it: the same position
// gives an enter, a stay or nothing according to whether the pair already overlapped.
TEST(Triggers, EnterStayExitFollowTheOverlap) {
    Scene s;
    s.Zone("Zone", {0, 0, 0});
    GameObject* ball = s.Ball("Ball", {-5, 0, 0});
    struct Case {
        Vector3 ballAt;
        Journal expected;
    };
    // At the corner the box ends at (1, 1). A ball centred at (1.4, 1.4) is 0.566 m from it and
    // one at (1.3, 1.3) is 0.424 m, so the radius must lie between the two for the exit and the
    // new enter. The last row repeats the position before it to show that an exit is told once.
    const Case cases[] = {
        {{-5, 0, 0}, {}},
        {{-1.2f, 0, 0}, {"Zone.Enter(Ball)", "Ball.Enter(Zone)"}},
        {{0, 0, 0}, {"Zone.Stay(Ball)", "Ball.Stay(Zone)"}},
        {{0, 0.5f, 0}, {"Zone.Stay(Ball)", "Ball.Stay(Zone)"}},
        // Bounding boxes still overlap at the corner, the shapes do not.
        {{1.4f, 1.4f, 0}, {"Zone.Exit(Ball)", "Ball.Exit(Zone)"}},
        {{1.3f, 1.3f, 0}, {"Zone.Enter(Ball)", "Ball.Enter(Zone)"}},
        {{5, 0, 0}, {"Zone.Exit(Ball)", "Ball.Exit(Zone)"}},
        {{5, 0, 0}, {}},
    };
    int step = 0;
    for (const Case& c : cases) {
        ball->transform().SetPosition(c.ballAt);
        EXPECT_EQ(s.Step(), c.expected) << "step " << step;
        ++step;
    }
}

// A pair is reported when at least one side is a trigger and at least one has a moving body. The
// table breaks each condition in turn, and the last two rows show that moving a transform by hand
// does not make up for a missing body.
TEST(Triggers, PairsNeedATriggerAndAMovingBody) {
    struct Case {
        const char* what;
        bool zoneTrigger;
        bool ballTrigger;
        bool ballMoves;
        bool reported;
    };
    for (const Case& c : {Case{"static trigger, moving solid", true, false, true, true},
                          Case{"static solid, moving trigger", false, true, true, true},
                          Case{"static trigger, moving trigger", true, true, true, true},
                          Case{"static solid, moving solid", false, false, true, false},
                          Case{"static trigger, static solid moved by hand", true, false, false, false},
                          Case{"two static triggers", true, true, false, false}}) {
        Scene s;
        s.Zone("Zone", {0, 0, 0}, c.zoneTrigger);
        GameObject* ball = s.Ball("Ball", {-5, 0, 0}, c.ballTrigger, c.ballMoves);
        // One step with the ball 5 m away, so the enter expected below comes from the move and not
        // from the objects' first appearance.
        s.Step();
        ball->transform().SetPosition({0, 0, 0});
        Journal expected;
        if (c.reported) expected = {"Zone.Enter(Ball)", "Ball.Enter(Zone)"};
        EXPECT_EQ(s.Step(), expected) << c.what;
    }
}

TEST(Triggers, LayersToldToIgnoreEachOtherFormNoPairs) {
    Scene s;
    GameObject* zone = s.Zone("Zone", {0, 0, 0});
    GameObject* other = s.Zone("Other", {0, 5, 0});
    GameObject* ball = s.Ball("Ball", {-5, 0, 0});
    zone->layer = 12;
    other->layer = 4;
    ball->layer = 9;
    PhysicsWorld& physics = s.world.GetOrAddSystem<PhysicsWorld>();
    // Layers 9 and 12 are the ball's and the zone's. The zone called Other, on layer 4, stays out
    // of the rule and serves as the control.
    physics.IgnoreLayerCollision(9, 12);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(12, 9)) << "both ways";
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(9, 4));
    ball->transform().SetPosition({0, 0, 0});
    EXPECT_EQ(s.Step(), Journal{});
    ball->transform().SetPosition({0, 5, 0});
    EXPECT_EQ(s.Step(), (Journal{"Other.Enter(Ball)", "Ball.Enter(Other)"})) << "other layers still meet";

    // Ignoring a pair that overlaps ends it without an exit; meeting again enters anew.
    physics.IgnoreLayerCollision(9, 4);
    EXPECT_EQ(s.Step(), Journal{});
    // Checks the pair itself was dropped, not just its callbacks: a pair still kept would give a
    // stay instead of an enter once the layers meet again.
    EXPECT_EQ(physics.overlapCount(), 0u);
    physics.IgnoreLayerCollision(9, 4, false);
    EXPECT_EQ(s.Step(), (Journal{"Other.Enter(Ball)", "Ball.Enter(Other)"}));
    // A layer changed during an overlap counts from the next step.
    ball->layer = 12;
    EXPECT_EQ(s.Step(), (Journal{"Other.Stay(Ball)", "Ball.Stay(Other)"}));
    // The ball is on layer 12 by now, so this makes the two the ignored pair 9 and 12. Unlike a
    // call to IgnoreLayerCollision during an overlap, a change of layer ends the overlap with an
    // exit.
    other->layer = 9;
    EXPECT_EQ(s.Step(), (Journal{"Other.Exit(Ball)", "Ball.Exit(Other)"}));
}

TEST(Triggers, CollidersOfOneMovingBodyNeverReportEachOther) {
    Scene s;
    GameObject* body = s.Ball("Body", {0, 0, 0});
    GameObject* reach = GameObject::Create("Reach", body);
    auto* reachBox = reach->AddComponent<BoxCollider>();
    // The child's position is not set, so this box surrounds the parent's sphere from the first
    // step on. They are a trigger and a moving body, and would be reported if they did not share
    // that body.
    reachBox->SetSize({3, 3, 3});
    reachBox->SetTrigger(true);
    reach->AddComponent<TriggerJournal>(s.journal);
    s.Zone("Item", {10, 0, 0});
    EXPECT_EQ(s.Step(), Journal{});

    // The child moves with its parent's moving body and meets a static trigger.
    body->transform().SetPosition({8, 0, 0});
    // At x = 8 the child's box spans 6.5 to 9.5 and reaches into the item, which starts at 9. The
    // parent's own sphere ends short of it, so only the child is heard.
    EXPECT_EQ(s.Step(), (Journal{"Reach.Enter(Item)", "Item.Enter(Reach)"}));
}

TEST(Triggers, TurningOffEndsOverlapsSilentlyAndTurningOnEntersAgain) {
    struct Case {
        const char* what;
        std::function<void(GameObject& ball, GameObject& zone)> off;
        std::function<void(GameObject& ball, GameObject& zone)> on;  // null: cannot come back
    };
    const Case cases[] = {
        {"ball collider disabled", [](GameObject& b, GameObject&) { b.GetComponent<SphereCollider>()->SetEnabled(false); },
         [](GameObject& b, GameObject&) { b.GetComponent<SphereCollider>()->SetEnabled(true); }},
        {"zone collider disabled", [](GameObject&, GameObject& z) { z.GetComponent<BoxCollider>()->SetEnabled(false); },
         [](GameObject&, GameObject& z) { z.GetComponent<BoxCollider>()->SetEnabled(true); }},
        {"ball deactivated", [](GameObject& b, GameObject&) { b.SetActive(false); },
         [](GameObject& b, GameObject&) { b.SetActive(true); }},
        {"ball destroyed", [](GameObject& b, GameObject&) { GameObject::Destroy(&b); }, nullptr},
    };
    // Turning a collider off and on can change which side is told first, and the cases switch
    // different sides, so the order is left out of the comparison.
    auto sorted = [](Journal j) {
        std::sort(j.begin(), j.end());
        return j;
    };
    for (const Case& c : cases) {
        Scene s;
        GameObject* zone = s.Zone("Zone", {0, 0, 0});
        GameObject* ball = s.Ball("Ball", {0, 0, 0});
        ASSERT_EQ(s.Step().size(), 2u) << c.what;
        c.off(*ball, *zone);
        // A destroyed object still takes part in the frame it was destroyed in.
        Journal first = s.Step();
        // Looks only for exits, because an object destroyed before the frame may still give a last
        // stay in it. From the step after that the journal must be empty.
        EXPECT_EQ(std::count_if(first.begin(), first.end(), [](const std::string& e) { return e.find("Exit") != e.npos; }),
                  0)
            << c.what << ": no exit";
        EXPECT_EQ(s.Step(), Journal{}) << c.what;
        if (!c.on) continue;
        c.on(*ball, *zone);
        EXPECT_EQ(sorted(s.Step()), (Journal{"Ball.Enter(Zone)", "Zone.Enter(Ball)"})) << c.what << ": a new enter";
    }
}

TEST(Triggers, CallbacksMayTurnThingsOffAndLaterEventsOfThemAreDropped) {
    Scene s;
    GameObject* zone = s.Zone("Zone", {0, 0, 0});
    GameObject* ball = s.Ball("Ball", {0, 0, 0});
    s.Ball("Other", {0.5f, 0, 0});
    // The journal writes its line before it runs the action, so the zone's own enter is recorded
    // even though the action then switches the ball off.
    zone->GetComponent<TriggerJournal>()->action = [&](const std::string& what) {
        if (what == "Enter") ball->SetActive(false);
    };
    // The zone hears the ball first, switches it off: the ball's half of that event and
    // the zone's pair with the other ball still arrive in order.
    EXPECT_EQ(s.Step(), (Journal{"Zone.Enter(Ball)", "Zone.Enter(Other)", "Other.Enter(Zone)"}));
    // Destruction waits for the end of the frame, so the other ball still hears its stay from a
    // zone already marked for it. In the next frame the pair is gone without an exit.
    zone->GetComponent<TriggerJournal>()->action = [&](const std::string&) { GameObject::Destroy(zone); };
    EXPECT_EQ(s.Step(), (Journal{"Zone.Stay(Other)", "Other.Stay(Zone)"}));
    EXPECT_EQ(s.Step(), Journal{});
    EXPECT_EQ(s.world.GetSystem<PhysicsWorld>()->overlapCount(), 0u);
}

TEST(Triggers, ReenablingInsideACallbackEntersOnTheNextStep) {
    Scene s;
    GameObject* zone = s.Zone("Zone", {0, 0, 0});
    s.Ball("Ball", {0, 0, 0});
    auto* box = zone->GetComponent<BoxCollider>();
    // Acts on a stay only, so the enter that follows in the third step does not switch the
    // collider again. Switching it off ends the pair at once, which is why the ball's half of the
    // stay is missing in the second step.
    zone->GetComponent<TriggerJournal>()->action = [&](const std::string& what) {
        if (what == "Stay") {
            box->SetEnabled(false);
            box->SetEnabled(true);
        }
    };
    EXPECT_EQ(s.Step(), (Journal{"Zone.Enter(Ball)", "Ball.Enter(Zone)"}));
    EXPECT_EQ(s.Step(), Journal{"Zone.Stay(Ball)"});
    // The zone registered again, after the ball, so the ball now comes first.
    EXPECT_EQ(s.Step(), (Journal{"Ball.Enter(Zone)", "Zone.Enter(Ball)"}));
}

class Thrower : public Component {
    HO_COMPONENT(Thrower)
public:
    // Throws on each enter, to show that the exception is caught per callback and does not cut off
    // the rest of the delivery.
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("bad callback"); }
};

TEST(Triggers, AThrowingCallbackIsLoggedAndTheOthersStillHear) {
    Scene s;
    GameObject* zone = s.Zone("Zone", {0, 0, 0});
    // Sits on the zone, whose side is told first, so the ball's line in the journal proves that
    // delivery went on after the throw.
    zone->AddComponent<Thrower>();
    s.Ball("Ball", {0, 0, 0});
    LogCapture log;
    EXPECT_EQ(s.Step(), (Journal{"Zone.Enter(Ball)", "Ball.Enter(Zone)"}));
    EXPECT_TRUE(log.Contains("bad callback"));
}

TEST(Triggers, DisabledComponentsHearTooSoTheyCanWakeThemselves) {
    Scene s;
    GameObject* zone = s.Zone("Zone", {0, 0, 0});
    // Disables the listening component, not the collider, so the overlap itself is still found.
    zone->GetComponent<TriggerJournal>()->SetEnabled(false);
    s.Ball("Ball", {0, 0, 0});
    EXPECT_EQ(s.Step(), (Journal{"Zone.Enter(Ball)", "Ball.Enter(Zone)"}));
}

TEST(Triggers, ACharacterControllerIsAMovingBody) {
    Scene s;
    s.Zone("Zone", {3, 1, 0});
    // Gets neither a collider nor a KinematicBody: the controller alone has to provide the shape
    // and count as moving.
    GameObject* walker = GameObject::Create("Walker");
    walker->transform().SetPosition({0, 1, 0});
    walker->AddComponent<CharacterController>();
    walker->AddComponent<TriggerJournal>(s.journal);
    EXPECT_EQ(s.Step(), Journal{});
    // Triggers never block the controller, but it is seen entering them.
    walker->GetComponent<CharacterController>()->Move({2.5f, 0, 0});
    // The zone begins at x = 2, so arriving at 2.5 means the walker went into it without being
    // stopped.
    EXPECT_NEAR(walker->transform().position().x, 2.5f, 1e-4f);
    // The journal is cleared as the step begins, so these enters come from the physics step and
    // not from Move itself.
    EXPECT_EQ(s.Step(), (Journal{"Zone.Enter(Walker)", "Walker.Enter(Zone)"}));
}

}  // namespace
}  // namespace ho::test
