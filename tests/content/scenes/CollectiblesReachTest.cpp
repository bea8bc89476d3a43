// Every golden and ice acorn of both play scenes, in the game as it boots, can be got to by
// a squirrel running at it: on the ground from most sides, on a tree top by climbing the
// trunk from most sides, under a snow heap by running onto the heap. The giant spruce, the
// forest's landmark climb, is climbed to its top from every side.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../../game/BootedGame.h"
#include "../../game/ServiceFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/services/GamesService.h"
#include "game/services/LocalGamesService.h"
#include "game/world/GoldCorn.h"
#include "game/world/IceCornScript.h"
#include "game/world/SnowHeapScript.h"

namespace ho::test {
namespace {

constexpr int kSides = 8;
// Out in the open: one at the foot of a rock or in a nook is missed from the sides it
// hides behind; one in a nook between two boulders is missed from both boulders' sides,
// the runs over them sliding off past it.
constexpr int kSidesNeeded = 5;

struct BootedForest : ::testing::Test {
    ServiceFolder folder{"reach"};
    World world;

    void Boot(const std::string& scene) {
        GamesService::Install(
            std::make_shared<LocalGamesService>(LocalGamesServiceDefinition{folder.file()}));
        world.AddSystem<InputSystem>();
        BootInto(world, scene);
        Run(1.0);  // the sign-in answers and the acorns wake
    }
    void TearDown() override { GamesService::Uninstall(); }

    void Run(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += 0.02)
            world.Frame(0.02);
    }
    static float Ground(Vector3 p) {
        for (const RaycastHit& hit :
             Physics::RaycastAll({p.x, 200.0f, p.z}, -Vec3::up, 400.0f, Layers::Mask(Layers::GROUND)))
            return hit.point.y;
        return NAN;
    }
    // The trunk an acorn sits on the top of, if any.
    static const GameObject* TrunkUnder(Vector3 p) {
        for (const RaycastHit& hit : Physics::RaycastAll(p + Vector3{0.0f, 0.3f, 0.0f}, -Vec3::up, 1.0f))
            if (!hit.collider->isTrigger() && hit.collider->gameObject().layer == Layers::TRUNKS)
                return &hit.collider->gameObject();
        return nullptr;
    }
    // A taken acorn back in its place, to be run at from the next side. The squirrel is
    // moved off it first (to where it stood, `away`): put back round a squirrel still on it,
    // its trigger would be entered at once and the next side's run counted before it began.
    void PutBack(GameObject& corn, Vector3 away) {
        GameObject::Find("Squirrel")->transform().SetPosition(away + Vector3{0.0f, 0.05f, 0.0f});
        Run(0.1);
        if (auto* gold = corn.GetComponent<GoldCorn>())
            gold->isPiked = false;
        if (auto* ice = corn.GetComponent<IceCornScript>())
            ice->isPicked = false;
        corn.SetActive(true);
    }
    // Puts a rested, fed squirrel at `from` facing `toward` and runs at it for at most
    // `seconds`, until `reached` holds.
    bool RunAt(Vector3 from, Vector3 toward, float seconds, const std::function<bool()>& reached) {
        PlayerManager& player = *Managers::playerManager;
        player.curHealth = player.maxHealth;
        player.curHungry = player.maxHungry;
        player.curSleep = player.maxSleep;
        player.freezeStats.curFreeze = player.freezeStats.maxFreeze;
        GameObject* squirrel = GameObject::Find("Squirrel");
        InputSystem& input = *world.GetSystem<InputSystem>();
        input.InjectKey(Key::W, false);
        Run(0.1);
        Vector3 heading = toward - from;
        heading.y = 0.0f;
        squirrel->transform().SetPosition(from + Vector3{0.0f, 0.05f, 0.0f});
        squirrel->transform().SetRotation(Quat::LookRotation(glm::normalize(heading), Vec3::up));
        Run(0.3);
        input.InjectKey(Key::W, true);
        bool got = false;
        for (double t = 0.0; t < seconds && !got; t += 0.02) {
            world.Frame(0.02);
            got = reached();
        }
        input.InjectKey(Key::W, false);
        return got;
    }
    // Where a run at a trunk starts: on the ground `reach` out from its bark, on side `side`
    // of `sides`.
    Vector3 SideOf(const GameObject& trunk, int side, int sides, float reach) const {
        float a = glm::radians(360.0f * float(side) / float(sides));
        Vector3 axis = trunk.transform().position();
        Vector3 from = Vector3{axis.x, 0.0f, axis.z} + Vector3{std::sin(a), 0.0f, std::cos(a)} *
                                                           (trunk.transform().lossyScale().x * 0.5f + reach);
        from.y = Ground(from);
        return from;
    }
    // The acorns under `rootName`, named `name`.
    std::vector<GameObject*> Corns(const char* rootName, const char* name) {
        std::vector<GameObject*> corns;
        if (GameObject* root = world.activeScene().FindRoot(rootName))
            root->VisitSubtree(true, [&](const GameObject& o) {
                if (o.name == name)
                    corns.push_back(const_cast<GameObject*>(&o));
                return true;
            });
        return corns;
    }
};

struct CollectiblesReach : BootedForest, ::testing::WithParamInterface<std::string> {
    void SetUp() override { Boot(GetParam()); }
};

TEST_P(CollectiblesReach, EveryAcornIsReachedByASquirrelRunningOrClimbingToIt) {
    const bool summer = GetParam() == "Main";
    std::vector<GameObject*> corns = summer ? Corns("GoldCorns", "GoldCorn") : Corns("IceCorns", "IceCorn");
    ASSERT_EQ(corns.size(), summer ? 30u : 20u);
    for (GameObject* corn : corns) {
        const Vector3 at = corn->transform().position();
        const GameObject* trunk = TrunkUnder(at);
        // A buried acorn is reached with its heap: the squirrel digs where it stands.
        const GameObject* heap =
            corn->parent()->name == "Buried" ? corn->parent()->FindChild("SnowHeap") : nullptr;
        int reached = 0;
        std::string sides;
        for (int side = 0; side < kSides; ++side) {
            // Three units out on the ground, or a run-up of one and a half to the trunk
            // and the climb at 5 units a second.
            Vector3 target = trunk ? trunk->transform().position() : at;
            Vector3 from;
            if (trunk) {
                from = SideOf(*trunk, side, kSides, 1.5f);
            } else {
                float a = glm::radians(360.0f * float(side) / kSides);
                from = at + Vector3{std::sin(a), 0.0f, std::cos(a)} * 3.0f;
                from.y = Ground(from);
            }
            float seconds = trunk ? (at.y - from.y) / 5.0f + 2.0f : 1.5f;
            bool got = RunAt(from, target, seconds, [&] {
                if (!heap)
                    return !corn->activeSelf();
                const PlayerScript& script = *Managers::playerManager->playerScript;
                return script.snowHeap && &script.snowHeap->gameObject() == heap;
            });
            reached += got;
            sides += got ? "+" : "-";
            if (got && !heap)
                PutBack(*corn, from);
        }
        EXPECT_GE(reached, kSidesNeeded) << fmt::format(
            "{} at ({:.1f}, {:.1f}, {:.1f}){} reached from {} of {} sides: {}", corn->name, at.x, at.y, at.z,
            trunk  ? " on a tree top"
            : heap ? " under a snow heap"
                   : "",
            reached, kSides, sides);
    }
}

struct GiantSpruceClimb : BootedForest {
    void SetUp() override { Boot("Main"); }
};

// Nothing leans on the giant spruce where a climber would meet it: from whichever side the
// squirrel runs at the trunk it climbs to the acorn on top.
TEST_F(GiantSpruceClimb, ItsTopIsReachedByClimbingFromEverySide) {
    GameObject* top = nullptr;
    for (GameObject* corn : Corns("GoldCorns", "GoldCorn"))
        if (!top || corn->transform().position().y > top->transform().position().y)
            top = corn;
    ASSERT_TRUE(top);
    const Vector3 at = top->transform().position();
    const GameObject* trunk = TrunkUnder(at);
    ASSERT_TRUE(trunk) << "the highest golden acorn is on no tree top";
    ASSERT_GT(trunk->transform().lossyScale().y, 30.0f)
        << "the highest golden acorn is not on the giant spruce";
    // Closer together than a log is wide where it meets the bark.
    constexpr int kClimbSides = 24;
    std::string sides;
    for (int side = 0; side < kClimbSides; ++side) {
        Vector3 from = SideOf(*trunk, side, kClimbSides, 1.5f);
        bool got = RunAt(from, trunk->transform().position(), (at.y - from.y) / 5.0f + 2.0f,
                         [&] { return !top->activeSelf(); });
        sides += got ? "+" : "-";
        if (got)
            PutBack(*top, from);
    }
    EXPECT_EQ(sides, std::string(kClimbSides, '+')) << "the giant spruce climbed from each side in turn";
}

INSTANTIATE_TEST_SUITE_P(Seasons, CollectiblesReach, ::testing::Values("Main", "Winter"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace ho::test
