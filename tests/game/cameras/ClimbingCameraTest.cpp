// The orbit camera over the real summer forest, booted as the game boots it, while the
// squirrel runs into a trunk and up it: the camera never enters a collider or the ground,
// and the squirrel stays on screen and does not fill it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "content/forest/ForestPlan.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"
#include "tests/game/BootedGame.h"

namespace ho::test {
namespace {

struct Approach {
    Vector3 start;
    float yaw;  // degrees, facing the trunk
};

struct ClimbingCamera : ::testing::Test {
    World world;
    ForestPlan plan = ForestPlan::Make(Season::SUMMER);

    void SetUp() override {
        world.AddSystem<InputSystem>();
        BootInto(world, "Main");
    }
    // In front of a trunk at `distance` from its bark, facing its axis.
    Approach Facing(const TreePlan& tree, Vector3 outward, float distance) const {
        Vector2 at =
            Vector2{tree.base.x, tree.base.z} + Vector2{outward.x, outward.z} * (tree.trunkRadius + distance);
        return {plan.terrain.GroundPoint(at.x, at.y) + Vector3{0.0f, 0.05f, 0.0f},
                glm::degrees(std::atan2(-outward.x, -outward.z))};
    }
    // Something solid the camera is in: a collider's shape, or the ground above it.
    std::optional<std::string> Inside(Vector3 p) const {
        for (Collider* c : Physics::OverlapBox(p, Vector3{0.02f}))
            if (!c->isTrigger() && c->gameObject().layer != Layers::ANIMALS &&
                c->gameObject().name != "Squirrel")
                return c->gameObject().name;
        if (p.y < plan.terrain.HeightAt(p.x, p.z) + 0.05f)
            return "the ground";
        return std::nullopt;
    }
    void Climb(const Approach& run) {
        GameObject* squirrel = GameObject::Find("Squirrel");
        squirrel->transform().SetPosition(run.start);
        squirrel->transform().SetEulerAngles({0.0f, run.yaw, 0.0f});
        for (int i = 0; i < 25; ++i)
            world.Frame(0.02);
        InputSystem& input = *world.GetSystem<InputSystem>();
        input.InjectKey(Key::W, true);
        const Camera& camera = *Camera::main();
        const Transform& center = *Managers::playerManager->playerMove->center;
        const float startY = run.start.y;
        float closest = 1e9f;
        for (int frame = 0; frame < 200; ++frame) {  // four seconds
            world.Frame(0.02);
            const Vector3 eye = camera.transform().position();
            const std::optional<std::string> in = Inside(eye);
            ASSERT_FALSE(in) << "frame " << frame << ": the camera is inside " << *in;
            const Vector3 s = camera.WorldToScreenPoint(center.position());
            ASSERT_GT(s.z, camera.nearClipPlane)
                << "frame " << frame << ": the squirrel is behind the camera";
            ASSERT_TRUE(s.x >= 0.0f && s.x <= float(camera.pixelWidth) && s.y >= 0.0f &&
                        s.y <= float(camera.pixelHeight))
                << "frame " << frame << ": the squirrel is off screen at (" << s.x << ", " << s.y << ")";
            closest = std::min(closest, glm::distance(eye, center.position()));
        }
        input.InjectKey(Key::W, false);
        EXPECT_GT(center.position().y, startY + 4.0f) << "the squirrel did not climb";
        EXPECT_GT(closest, 1.2f) << "the camera closed in until the squirrel filled the screen";
    }
};

TEST_F(ClimbingCamera, RunningIntoAHollowsMouthAndUpItsTrunk) {
    const HollowPlan& hollow = plan.hollows.front();
    Climb(Facing(plan.trees[static_cast<size_t>(hollow.tree)], hollow.outward, 3.0f));
}

TEST_F(ClimbingCamera, RunningUpAnOakNearTheStart) {
    const TreePlan* oak = nullptr;
    float best = 1e9f;
    for (const TreePlan& t : plan.trees) {
        const float d =
            glm::distance(Vector2{t.base.x, t.base.z}, Vector2{plan.playerStart.x, plan.playerStart.z});
        if (t.kind == TreeKind::OAK && t.hollow < 0 && d < best) {
            best = d;
            oak = &t;
        }
    }
    ASSERT_TRUE(oak);
    // From the side facing the start clearing, which is open ground.
    const Vector3 toStart =
        glm::normalize(Vector3{plan.playerStart.x - oak->base.x, 0.0f, plan.playerStart.z - oak->base.z});
    Climb(Facing(*oak, toStart, 3.0f));
}

}  // namespace
}  // namespace ho::test
