#include "content/scenes/PreloadScene.h"

#include <future>
#include <vector>

#include "content/art/ArtTextures.h"
#include "content/scenes/HollowBuilder.h"
#include "content/scenes/LoadSceneOnStart.h"
#include "content/sounds/EffectSounds.h"
#include "content/sounds/SeasonMusic.h"
#include "engine/core/GameObject.h"
#include "game/core/ManagersObject.h"
#include "game/core/SceneNames.h"
#include "game/core/SoundManager.h"
#include "game/player/PlayerManager.h"
#include "game/quests/QuestCatalogue.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"
#include "game/save/Autosave.h"
#include "game/save/SaveManager.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/SkinPortraits.h"
#include "game/ui/WindowManager.h"
#include "game/ui/WindowStore.h"

namespace ho {
namespace {

// The store's skins that the program does not name itself, and what they cost.
void SetUpSkinStore(SkinStore& store) {
    store.skinNames[SkinStore::GRAY] = "skin_gray";
    store.skinNames[SkinStore::DRUID] = "skin_druid";
    store.skinNames[SkinStore::PINK] = "skin_pink";
    store.skinNames[SkinStore::STORM] = "skin_storm";
    store.skinCornPrices[SkinStore::GRAY] = 300;
    store.skinCornPrices[SkinStore::DRUID] = 500;
    store.skinCornPrices[SkinStore::PINK] = 800;
    store.skinCornPrices[SkinStore::STORM] = 1200;
    // The play scenes give jumps in units per physics step (0.27, see content/tuning), not
    // the 15 a new movement component starts with: the ace's bonus keeps its share of the
    // jump (7 of 15).
    store.ace_JumpInc = 0.27f * 7.0f / 15.0f;
}

// The squirrel's fur per skin and its frost overlays per frost stage.
void SetUpSquirrelTextures(PlayerManager& player) {
    const ArtTextures& art = ArtTextures::Shared();
    player.skinStore.skinBodyTextures = art.skinBody;
    player.skinStore.skinWingsTextures = art.skinWings;
    player.freezeStats.freezeBodyTextures = art.frostBody;
    player.freezeStats.freezeWingsTextures = art.frostWings;
}

// Every effect by its sound number, and the music by season.
void SetUpSounds(SoundManager& sound, std::vector<AudioClipRef> effects, std::vector<AudioClipRef> music) {
    sound.clips = std::move(effects);
    sound.volumes = EffectVolumes();
    sound.seasonClips = std::move(music);
    sound.seasonVolumes = SeasonMusicVolumes();
}

}  // namespace

// The managers object lives here and keeps itself alive from its initializer on; the start
// scene gives the managers what they work with (the HUD canvas, the skins, the quest kinds,
// the save manager and the sounds). The boot object moves on to the menu once everything on
// it has started.
void BuildPreloadScene(Scene&) {
    // The sounds are synthesised on other threads while the textures and the HUD are made
    // here, so the start waits for the slowest of them rather than for all in turn.
    auto effects = std::async(std::launch::async, MakeEffectClips);
    auto music = std::async(std::launch::async, MakeSeasonMusic);

    GameObject* managers = BuildManagersObject();
    auto* windows = managers->GetComponentInChildren<WindowManager>();
    auto* player = managers->GetComponentInChildren<PlayerManager>();
    auto* quests = managers->GetComponentInChildren<QuestManager>();
    auto* sound = managers->GetComponentInChildren<SoundManager>();
    BuildGameCanvas(*windows, HollowBuilder::kHollows);
    SetUpSkinStore(player->skinStore);
    SetUpSquirrelTextures(*player);
    windows->windowStore->skinSprites = SkinPortraits::Make(player->skinStore.skinBodyTextures);
    player->useCheckSum = true;
    QuestCatalogue::Build(*quests);
    quests->gameObject().AddComponent<QuestSpawner>();
    GameObject* saves = GameObject::Create("SaveManager", managers);
    saves->AddComponent<SaveManager>();
    saves->AddComponent<Autosave>();
    SetUpSounds(*sound, effects.get(), music.get());

    GameObject* boot = GameObject::Create("Boot");
    boot->AddComponent<LoadSceneOnStart>()->sceneName = scenes::kMenu;
}

}  // namespace ho
