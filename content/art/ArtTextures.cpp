/*
 * Builds the whole texture set by queueing closures that each fill their own members of one
 * ArtTextures, then running the queue through std::async and waiting for it. The closures hold a
 * reference to that object, so it has to stay in place until the wait ends. Shared keeps a single
 * finished set for the process, and All flattens a set into one list.
 */
#include "content/art/ArtTextures.h"

#include <functional>
#include <future>

#include "content/art/FoodHeapTexture.h"
#include "content/art/RockTexture.h"
#include "content/art/StrawTexture.h"
#include "content/art/WaterTexture.h"
#include "content/art/WoodTexture.h"

namespace ho {

namespace {

// Runs every job on its own thread: the pictures are independent and each job writes
// only its own slot, so the result does not depend on the scheduling. Where no thread can
// be started, a job runs on this one when its result is asked for (the deferred policy).
void RunSideBySide(const std::vector<std::function<void()>>& jobs) {
    std::vector<std::future<void>> running;
    for (const auto& job : jobs)
        running.push_back(std::async(std::launch::async | std::launch::deferred, job));
    // get() waits and rethrows a job's exception. Even then, destroying the remaining futures
    // waits for jobs already started, so none outlives the object it writes to.
    for (auto& r : running)
        r.get();
}

}  // namespace

ArtTextures ArtTextures::Make() {
    ArtTextures a;
    // Sized before any job starts, because jobs assign to separate elements at the same time and
    // growing the vector then would move them.
    a.skinBody.resize(SKIN_COUNT);
    a.skinWings.resize(SKIN_COUNT);
    std::vector<std::function<void()>> jobs;
    for (int k = 0; k < 3; ++k) {
        // k is captured by value since the loop has moved on by the time the job runs.
        jobs.push_back([&a, k] { a.bark[k] = MakeBarkTexture({.kind = static_cast<BarkKind>(k)}); });
        jobs.push_back([&a, k] {
            a.leaves[k] = MakeLeafTexture({.kind = static_cast<LeafKind>(k)});
            // Kept in the same job as the plain leaves it reads; a job of its own could run before
            // they exist.
            a.snowyLeaves[k] = CoverWithSnow(*a.leaves[k], {.kind = static_cast<LeafKind>(k), .snow = 0.5f});
        });
    }
    jobs.push_back([&a] { a.grass = MakeGroundTexture({.kind = GroundKind::GRASS, .size = 256}); });
    jobs.push_back([&a] { a.dirt = MakeGroundTexture({.kind = GroundKind::DIRT}); });
    jobs.push_back([&a] { a.snow = MakeGroundTexture({.kind = GroundKind::SNOW}); });
    jobs.push_back([&a] { a.rock = MakeRockTexture({}); });
    jobs.push_back([&a] { a.snowyRock = MakeRockTexture({.lichen = 0.15f, .snow = 0.5f}); });
    jobs.push_back([&a] { a.water = MakeWaterTexture({}); });
    jobs.push_back([&a] { a.ice = MakeWaterTexture({.frozen = true}); });
    jobs.push_back([&a] { a.woodWall = MakeWoodTexture({.kind = WoodKind::WALL}); });
    jobs.push_back([&a] { a.woodFloor = MakeWoodTexture({.kind = WoodKind::FLOOR}); });
    jobs.push_back([&a] { a.straw = MakeStrawTexture({}); });
    jobs.push_back([&a] { a.foodHeap = MakeFoodHeapTexture({}); });
    for (int skin = 0; skin < SKIN_COUNT; ++skin) {
        jobs.push_back(
            [&a, skin] { a.skinBody[skin] = MakeFurTexture({.skin = skin, .part = FurPart::BODY}); });
        jobs.push_back([&a, skin] {
            a.skinWings[skin] = MakeFurTexture({.skin = skin, .part = FurPart::WINGS, .size = 64});
        });
    }
    // One call returns the full list of stages, so this vector needs no sizing beforehand.
    jobs.push_back([&a] { a.frostBody = MakeFrostTextures(FurPart::BODY); });
    jobs.push_back([&a] { a.frostWings = MakeFrostTextures(FurPart::WINGS); });
    RunSideBySide(jobs);
    return a;
}

const ArtTextures& ArtTextures::Shared() {
    // Callers arriving during the first call wait for it to finish; if Make throws, the next call
    // tries again.
    static const ArtTextures shared = Make();
    return shared;
}

std::vector<TextureRef> ArtTextures::All() const {
    std::vector<TextureRef> all(bark.begin(), bark.end());
    all.insert(all.end(), leaves.begin(), leaves.end());
    all.insert(all.end(), snowyLeaves.begin(), snowyLeaves.end());
    for (const TextureRef& t :
         {grass, dirt, snow, rock, snowyRock, water, ice, woodWall, woodFloor, straw, foodHeap})
        all.push_back(t);
    // Iterates over pointers so that the four vectors are not copied.
    for (const auto* list : {&skinBody, &skinWings, &frostBody, &frostWings})
        all.insert(all.end(), list->begin(), list->end());
    return all;
}

}  // namespace ho
