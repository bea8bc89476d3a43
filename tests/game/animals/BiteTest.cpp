/*
 * Plays out blows between the squirrel and an animal through direct calls of AttackButton and
 * Damage, then reads the outcome from health, AI state, HUD and mixer. The inherited SetUp builds
 * a first world, and the looping tests call Fresh again for each case, so no wound, cooldown or
 * open bar carries over. Fresh has to come before a case sets anything on the player or the
 * animal, since it replaces both.
 */
#include <gtest/gtest.h>

#include "AnimalFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SoundIndex.h"
#include "game/core/SoundManager.h"

namespace ho::test {
namespace {

// The squirrel's bite on the animal standing 2 units ahead of it, and what the HUD and the
// speakers make of the fight.
struct BiteTest : AnimalFixture {
    // The wait for the spawn comes first, because the squirrel is placed relative to where the
    // animal is once it walks.
    void Face() {
        Walking();
        PlaceSquirrel(at() + Vector3{0.0f, 0.0f, -2.0f});
        squirrel->transform().SetEulerAngles({0.0f, 0.0f, 0.0f});  // facing +z, at the animal
        Run(1.0);                                                  // the squirrel's own cooldown fills
    }
    bool EnemyBarShown() { return windows().enemyHealthBarObj->activeSelf(); }
};

TEST_F(BiteTest, ABiteHurtsByTheAttackMultiplierTimesTheDamageAndShowsTheAnimal) {
    struct Case {
        float multiplier;
        int damage;
        int hurt;
    };
    // 1.25 x 11 is 13.75 but costs 13 points: the fraction is dropped, not rounded.
    for (Case c : {Case{1.0f, 10, 10}, Case{1.5f, 10, 15}, Case{1.25f, 11, 13}}) {
        Fresh();
        SCOPED_TRACE(testing::Message() << c.multiplier << " x " << c.damage);
        Face();
        player().attackMultiplier = c.multiplier;
        player().attackDamage = c.damage;
        // The bar has to be hidden before the bite, or the check after it would prove nothing.
        ASSERT_FALSE(EnemyBarShown());
        script().AttackButton();
        EXPECT_EQ(ai().curHealth, ai().maxHealth - c.hurt);
        EXPECT_TRUE(ai().aggressionEnable);
        EXPECT_EQ(ai().state, AIState::ATTACK) << "it fights back";
        EXPECT_EQ(player().aiTarget.get(), animal.get());
        EXPECT_TRUE(EnemyBarShown());
        EXPECT_EQ(windows().enemyHealthName->text, "Wolf");
        EXPECT_FLOAT_EQ(hud().enemyHealthBar->fillAmount,
                        static_cast<float>(ai().curHealth) / static_cast<float>(ai().maxHealth));
    }
}

TEST_F(BiteTest, ABiteThatMissesHurtsNothingAndShowsNothing) {
    Face();
    squirrel->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // facing away
    script().AttackButton();
    EXPECT_EQ(ai().curHealth, ai().maxHealth);
    EXPECT_EQ(ai().state, AIState::WALKING);
    EXPECT_FALSE(EnemyBarShown());
    EXPECT_FLOAT_EQ(script().attackCooldown, 0.0f) << "the bite still costs its cooldown";
}

TEST_F(BiteTest, TheEnemyBarClosesOnceTheAnimalGivesUpOrDies) {
    for (bool kill : {false, true}) {
        Fresh();
        SCOPED_TRACE(kill ? "killed" : "given up");
        Face();
        script().AttackButton();
        ASSERT_TRUE(EnemyBarShown());
        if (kill) {
            Run(1.1);  // the squirrel's cooldown
            player().attackDamage = ai().maxHealth;
            script().AttackButton();
            ASSERT_EQ(ai().state, AIState::DIE);
        } else {
            PlaceSquirrel(ai().posSaved + Vector3{0.0f, 0.0f, -50.0f});  // beyond the leash
        }
        // RunUntil gives -1 if the bar is still open after 1.3 s, so a result of 0 or more means
        // it closed in time.
        EXPECT_GE(RunUntil([&] { return !EnemyBarShown(); }, 1.3), 0.0);
    }
}

TEST_F(BiteTest, EachKindPlaysItsOwnBitesAndDeath) {
    for (AIid kind : {AIid::MOUSE, AIid::WOLF, AIid::BADGER}) {
        Fresh();
        SCOPED_TRACE(static_cast<int>(kind));
        ai().AIid = kind;
        Walking();
        const int id = static_cast<int>(kind);
        // Only the kind's own clips exist: any other number would play nothing.
        SoundManager& sound = *Managers::soundManager;
        AudioClipRef tone = AudioClip::Create("tone", 1, 48000, std::vector<float>(48000, 0.1f));
        sound.clips.assign(SOUND_INDEX_COUNT, nullptr);
        sound.volumes.assign(SOUND_INDEX_COUNT, 1.0f);
        // Both attack numbers get the tone, so the count below holds whichever of the two is
        // played.
        sound.clips[static_cast<size_t>(AnimalAttackSound(id, 0))] = tone;
        sound.clips[static_cast<size_t>(AnimalAttackSound(id, 1))] = tone;
        AudioMixer& mixer = AudioSystem::Of(game->world).mixer();
        // With its cooldown full the animal bites back within the Damage call itself: no frame
        // runs before the player's health is checked.
        ai().attackCooldown = ai().attackInterval;
        SquirrelAlongX(2.0f);
        ai().Damage(10);
        ASSERT_LT(player().curHealth, player().maxHealth) << "it bit";
        EXPECT_EQ(mixer.soundingVoices(), 1);

        sound.clips.assign(SOUND_INDEX_COUNT, nullptr);
        sound.clips[static_cast<size_t>(AnimalDieSound(id))] = tone;
        ai().Damage(ai().maxHealth);
        // No frame has run since the bite, so its voice still counts even though its clip has left
        // the table: one bite and one death make 2.
        EXPECT_EQ(mixer.soundingVoices(), 2);
    }
}

}  // namespace
}  // namespace ho::test
