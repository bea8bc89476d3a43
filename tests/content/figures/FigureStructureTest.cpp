// Builds every figure headless and checks what a player would see: the named parts the
// game looks up, and poses that read as what they are (nose up when sitting, on its side
// when dead, legs spread when gliding), with nothing NaN along the way.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/figures/BadgerFigure.h"
#include "content/figures/MouseFigure.h"
#include "content/figures/QuadrupedPose.h"
#include "content/figures/SnakeFigure.h"
#include "content/figures/SnakePose.h"
#include "content/figures/SquirrelFigure.h"
#include "content/figures/WolfFigure.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"

namespace ho {
namespace {

// Builds each animal figure without a window, drives its animator in fixed steps of a sixtieth of
// a second and reads the resulting joints. Tables of figures and poses are combined, and a pose is
// reduced to a few numbers that can be compared with the same figure at idle. Bools and triggers
// must be set before the animator is advanced, because the checks read transforms as the last step
// left them. The snake has its own rig and therefore its own fixture.
constexpr float STEP = 1.0f / 60.0f;

// One row of the figure table. The builder is a function, so a test can create the figure inside
// its own World, and several times if it needs to.
struct FigureCase {
    const char* label;
    std::function<GameObject*()> build;
    std::vector<std::string> parts;  // paths below the root
    bool squirrel;                   // also sits, eats, drinks, digs, climbs and glides
};

// The squirrels share one list of parts, but the player's body is called PlayerBody and the
// others' Body, so the paths are put together per figure. The extras of the player and the child
// are added afterwards with full paths.
std::vector<FigureCase> Quadrupeds() {
    const std::vector<std::string> squirrelParts{"Head",   "Head/Ear.L", "Head/Ear.R",
                                                 "Leg.FL", "Leg.FR",     "Leg.HL",
                                                 "Leg.HR", "Tail.0",     "Tail.0/Tail.1"};
    // Takes the list by value, so the shared one stays unchanged. It prefixes each part and then
    // adds the body itself: "Head/Ear.L" under "PlayerBody" becomes "PlayerBody/Head/Ear.L", and
    // "PlayerBody" comes last.
    auto under = [](const std::string& body, std::vector<std::string> parts) {
        for (auto& p : parts)
            p = body + "/" + p;
        parts.push_back(body);
        return parts;
    };
    const std::vector<std::string> animalParts{"Belly",  "Head",   "Head/Face", "Head/Ear.L", "Head/Ear.R",
                                               "Leg.FL", "Leg.FR", "Leg.HL",    "Leg.HR",     "Tail.0"};
    std::vector<std::string> player = under("PlayerBody", squirrelParts);
    for (const char* extra : {"PlayerBody/wings", "PlayerBody/Head/SlotToPick", "PlayerBody/ChildSeat"})
        player.push_back(extra);
    std::vector<std::string> child = under("Body", squirrelParts);
    child.push_back("Body/Head/ChildSlotToPick");
    return {
        {"player", [] { return BuildSquirrel(SquirrelDefinition::Player()); }, player, true},
        {"wild squirrel", [] { return BuildSquirrel(SquirrelDefinition::Wild()); },
         under("Body", squirrelParts), true},
        {"spouse", [] { return BuildSquirrel(SquirrelDefinition::Spouse()); }, under("Body", squirrelParts),
         true},
        {"child", [] { return BuildSquirrel(SquirrelDefinition::Child()); }, child, true},
        {"mouse", [] { return BuildMouse({}); }, under("Body", animalParts), false},
        {"badger", [] { return BuildBadger({}); }, under("Body", animalParts), false},
        {"wolf", [] { return BuildWolf({}); }, under("Body", animalParts), false},
    };
}

// Reaches the joints through the animator's pose. Another kind of pose, such as the snake's, makes
// the cast give null and the throw fails the test. The reference points into the pose, so it must
// not outlive the figure.
const QuadrupedRig& RigOf(GameObject* figure) {
    auto* pose = dynamic_cast<QuadrupedPose*>(figure->GetComponent<Animator>()->pose());
    if (!pose)
        throw std::runtime_error("not a four-legged figure");
    return pose->rig();
}

// Runs whole steps until the time is reached, so a duration is rounded up: 0.22 s takes 14 steps,
// because 13 steps are only about 0.217 s.
void Play(Animator& a, float seconds) {
    for (float t = 0.0f; t < seconds; t += STEP)
        a.Advance(STEP);
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Checks local values, so a failure names the object where the bad number was set and not all the
// children that would inherit it in world space.
void ExpectNoNaN(const GameObject& root, const std::string& where) {
    root.VisitSubtree(true, [&](const GameObject& o) {
        const Transform& t = o.transform();
        Quaternion q = t.localRotation();
        EXPECT_TRUE(Finite(t.localPosition()) && Finite(t.localScale()) && Finite({q.x, q.y, q.z}) &&
                    std::isfinite(q.w))
            << where << ": " << o.name;
        return true;
    });
}

// What a pose looks like, in world terms.
struct Look {
    float noseUp;       // y of the body's forward: > 0 when the front is raised
    float headDown;     // -y of the head's forward
    float backUp;       // y of the body's up: about 0 when lying on its side
    float legSpread;    // mean sideways share of the legs' downward direction
    float bodyForward;  // the body's local z offset from rest
    float frontSwing;   // the front left leg's forward reach (z of its downward direction)
};

// Reads the pose off unit direction vectors, whose components act as sines: a noseUp of 0.5 means
// the body is pitched up by 30 degrees. The directions are in world axes, so the figure's root
// must stay unturned for x to mean sideways and z to mean forward.
Look LookOf(GameObject* figure) {
    const QuadrupedRig& rig = RigOf(figure);
    Transform& body = *rig.body.transform;
    Look l;
    l.noseUp = body.forward().y;
    l.headDown = -rig.head.transform->forward().y;
    l.backUp = body.up().y;
    l.legSpread = 0.0f;
    // The absolute value keeps left and right legs from cancelling out. Four legs hanging straight
    // down give 0, four stretched out sideways give 1.
    for (const FigureJoint& leg : rig.legs)
        l.legSpread += std::abs((-leg.transform->up()).x) / 4.0f;
    // Measured from the rest position, so figures whose bodies rest at different places can share
    // the same thresholds.
    l.bodyForward = body.localPosition().z - rig.body.restPosition.z;
    l.frontSwing = (-rig.legs[0].transform->up()).z;
    return l;
}

TEST(FigureStructureTest, EveryFigureHasTheNamedPartsTheGameLooksUp) {
    for (const FigureCase& c : Quadrupeds()) {
        // A fresh World per figure keeps the objects of one figure out of the checks of the next.
        World world;
        GameObject* root = c.build();
        ASSERT_NE(root->GetComponent<Animator>(), nullptr) << c.label;
        // Code that asks the root for its first renderer must get the body, so that renderer has
        // to sit directly below the root.
        EXPECT_EQ(root->GetComponentInChildren<MeshRenderer>()->gameObject().parent(), root)
            << c.label << ": the body's renderer comes first";
        for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true))
            EXPECT_GT(r->maxDrawDistance, 50.0f)
                << c.label << ": " << r->gameObject().name << " is culled far away";
        for (const std::string& path : c.parts)
            EXPECT_NE(root->FindChild(path), nullptr) << c.label << ": " << path;
    }
}

// All four kinds stand in one world, and each name is looked up globally. The object found is
// followed up through its parents to its root, which must be the player.
TEST(FigureStructureTest, OnlyThePlayerHasWingsAndThePlayersNamesAreNotRepeated) {
    World world;
    GameObject* player = BuildSquirrel(SquirrelDefinition::Player());
    BuildSquirrel(SquirrelDefinition::Wild());
    BuildSquirrel(SquirrelDefinition::Spouse());
    BuildSquirrel(SquirrelDefinition::Child());
    for (const char* name : {"wings", "PlayerBody", "SlotToPick", "ChildSeat"}) {
        GameObject* found = GameObject::Find(name);
        ASSERT_NE(found, nullptr) << name;
        GameObject* top = found;
        while (top->parent())
            top = top->parent();
        EXPECT_EQ(top, player) << name << " must belong to the player alone";
    }
}

// Compares the materials themselves, not their colours: parts that share one change together when
// the coat is changed through the first renderer.
TEST(FigureStructureTest, TheCoatIsOneMaterialReachedFromTheFirstRendererBelowTheRoot) {
    World world;
    GameObject* root = BuildSquirrel(SquirrelDefinition::Player());
    auto* first = root->GetComponentInChildren<MeshRenderer>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&first->gameObject(), root->FindChild("PlayerBody"));
    for (const char* part : {"PlayerBody/Head", "PlayerBody/Leg.HR", "PlayerBody/Tail.0/Tail.1/Tail.2"})
        EXPECT_EQ(root->FindChild(part)->GetComponent<MeshRenderer>()->sharedMaterial(),
                  first->sharedMaterial())
            << part;
    EXPECT_NE(root->FindChild("PlayerBody/wings")->GetComponent<MeshRenderer>()->sharedMaterial(),
              first->sharedMaterial())
        << "the wings take their own texture";
    // Two squirrels never share a coat: a skin on the player must not dress the others.
    GameObject* other = BuildSquirrel(SquirrelDefinition::Wild());
    EXPECT_NE(other->GetComponentInChildren<MeshRenderer>()->sharedMaterial(), first->sharedMaterial());
}

// One row of the pose table: set puts the animator into the pose, and expect judges the result
// against fixed limits or against the same figure's idle look, taken before set ran.
struct PoseCase {
    const char* name;
    std::function<void(Animator&, const QuadrupedParameters&)> set;
    std::function<void(const Look& posed, const Look& idle, const std::string& label)> expect;
    bool squirrelOnly;
};

// An empty list changes nothing, which the walking test relies on for figures without such bools.
void SetAll(Animator& a, const std::vector<std::string>& names) {
    for (const std::string& n : names)
        a.SetBool(n, true);
}

// Where figures already differ at idle, the limits are relative to the idle look; where the pose
// has an absolute meaning, such as lying on the side, they are fixed. The attack row uses the
// first attack name of the figure's own parameters, so that list must not be empty.
std::vector<PoseCase> PoseCases() {
    return {
        {"sit", [](Animator& a, auto&) { a.SetBool("sit", true); },
         [](const Look& p, const Look&, const std::string& l) { EXPECT_GT(p.noseUp, 0.5f) << l; }, true},
        {"eat", [](Animator& a, auto&) { a.SetBool("eat", true); },
         [](const Look& p, const Look& i, const std::string& l) {
             EXPECT_GT(p.noseUp, 0.5f) << l;
             // Forward reach is a sine too, so half a unit more than at idle is a clear lift of
             // the paw and not idle motion.
             EXPECT_GT(p.frontSwing, i.frontSwing + 0.5f) << l << ": paws up to the mouth";
         },
         true},
        {"drink", [](Animator& a, auto&) { a.SetBool("drink", true); },
         [](const Look& p, const Look&, const std::string& l) { EXPECT_GT(p.headDown, 0.6f) << l; }, true},
        {"dig", [](Animator& a, auto&) { a.SetBool("dig", true); },
         [](const Look& p, const Look& i, const std::string& l) {
             EXPECT_GT(p.headDown, i.headDown + 0.3f) << l;
         },
         true},
        {"fly", [](Animator& a, auto&) { a.SetBool("fly", true); },
         [](const Look& p, const Look&, const std::string& l) { EXPECT_GT(p.legSpread, 0.8f) << l; }, true},
        {"climb", [](Animator& a, auto&) { a.SetBool("horIdle", true); },
         [](const Look& p, const Look& i, const std::string& l) {
             // Compared with idle, since the legs need not hang perfectly straight there.
             EXPECT_GT(p.legSpread, i.legSpread + 0.4f) << l;
         },
         true},
        {"attack", [](Animator& a, const QuadrupedParameters& q) { a.SetTrigger(q.attacks.front()); },
         [](const Look& p, const Look& i, const std::string& l) {
             EXPECT_GT(p.bodyForward, i.bodyForward + 0.01f) << l << ": lunges forward";
         },
         false},
        {"hurt", [](Animator& a, auto&) { a.SetTrigger("TakeDamage"); },
         [](const Look& p, const Look& i, const std::string& l) {
             // The opposite sign of the attack: the body must end up behind its idle position.
             EXPECT_LT(p.bodyForward, i.bodyForward - 0.005f) << l << ": recoils";
         },
         false},
        {"die", [](Animator& a, auto&) { a.SetTrigger("Die"); },
         [](const Look& p, const Look&, const std::string& l) { EXPECT_LT(std::abs(p.backUp), 0.2f) << l; },
         false},
    };
}

// One-shots are looked at mid-motion, held states once they have settled.
float SecondsFor(const std::string& pose) {
    // A new one-shot pose must be named here, or it is looked at after 1.2 s, when its motion may
    // be over.
    return pose == "attack" || pose == "hurt" ? 0.22f : 1.2f;
}

TEST(FigureStructureTest, PosesReadAsWhatTheyAre) {
    for (const FigureCase& f : Quadrupeds())
        for (const PoseCase& p : PoseCases()) {
            if (p.squirrelOnly && !f.squirrel)
                continue;
            std::string label = std::string(f.label) + " " + p.name;
            // Each pairing of figure and pose starts anew, so no bool or trigger from the previous
            // pose is still set.
            World world;
            GameObject* figure = f.build();
            Animator& a = *figure->GetComponent<Animator>();
            // Lets the figure settle before the idle look is taken, as the relative limits are
            // measured from it.
            Play(a, 0.5f);
            Look idle = LookOf(figure);
            p.set(a, RigOf(figure).parameters);
            Play(a, SecondsFor(p.name));
            p.expect(LookOf(figure), idle, label);
            ExpectNoNaN(*figure, label);
        }
}

// Range of the front left leg's swing over one second.
float SwingRange(GameObject* figure) {
    Animator& a = *figure->GetComponent<Animator>();
    // The reach lies between -1 and 1, so starting at the opposite ends lets the first sample
    // replace both.
    float lo = 1.0f, hi = -1.0f;
    for (float t = 0.0f; t < 1.0f; t += STEP) {
        a.Advance(STEP);
        float z = LookOf(figure).frontSwing;
        lo = std::min(lo, z);
        hi = std::max(hi, z);
    }
    return hi - lo;
}

TEST(FigureStructureTest, LegsSwingWhenWalkingAndFurtherWhenRunning) {
    for (const FigureCase& f : Quadrupeds()) {
        World world;
        GameObject* still = f.build();
        GameObject* walker = f.build();
        GameObject* runner = f.build();
        // The names come from the walker's rig but serve the runner as well, since both are made
        // by the same builder.
        const QuadrupedParameters& q = RigOf(walker).parameters;
        Animator& w = *walker->GetComponent<Animator>();
        Animator& r = *runner->GetComponent<Animator>();
        // The family figures have no walking bools: their walk follows "speed".
        SetAll(w, q.walk);
        w.SetFloat("speed", 0.6f);
        // A figure without run bools gets its walk bools and a higher speed. For such a figure the
        // comparison of running with walking is left out below.
        SetAll(r, q.run.empty() ? q.walk : q.run);
        r.SetFloat("speed", 1.0f);
        for (Animator* a : {&w, &r})
            Play(*a, 0.5f);
        Play(*still->GetComponent<Animator>(), 0.5f);
        // Each call advances its own figure by another second, so measuring one does not disturb
        // the others.
        float standing = SwingRange(still), walking = SwingRange(walker), running = SwingRange(runner);
        EXPECT_LT(standing, 0.05f) << f.label;
        EXPECT_GT(walking, 0.4f) << f.label;
        if (!q.run.empty()) {
            EXPECT_GT(running, walking + 0.1f) << f.label;
        }
        ExpectNoNaN(*runner, f.label);
    }
}

// The membrane's sideways scale tells whether it is spread: below 0.1 it is folded, above 0.95 it
// is open. The last part checks that clearing the bool folds it again.
TEST(FigureStructureTest, MembraneUnfoldsOnlyWhileGliding) {
    World world;
    GameObject* player = BuildSquirrel(SquirrelDefinition::Player());
    Animator& a = *player->GetComponent<Animator>();
    Transform& wings = player->FindChild("PlayerBody/wings")->transform();
    Play(a, 0.5f);
    EXPECT_LT(wings.localScale().x, 0.1f);
    a.SetBool("fly", true);
    Play(a, 1.0f);
    EXPECT_GT(wings.localScale().x, 0.95f);
    a.SetBool("fly", false);
    Play(a, 1.0f);
    EXPECT_LT(wings.localScale().x, 0.1f);
}

// Covers two ways back from death. The limits leave some play: below 0.2 the back is within about
// 12 degrees of level, above 0.9 the body is within about 26 degrees of upright.
TEST(FigureStructureTest, FigureGetsUpAfterRespawnOrWhenItsAnimatorIsEnabledAgain) {
    World world;
    GameObject* player = BuildSquirrel(SquirrelDefinition::Player());
    Animator& a = *player->GetComponent<Animator>();
    a.SetTrigger("Die");
    a.SetBool("dead", true);
    Play(a, 1.5f);
    ASSERT_LT(std::abs(LookOf(player).backUp), 0.2f);
    a.SetTrigger("Respawn");
    // The bool has to be cleared along with the trigger, because "dead" alone is enough to lay the
    // player down.
    a.SetBool("dead", false);
    Play(a, 0.2f);
    EXPECT_GT(LookOf(player).backUp, 0.9f) << "the player stands up on respawn";

    // An animal is only told "Die"; it stands again when it spawns with its animator back on.
    GameObject* wild = BuildSquirrel(SquirrelDefinition::Wild());
    Animator& w = *wild->GetComponent<Animator>();
    w.SetTrigger("Die");
    Play(w, 1.5f);
    ASSERT_LT(std::abs(LookOf(wild).backUp), 0.2f);
    // Switching the animator off and on is the whole reset here; no trigger or bool is set.
    w.SetEnabled(false);
    w.SetEnabled(true);
    Play(w, 0.2f);
    EXPECT_GT(LookOf(wild).backUp, 0.9f);
}

// No bool or trigger is set, so sitting up has to be this figure's default pose.
TEST(FigureStructureTest, SpouseWaitsSittingUp) {
    World world;
    GameObject* spouse = BuildSquirrel(SquirrelDefinition::Spouse());
    Play(*spouse->GetComponent<Animator>(), 1.0f);
    EXPECT_GT(LookOf(spouse).noseUp, 0.5f);
}

// Only a tenth of a second is played, while the tests that use "Die" allow over a second for the
// fall. The bool alone must therefore put the body down almost at once.
TEST(FigureStructureTest, LoadedDeadPlayerLiesDownWithoutBeingToldToFall) {
    World world;
    GameObject* player = BuildSquirrel(SquirrelDefinition::Player());
    Animator& a = *player->GetComponent<Animator>();
    a.SetBool("dead", true);
    Play(a, 0.1f);
    EXPECT_LT(std::abs(LookOf(player).backUp), 0.2f);
}

TEST(FigureStructureTest, AnimalsTakeTheirNameAndTheirSceneAttackTriggers) {
    World world;
    AnimalDefinition def;
    def.name = "Wolf_3";
    def.attackTriggers = {"Bite", "Claw"};
    GameObject* wolf = BuildWolf(def);
    EXPECT_EQ(wolf->name, "Wolf_3");
    EXPECT_EQ(BuildMouse({})->name, "Mouse");
    Animator& a = *wolf->GetComponent<Animator>();
    Play(a, 0.3f);
    float rest = LookOf(wolf).bodyForward;
    a.SetTrigger("Claw");
    // Stops in the middle of the lunge, as for the other attacks; later the body may be back at
    // rest.
    Play(a, 0.22f);
    EXPECT_GT(LookOf(wolf).bodyForward, rest + 0.02f) << "a trigger from attackAnimations lunges too";
    EXPECT_FALSE(a.GetTrigger("Claw")) << "and is taken";
}

// The members are initialised in the order they are declared, and each needs the one before: the
// world must exist before the snake, and the snake before its animator and rig. The cast to a
// reference throws if the pose is not a snake's.
class SnakeTest : public ::testing::Test {
protected:
    World world;
    GameObject* snake = BuildSnake({});
    Animator& animator = *snake->GetComponent<Animator>();
    const SnakeRig& rig = dynamic_cast<SnakePose&>(*animator.pose()).rig();

    // Sideways reach of the tail tip over a second: how much the body sways.
    float TailSway() {
        float lo = 1e9f, hi = -1e9f;
        for (float t = 0.0f; t < 1.0f; t += STEP) {
            animator.Advance(STEP);
            // Measured in the body's own space, so a turn or a lunge of the whole snake does not
            // count as sway.
            float x = rig.body.transform->InverseTransformPoint(rig.back.back().transform->position()).x;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        return hi - lo;
    }
};

TEST_F(SnakeTest, IsAChainFromHeadToTailWithTheBodyFirst) {
    EXPECT_EQ(snake->name, "Snake");
    EXPECT_EQ(&snake->GetComponentInChildren<MeshRenderer>()->gameObject(), snake->FindChild("Body"));
    EXPECT_NE(snake->FindChild("Body/Front.0/Front.1/Front.2/Front.3/Head"), nullptr);
    EXPECT_NE(snake->FindChild("Body/Back.0/Back.1/Back.2/Back.3/Back.4/Back.5/Back.6/Back.7"), nullptr);
    // Head to tail tip, stretched out, about as long as it is said to be.
    Vector3 head = rig.head.transform->position(), tip = rig.back.back().transform->position();
    // This is the straight distance between the ends, so bends in the resting body shorten it; for
    // a length of 1.0 it may be 0.7 to 1.3.
    EXPECT_NEAR(glm::distance(head, tip), rig.length, 0.3f * rig.length);
}

// The phases build on one another in a single snake, so their order matters. TailSway itself plays
// a second each time, which the later phases start from.
TEST_F(SnakeTest, SlithersWhenMovingRearsToStrikeAndDiesBellyUp) {
    Play(animator, 0.5f);
    float resting = TailSway();
    animator.SetBool("move", true);
    animator.SetFloat("speed", 1.0f);
    Play(animator, 0.5f);
    float slithering = TailSway();
    EXPECT_GT(slithering, resting * 1.3f);
    animator.SetBool("pursuit", true);
    Play(animator, 0.5f);
    EXPECT_GT(TailSway(), slithering);
    ExpectNoNaN(*snake, "slithering");

    animator.SetBool("move", false);
    animator.SetBool("pursuit", false);
    // The snake must come to rest first, or the head height taken as the baseline would still
    // contain slithering.
    Play(animator, 1.0f);
    float headRest = rig.head.transform->position().y;
    animator.SetTrigger("Attack");
    Play(animator, 0.22f);
    EXPECT_GT(rig.head.transform->position().y, headRest + 0.03f) << "rears up before the strike";
    // Continues the same strike to about 0.42 s after the trigger, when rearing up has given way
    // to the lunge.
    Play(animator, 0.2f);
    EXPECT_GT(rig.body.transform->localPosition().z, rig.body.restPosition.z + 0.05f) << "lunges";

    animator.SetTrigger("Die");
    Play(animator, 1.5f);
    EXPECT_LT(rig.body.transform->up().y, -0.9f) << "belly up";
    animator.SetEnabled(false);
    // As with the four-legged figures, enabling the animator again has to undo the death pose.
    animator.SetEnabled(true);
    Play(animator, 0.1f);
    EXPECT_GT(rig.body.transform->up().y, 0.9f) << "alive again when it spawns";
    ExpectNoNaN(*snake, "after dying");
}

}  // namespace
}  // namespace ho
