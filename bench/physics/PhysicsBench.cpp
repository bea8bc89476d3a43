// Physics queries and the fixed step on a forest-sized scene (see ForestFixture.h).
#include <benchmark/benchmark.h>

#include <cmath>

#include "ForestFixture.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace ho::bench {
namespace {

constexpr int SAMPLES = 1024;

// Built on the first call and kept until the program ends, so whatever a benchmark adds to the
// scene stays for the next one unless it is removed.
Forest& SharedForest() {
    static Forest forest;
    return forest;
}

void BM_RaycastAll50(benchmark::State& state) {
    Forest& f = SharedForest();
    std::vector<std::pair<Vector3, Vector3>> rays;
    for (int i = 0; i < SAMPLES; ++i) {
        // The angle covers a full turn, so the rays leave in every compass direction.
        float a = f.random.Range(0.0f, 6.2831f);
        // Mostly level, tilted a little down, as the camera's and the probes' rays are.
        rays.push_back({f.RandomPointAbove(1.0f), glm::normalize(Vector3(std::cos(a), -0.05f, std::sin(a)))});
    }
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        auto& [origin, direction] = rays[i++ % rays.size()];
        auto result = Physics::RaycastAll(origin, direction, 50.0f);
        hits += result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["hits/ray"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_RaycastAll50);

void BM_RaycastDownProbe(benchmark::State& state) {
    Forest& f = SharedForest();
    std::vector<Vector3> origins;
    for (int i = 0; i < SAMPLES; ++i) origins.push_back(f.RandomPointAbove(0.5f));
    size_t i = 0;
    for (auto _ : state) {
        // The ray starts 0.5 above the ground and is 0.9 long, so it ends 0.4 below the surface
        // and can reach the ground under its origin.
        auto result = Physics::RaycastAll(origins[i++ % origins.size()], {0, -1, 0}, 0.9f);
        benchmark::DoNotOptimize(result.data());
    }
}
BENCHMARK(BM_RaycastDownProbe);

void BM_OverlapBox(benchmark::State& state) {
    Forest& f = SharedForest();
    std::vector<Vector3> centres;
    // The bite box: half-size 1.3, at body height, near trunks half the time.
    for (int i = 0; i < SAMPLES; ++i) {
        Vector2 t = f.trunks[size_t(i) % f.trunks.size()];
        // Odd samples are random places and even ones sit beside a trunk. With the centre 1.5 from
        // the trunk's axis and a half-size of 1.3, the box stops 0.2 short of the axis, which
        // still cuts into the thinnest trunk of radius 0.3.
        Vector3 p = i % 2 ? f.RandomPointAbove(1.0f) : Vector3(t.x + 1.5f, Forest::Height(t.x, t.y) + 1.0f, t.y);
        centres.push_back(p);
    }
    size_t i = 0, found = 0;
    for (auto _ : state) {
        auto result = Physics::OverlapBox(centres[i++ % centres.size()], {1.3f, 1.3f, 1.3f});
        found += result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["found/box"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_OverlapBox);

void BM_CharacterControllerMove(benchmark::State& state) {
    // Called for its effect alone: the forest has to exist before the squirrel is created and
    // placed in it.
    SharedForest();
    GameObject* squirrel = GameObject::Create("Squirrel");
    squirrel->transform().SetPosition({200, Forest::Height(200, 200) + 0.5f, 200});
    auto* controller = squirrel->AddComponent<CharacterController>();
    controller->radius = 0.3f;
    controller->height = 0.8f;
    // Half the height, so the squirrel's position is at its feet.
    controller->SetCenter({0, 0.4f, 0});
    float a = 0.0f;
    for (auto _ : state) {
        a += 0.01f;
        // Full speed (40 units per second at 50 steps per second) in a wide circle, falling.
        Vector3 heading(std::cos(a), 0.0f, std::sin(a));
        // 40 units per second over 50 steps gives 0.8 a step, and the extra 0.2 downward presses
        // the controller onto the ground.
        controller->Move(heading * 0.8f + Vector3(0, -0.2f, 0));
        Vector3 p = squirrel->transform().position();
        // Turning 0.01 radians per 0.8 units makes a circle of radius 80, whose far side is 160
        // from the start. The squirrel is put back in the middle at 150, well before the edge of
        // the field at 200.
        if (std::fabs(p.x - 200.0f) > 150.0f || std::fabs(p.z - 200.0f) > 150.0f)
            squirrel->transform().SetPosition({200, Forest::Height(200, 200) + 0.5f, 200});
    }
    state.counters["grounded"] = controller->isGrounded() ? 1 : 0;
    // Removed so that the squirrel's controller does not stay in the forest the other benchmarks
    // share.
    GameObject::Destroy(squirrel);
    SharedForest().world.Frame(0.0);
}
BENCHMARK(BM_CharacterControllerMove);

void BM_FixedStep40Movers(benchmark::State& state) {
    Forest& f = SharedForest();
    PhysicsWorld& physics = f.world.GetOrAddSystem<PhysicsWorld>();
    float time = 0.0f;
    for (auto _ : state) {
        time += 0.02f;
        f.PlaceMovers(time);
        // The step is called directly, so the rest of a world frame is not part of the time,
        // though placing the movers is.
        physics.FixedStep(0.02f);
    }
    long events = 0;
    for (GameObject* m : f.movers) events += m->GetComponent<TriggerCounter>()->events;
    state.counters["callbacks/step"] = double(events) / double(state.iterations());
}
BENCHMARK(BM_FixedStep40Movers);

}  // namespace
}  // namespace ho::bench
