#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <fmt/format.h>

#include "NavFixture.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/SphereCollider.h"

namespace ho::test {
namespace {

constexpr double STEP = 0.02;  // one frame = one fixed step

struct AgentScene : NavScene {
    NavMeshAgent* agent = nullptr;

    explicit AgentScene(Vector3 start = {0, 0, -5}, bool wall = true) {
        if (wall)
            Box("Wall", {0, 1.5f, 0}, {16, 3, 1});  // x -8..8 across z = 0
        // A fenced yard: walkable inside, unreachable.
        Box("FenceW", {8, 1.5f, 12}, {0.5f, 3, 8.5f});
        // Each fence box is 8.5 long around 12, so it spans 7.75 to 16.25 and overlaps its
        // neighbours at the corners. A gap there would make the yard reachable.
        Box("FenceE", {16, 1.5f, 12}, {0.5f, 3, 8.5f});
        Box("FenceS", {12, 1.5f, 8}, {8.5f, 3, 0.5f});
        Box("FenceN", {12, 1.5f, 16}, {8.5f, 3, 0.5f});
        // The boxes must exist before the build to be cut out of the mesh. EXPECT is used because
        // a fatal ASSERT cannot return from a constructor.
        EXPECT_TRUE(Build().success);
        GameObject* o = GameObject::Create("Animal");
        o->transform().SetPosition(start);
        agent = o->AddComponent<NavMeshAgent>();
        agent->speed = 4.0f;
    }
    Vector3 at() const { return agent->transform().position(); }
    void Frame() { world.Frame(STEP); }
};

TEST(NavMeshAgent, WalksItsPathAndStopsWithinTheStoppingDistance) {
    struct Case {
        const char* what;
        Vector3 start, target;
        float stoppingDistance;
        Vector2 end;  // where it stops (x, z)
        float tolerance;
    };
    // Straight paths stop at the target less the stopping distance: 5 - 1.5 = 3.5. For the yard
    // the agent halts its radius outside the fence, at about 7.75 - 0.5 = 7.25.
    const Case cases[] = {
        {"straight", {-12, 0, -5}, {-12, 0, 5}, 0.0f, {-12, 5}, 0.01f},
        {"straight, stopping short", {-12, 0, -5}, {-12, 0, 5}, 1.5f, {-12, 3.5f}, 0.01f},
        {"around the wall", {0, 0, -5}, {0, 0, 5}, 0.0f, {0, 5}, 0.01f},
        // 2 back along the last leg, from the wall's end at about (8.5, 1).
        {"around the wall, stopping short", {0, 0, -5}, {0, 0, 5}, 2.0f, {1.81f, 4.15f}, 0.3f},
        {"a target beside the mesh's edge", {-12, 0, 10}, {-12, 0, 20.5f}, 0.0f, {-12, 19.0f}, 0.6f},
        {"into the fenced yard", {0, 0, 12}, {10, 0, 12}, 0.0f, {7.25f, 12}, 0.6f},
    };
    for (const Case& c : cases) {
        AgentScene s(c.start);
        s.agent->stoppingDistance = c.stoppingDistance;
        ASSERT_TRUE(s.agent->SetDestination(c.target)) << c.what;
        EXPECT_TRUE(s.agent->pathPending()) << c.what;
        s.Frame();
        EXPECT_FALSE(s.agent->pathPending()) << c.what;
        // Taken after the frame that finds the path, so that the comparisons in the loop start
        // from a real distance.
        float previous = s.agent->remainingDistance();
        int frames = 0;
        // The limit keeps an agent that never arrives from hanging the test. It allows 80 units of
        // walking, far more than these paths need.
        while (s.agent->hasPath() && frames < 1000) {
            Vector3 before = s.at();
            s.Frame();
            ++frames;
            float left = s.agent->remainingDistance();
            Vector3 p = s.at();
            // Each frame a full step closer, except the last one.
            if (s.agent->hasPath()) {
                EXPECT_NEAR(left, previous - 4.0f * float(STEP), 0.02f) << c.what << " frame " << frames;
            }
            EXPECT_LT(left, previous) << c.what;
            EXPECT_NEAR(p.y, 0.0f, 0.2f) << c.what << ": on the ground";
            EXPECT_FALSE(p.x > -8 && p.x < 8 && p.z > -0.5f && p.z < 0.5f) << c.what << ": inside the wall";
            EXPECT_FALSE(p.x > 7.75f && p.x < 16.25f && p.z > 7.75f && p.z < 16.25f)
                << c.what << ": inside the yard";
            Vector3 moved = p - before;
            // A frame with almost no movement has no direction, and normalizing a zero vector
            // would give NaN. Height is left out of the facing check because the agent turns only
            // on the level.
            if (glm::length(moved) > 1e-3f) {
                Vector3 forward = s.agent->transform().forward();
                EXPECT_GT(glm::dot(forward, glm::normalize(Vector3(moved.x, 0, moved.z))), 0.999f) << c.what;
                EXPECT_NEAR(glm::length(s.agent->velocity()), glm::length(moved) / float(STEP), 1e-3f)
                    << c.what;
            }
            previous = left;
        }
        EXPECT_LT(frames, 1000) << c.what << ": arrived";
        EXPECT_NEAR(s.at().x, c.end.x, c.tolerance) << c.what;
        EXPECT_NEAR(s.at().z, c.end.y, c.tolerance) << c.what;
        // This also holds for the yard, whose target is never reached: the distance is counted to
        // the end of the partial path, not to the target.
        EXPECT_LE(s.agent->remainingDistance(), c.stoppingDistance + 1e-3f) << c.what;
        // Standing still afterwards.
        s.Frame();
        EXPECT_EQ(s.agent->velocity(), Vec3::zero) << c.what;
        EXPECT_NEAR(s.agent->remainingDistance(), c.stoppingDistance, 0.3f) << c.what;
    }
}

TEST(NavMeshAgent, AnAgentMovedByHandWalksOnFromWhereItWasPut) {
    // Walking west to east along z = -5, south of the wall; put down north of it, the agent
    // must take the mesh under its new place, not the polygon its last step ended on.
    AgentScene s({-6, 0, -5});
    ASSERT_TRUE(s.agent->SetPath(NavMesh::CalculatePath(s.at(), {6, 0, -5})));
    for (int i = 0; i < 20; ++i)
        s.Frame();
    s.agent->transform().SetPosition({0, 0, 5});
    ASSERT_TRUE(s.agent->SetPath(NavMesh::CalculatePath(s.at(), {4, 0, 5})));
    for (int i = 0; i < 10; ++i) {
        s.Frame();
        EXPECT_GT(s.at().z, 4.0f) << "frame " << i << ": it stays north of the wall";
    }
    EXPECT_GT(s.at().x, 0.5f) << "and walks east";
}

TEST(NavMeshAgent, AStepThatPassesACornerTurnsThereInsteadOfCuttingTheTipItGoesRound) {
    // Three thin blades fanned out leave a sharp tip of unwalkable ground at (5.6, 0), which
    // the way between two points on either side of the blades hugs on both sides. An agent
    // just short of the tip, whose next step passes it, walks on round it; a straight step
    // across the tip would stop against it, and so would every step after.
    NavScene s;
    for (int i = 0; i < 3; ++i) {
        BoxCollider* blade = s.Box("Blade", {3.0f + 0.7f * float(i), 1.5f, 1.5f - 0.4f * float(i)},
                                   {0.2f, 3.0f, 5.0f + float(i)});
        blade->transform().SetEulerAngles({0.0f, 37.0f + 29.0f * float(i), 0.0f});
    }
    NavMeshBuildSettings settings;  // as the forest's
    settings.agentRadius = 0.4f;
    settings.agentHeight = 1.0f;
    settings.agentClimb = 0.9f;
    settings.agentSlope = 40.0f;
    settings.cellSize = 0.8f;
    ASSERT_TRUE(s.Build(settings).success);
    const Vector3 from{8.796f, 0.0f, -0.053f}, to{8.196f, 0.0f, 4.5f};
    const NavMeshPath path = NavMesh::CalculatePath(from, to);
    ASSERT_EQ(path.status, NavMeshPathStatus::PATH_COMPLETE);
    ASSERT_GE(path.corners.size(), 3u);
    const Vector3 tip = path.corners[1];
    ASSERT_NEAR(glm::distance(Vector2(tip.x, tip.z), Vector2(5.6f, 0.0f)), 0.0f, 0.01f)
        << "the path turns at the tip";
    for (float shortOfTheTip : {0.005f, 0.01f, 0.02f, 0.05f}) {
        NavMeshAgent* agent = GameObject::Create("Walker")->AddComponent<NavMeshAgent>();
        agent->speed = 6.0f;
        agent->transform().SetPosition(tip + glm::normalize(from - tip) * shortOfTheTip);
        ASSERT_TRUE(agent->SetPath(path));
        for (int i = 0; i < 300 && agent->hasPath(); ++i)
            s.world.Frame(1.0 / 60.0);
        EXPECT_FALSE(agent->hasPath()) << shortOfTheTip << " short of the tip";
        EXPECT_LT(glm::distance(agent->transform().position(), path.corners.back()), 0.01f)
            << shortOfTheTip << " short of the tip";
        GameObject::Destroy(&agent->gameObject());
    }
}

// Reads the agent during Update, before the agent's own Update runs.
class Watcher : public Component {
    HO_COMPONENT(Watcher)
public:
    std::function<void()> onUpdate;
    // An empty std::function throws when called, so onUpdate must be set before the first frame
    // runs.
    void Update() override { onUpdate(); }
};

TEST(NavMeshAgent, ARequestIsPendingUntilTheNextFrameWhoeverAsksFirst) {
    AgentScene s;
    // Components update in creation order: the watcher reads a second agent before it moves.
    Watcher* watcher = GameObject::Create("Watcher")->AddComponent<Watcher>();
    GameObject* o = GameObject::Create("Second");
    o->transform().SetPosition({-12, 0, -5});
    NavMeshAgent* agent = o->AddComponent<NavMeshAgent>();
    agent->speed = 4.0f;
    std::vector<std::string> seen;
    // The lambda holds references to locals of the test, so frames may run only while those are
    // alive.
    watcher->onUpdate = [&] {
        seen.push_back(fmt::format("pending={} hasPath={} left={:.2f}", agent->pathPending(),
                                   agent->hasPath(), agent->remainingDistance()));
    };
    s.Frame();
    EXPECT_EQ(seen, std::vector<std::string>{"pending=false hasPath=false left=inf"}) << "no destination yet";
    seen.clear();

    ASSERT_TRUE(agent->SetDestination({-12, 0, 5}));
    EXPECT_TRUE(agent->pathPending());
    EXPECT_FALSE(agent->hasPath());
    s.Frame();
    s.Frame();
    // The watcher already sees the path in the first frame, before the agent has moved, so paths
    // are found ahead of component updates. One frame later 10.00 has become 10 - 0.08 = 9.92.
    EXPECT_EQ(seen, (std::vector<std::string>{"pending=false hasPath=true left=10.00",
                                              "pending=false hasPath=true left=9.92"}));
}

TEST(NavMeshAgent, RefusesRequestsItCannotServe) {
    AgentScene s;
    EXPECT_FALSE(s.agent->SetDestination({NAN, 0, 0}));
    EXPECT_FALSE(s.agent->pathPending());
    s.agent->SetEnabled(false);
    EXPECT_FALSE(s.agent->SetDestination({0, 0, 5}));
    // The path itself is a good one around the wall, so the refusal comes from the disabled agent
    // alone.
    EXPECT_FALSE(s.agent->SetPath(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5})));
    s.agent->SetEnabled(true);

    // A target far from the mesh is accepted, then leaves the agent without a path.
    ASSERT_TRUE(s.agent->SetDestination({0, 0, 60}));
    s.Frame();
    EXPECT_FALSE(s.agent->hasPath());
    // A failed request must not read as nearly arrived, so the distance stays large.
    EXPECT_GT(s.agent->remainingDistance(), 60.0f);

    AgentScene bare;
    // The agent already exists when the mesh goes away, so the request has to check for a mesh at
    // the time of the call.
    bare.world.GetOrAddSystem<NavigationWorld>(bare.world).Forget(bare.world.activeScene().name());
    EXPECT_FALSE(bare.agent->SetDestination({0, 0, 5})) << "no mesh";
}

TEST(NavMeshAgent, SetPathFollowsAtOnceAndResetPathStops) {
    AgentScene s({-12, 0, -5});
    NavMeshPath path = NavMesh::CalculatePath(s.at(), {-12, 0, 5});
    ASSERT_TRUE(s.agent->SetDestination({0, 0, 5}));
    ASSERT_TRUE(s.agent->SetPath(path));
    EXPECT_FALSE(s.agent->pathPending()) << "the set path replaces the request";
    EXPECT_TRUE(s.agent->hasPath());
    EXPECT_NEAR(s.agent->remainingDistance(), 10.0f, 0.01f);
    s.Frame();
    s.Frame();
    // Two steps straight along z give -5 + 0.16. The replaced request leads diagonally towards the
    // wall's end and would have gained less z.
    EXPECT_NEAR(s.at().z, -5.0f + 2 * 4.0f * float(STEP), 1e-3f) << "on the set path, not the request";

    s.agent->ResetPath();
    Vector3 stopped = s.at();
    s.Frame();
    EXPECT_FALSE(s.agent->hasPath());
    EXPECT_EQ(s.at(), stopped);
    // After a reset the distance is 0, unlike the infinity of an agent that has had no destination
    // yet.
    EXPECT_EQ(s.agent->remainingDistance(), 0.0f);

    EXPECT_FALSE(s.agent->SetPath(NavMeshPath{}));
    EXPECT_FALSE(s.agent->hasPath());
}

TEST(NavMeshAgent, DisablingStopsItWhereItStands) {
    AgentScene s({-12, 0, -5});
    ASSERT_TRUE(s.agent->SetDestination({-12, 0, 5}));
    for (int i = 0; i < 10; ++i)
        s.Frame();
    Vector3 stopped = s.at();
    // Ten frames of 0.08 bring it from -5 to about -4.2, which shows that it was really walking
    // before being disabled.
    EXPECT_GT(stopped.z, -4.5f);
    s.agent->SetEnabled(false);
    for (int i = 0; i < 10; ++i)
        s.Frame();
    EXPECT_EQ(s.at(), stopped);
    EXPECT_EQ(s.agent->velocity(), Vec3::zero);
    EXPECT_FALSE(s.agent->hasPath());
    s.agent->SetEnabled(true);
    s.Frame();
    EXPECT_EQ(s.at(), stopped) << "no path to resume";
}

class EnterCounter : public Component {
    HO_COMPONENT(EnterCounter)
public:
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

TEST(NavMeshAgent, IsAMovingBodyForTriggers) {
    AgentScene s({-12, 0, -5});
    // Added after the build, so the zone has no part in the mesh, and the agent walks straight
    // through it from z = -1 to 1.
    BoxCollider* zone = s.Box("Zone", {-12, 1, 0}, {2, 2, 2}, Layers::TRIGGERS, true);
    auto* counter = zone->gameObject().AddComponent<EnterCounter>();
    s.agent->gameObject().AddComponent<SphereCollider>()->SetCenter({0, 0.5f, 0});
    ASSERT_TRUE(s.agent->SetDestination({-12, 0, 5}));
    // 150 frames cover up to 12 units, enough to finish the 10-unit path and leave the zone. The
    // count must still be 1, not one per step spent inside.
    for (int i = 0; i < 150; ++i)
        s.Frame();
    EXPECT_EQ(counter->enters, 1);
}

}  // namespace
}  // namespace ho::test
