// The forest's animals in the summer scene: the headless frame as the game plays it, with
// every animal out and walking its beat (with the squirrel at its start those more than
// 150 units away would stay hidden; compare BM_UpdateMainPlayed), and one path request of an animal across
// 150 units of the forest, as an animal makes it (computed into its scratch path, then followed).
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "bench/content/PlayedScene.h"
#include "content/scenes/ContentScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/animals/AIScript.h"

namespace ho {
namespace {

constexpr double FRAME = 1.0 / 120.0;

std::vector<AIScript*> Animals() {
    GameObject* animals = GameObject::Find("Animals");
    return animals ? animals->GetComponentsInChildren<AIScript>(true) : std::vector<AIScript*>{};
}

void BM_UpdateMainPlayedEveryAnimalOut(benchmark::State& state) {
    Log::SetLevel(LogLevel::WARN);
    World world;
    if (!bench::BootIntoPlay(world, "Main", FRAME)) {
        state.SkipWithError("\"Main\" never loaded");
        return;
    }
    std::vector<AIScript*> animals = Animals();
    for (AIScript* animal : animals)
        animal->spawnRadius = 1000.0f;  // the whole forest is near
    // Out, grown and on their way (the hidden routine looks once a second).
    for (int i = 0; i < 600; ++i)
        world.Frame(FRAME);
    int out = 0;
    for (AIScript* animal : animals)
        out += animal->state == AIScript::AIState::WALKING;
    if (out != static_cast<int>(animals.size()))
        state.SkipWithError("not every animal came out");
    for (auto _ : state)
        world.Frame(FRAME);
    state.counters["animals"] = static_cast<double>(out);
}
BENCHMARK(BM_UpdateMainPlayedEveryAnimalOut)->Unit(benchmark::kMicrosecond);

void BM_AnimalPathAcross150(benchmark::State& state) {
    Log::SetLevel(LogLevel::WARN);
    World world;
    RegisterContentScenes(world);
    world.LoadSceneAsync("Main");
    world.Frame(FRAME);
    // Pairs of the animals' way points about 150 units apart, from one beat to another.
    std::vector<Vector3> points;
    for (AIScript* animal : Animals())
        points.insert(points.end(), animal->wayPoints.begin(), animal->wayPoints.end());
    std::vector<std::pair<Vector3, Vector3>> pairs;
    for (const Vector3& a : points)
        for (const Vector3& b : points) {
            const float across = glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z));
            if (across > 145.0f && across < 155.0f)
                pairs.push_back({a, b});
        }
    if (pairs.empty()) {
        state.SkipWithError("no way points 150 units apart");
        return;
    }
    GameObject* walker = GameObject::Create("Walker");
    auto* agent = walker->AddComponent<NavMeshAgent>();
    NavMeshPath path;
    size_t i = 0, corners = 0, complete = 0;
    for (auto _ : state) {
        const auto& [from, to] = pairs[i++ % pairs.size()];
        walker->transform().SetPosition(from);
        path = NavMesh::CalculatePath(from, to);
        agent->SetPath(path);
        corners += path.corners.size();
        complete += path.status == NavMeshPathStatus::PATH_COMPLETE;
    }
    state.counters["pairs"] = static_cast<double>(pairs.size());
    state.counters["corners"] = static_cast<double>(corners) / static_cast<double>(state.iterations());
    state.counters["complete"] = static_cast<double>(complete) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AnimalPathAcross150)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ho
