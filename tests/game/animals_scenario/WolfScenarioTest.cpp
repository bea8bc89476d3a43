// A fight with a wolf in the real summer forest, booted as the game boots it (start scene,
// menu, "Main"): the squirrel walks up to an aggressive wolf, is chased and bitten, bites
// back until the wolf dies and gains its experience, and the wolf comes back later at one
// of its way points.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "content/forest/ForestPlan.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "game/animals/AIScript.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowManager.h"
#include "tests/game/BootedGame.h"

namespace ho::test {
namespace {

using AIState = AIScript::AIState;

struct WolfScenario : ::testing::Test {
    static constexpr double FRAME = 0.02;
    World world;
    ForestPlan plan = ForestPlan::Make(Season::SUMMER);
    Handle<AIScript> wolf;

    void SetUp() override {
        world.AddSystem<InputSystem>();
        BootInto(world, "Main");
        // One wolf, alone: the rest of the forest stays out of the way.
        for (AIScript* animal : GameObject::Find("Animals")->GetComponentsInChildren<AIScript>(true)) {
            if (!wolf && animal->AIid == AIid::WOLF && animal->aggressive)
                wolf = animal;
            else
                animal->spawnRadius = 0.0f;
        }
        ASSERT_TRUE(wolf);
        player().curHealth = player().maxHealth;
    }
    PlayerManager& player() { return *Managers::playerManager; }
    Transform& squirrel() { return player().playerScript->transform(); }
    double RunUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += FRAME) {
            if (done())
                return t;
            world.Frame(FRAME);
        }
        return done() ? seconds : -1.0;
    }
    Vector3 BeatCentre() const {
        Vector3 sum{0.0f};
        for (const Vector3& p : wolf->wayPoints)
            sum += p;
        return sum / static_cast<float>(wolf->wayPoints.size());
    }
    // Whether the squirrel can run straight from `a` to `b`: nothing solid it would stop at
    // (trunks, rocks, logs) and no water along the way, at the height of its body.
    bool Clear(Vector3 a, Vector3 b) const {
        for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
            Vector3 p = glm::mix(a, b, t);
            p = plan.terrain.GroundPoint(p.x, p.z) + Vector3{0.0f, 0.5f, 0.0f};
            if (!Physics::OverlapBox(p, {0.5f, 0.3f, 0.5f},
                                     Layers::Mask(Layers::TRUNKS, Layers::ROCKS, Layers::WATER))
                     .empty())
                return false;
        }
        return true;
    }
    // Somewhere 40 units from the wolf's beat with a clear run toward it, facing it.
    std::optional<Vector3> StartOfTheWalk() const {
        const Vector3 centre = BeatCentre();
        for (int sixteenth = 0; sixteenth < 16; ++sixteenth) {
            const float a = glm::radians(22.5f * static_cast<float>(sixteenth));
            Vector3 start = centre + 40.0f * Vector3{std::sin(a), 0.0f, std::cos(a)};
            start = plan.terrain.GroundPoint(start.x, start.z);
            if (Clear(start, centre) && !plan.terrain.IsWet(start.x, start.z))
                return start;
        }
        return std::nullopt;
    }
    void Face(Vector3 target) {
        Vector3 flat{target.x - squirrel().position().x, 0.0f, target.z - squirrel().position().z};
        if (glm::length(flat) > 1e-3f)
            squirrel().SetRotation(Quat::LookRotation(flat));
    }
};

TEST_F(WolfScenario, TheSquirrelBeatsAWolfThatChasedItAndTheWolfComesBackLater) {
    std::optional<Vector3> start = StartOfTheWalk();
    ASSERT_TRUE(start) << "no clear way to the wolf's beat";
    squirrel().SetPosition(*start + Vector3{0.0f, 0.1f, 0.0f});
    ASSERT_GE(RunUntil([&] { return wolf->state == AIState::WALKING; }, 5.0), 0.0)
        << "the wolf never came out";

    // Walk up to it until it turns on the squirrel.
    InputSystem& input = *world.GetSystem<InputSystem>();
    Face(BeatCentre());
    input.SetInjectedAxis("Vertical", 1.0f);
    ASSERT_GE(RunUntil([&] { return wolf->state == AIState::PURSUIT; }, 6.0), 0.0)
        << "the wolf never noticed";
    input.SetInjectedAxis("Vertical", 0.0f);
    EXPECT_TRUE(wolf->aggressionEnable);

    const int health = player().curHealth;
    ASSERT_GE(RunUntil([&] { return player().curHealth < health; }, 10.0), 0.0) << "never bitten";
    EXPECT_EQ(player().curHealth, health - wolf->attackDamage);
    EXPECT_EQ(wolf->state, AIState::ATTACK);

    // Bite back, facing it, with the attack button held.
    const int64_t exp = player().totalExp;
    Managers::windowManager->windowGame->AttackPressed(true);
    const double fight = RunUntil(
        [&] {
            Face(wolf->transform().position());
            return wolf->state == AIState::DIE || player().curHealth <= 0;
        },
        40.0);
    Managers::windowManager->windowGame->AttackPressed(false);
    ASSERT_GE(fight, 0.0);
    ASSERT_EQ(wolf->state, AIState::DIE) << "the squirrel died first";
    EXPECT_GT(player().curHealth, 0);
    EXPECT_EQ(player().totalExp, exp + wolf->expGain);

    // It lies, sinks, stays away and comes back at one of its way points.
    ASSERT_GE(RunUntil([&] { return wolf->state == AIState::SPAWNING; }, 25.0), 0.0);
    float nearest = INFINITY;
    for (const Vector3& p : wolf->wayPoints)
        nearest = std::min(nearest, glm::distance(wolf->transform().position(), p));
    EXPECT_LT(nearest, 0.5f);
    EXPECT_EQ(wolf->curHealth, wolf->maxHealth);
    // Grown, it walks, and with the squirrel still about it goes for it again at once.
    ASSERT_GE(RunUntil([&] { return wolf->state != AIState::SPAWNING; }, 1.0), 0.0);
    EXPECT_TRUE(wolf->state == AIState::WALKING || wolf->state == AIState::PURSUIT ||
                wolf->state == AIState::ATTACK)
        << static_cast<int>(wolf->state);
}

}  // namespace
}  // namespace ho::test
