// Navigation mesh build, queries and agents on a forest-sized scene (see ForestFixture.h).
#include <benchmark/benchmark.h>

#include "ForestFixture.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSources.h"

namespace ho::bench {
namespace {

// The path and sample benchmarks draw this many inputs before timing starts and then cycle through
// them by remainder, which keeps random generation out of the measured time.
constexpr int SAMPLES = 256;

// Both statics are set up on the first call, forest first, so the scene is complete before its
// mesh is built. Later benchmarks get the same forest and skip the build. A failed build aborts
// the program, because the queries would otherwise run without a mesh.
Forest& NavForest() {
    static Forest forest;
    static bool built = [] {
        NavMeshBuildResult result = NavMesh::Build(forest.world.activeScene());
        if (!result.success)
            std::abort();
        return true;
    }();
    (void)built;
    return forest;
}

// Points on the mesh, so every query has something to find.
Vector3 RandomPointOnMesh(Forest& f) {
    // Draws again until a point lies within 2 units of the mesh, so this ends only when a mesh has
    // been built; taking the forest from NavForest ensures that.
    for (;;) {
        Vector3 p = f.RandomPointAbove(0.0f);
        if (auto hit = NavMesh::SamplePosition(p, 2.0f))
            return hit->position;
    }
}

void BM_NavMeshBuild(benchmark::State& state) {
    Forest& f = NavForest();
    NavMeshBuildSettings settings;
    // The sources are gathered once, outside the loop, so only the build itself is timed.
    // BM_NavMeshGatherAndBuild times both together.
    NavMeshSources sources = NavMeshSources::FromScene(f.world.activeScene(), settings);
    int polygons = 0;
    for (auto _ : state) {
        std::string error;
        auto mesh = NavMeshData::Build(sources, settings, error);
        // SkipWithError does not leave the loop body, so the polygon count below still has to
        // allow for a null mesh.
        if (!mesh)
            state.SkipWithError(error.c_str());
        polygons = mesh ? mesh->polygonCount() : 0;
    }
    state.counters["polygons"] = polygons;
    state.counters["triangles"] = double(sources.walkable().size());
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_NavMeshGatherAndBuild(benchmark::State& state) {
    Forest& f = NavForest();
    for (auto _ : state) {
        std::string error;
        auto mesh = NavMeshData::Build(NavMeshSources::FromScene(f.world.activeScene(), {}), {}, error);
        benchmark::DoNotOptimize(mesh.get());
    }
}
BENCHMARK(BM_NavMeshGatherAndBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PathAcrossTheMap(benchmark::State& state) {
    Forest& f = NavForest();
    std::vector<std::pair<Vector3, Vector3>> pairs;
    while (pairs.size() < SAMPLES) {
        Vector3 a = RandomPointOnMesh(f), b = RandomPointOnMesh(f);
        // Measured on the ground plane, leaving height out. Points span 390 units a side, so
        // nearer pairs are dropped and only long paths are timed.
        if (glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z)) > 300.0f)
            pairs.push_back({a, b});
    }
    size_t i = 0, corners = 0, complete = 0;
    for (auto _ : state) {
        auto& [from, to] = pairs[i++ % pairs.size()];
        NavMeshPath path = NavMesh::CalculatePath(from, to);
        corners += path.corners.size();
        // The comparison adds 0 or 1, which makes the reported counter the share of paths that
        // were complete.
        complete += path.status == NavMeshPathStatus::PATH_COMPLETE;
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.counters["corners"] = double(corners) / double(state.iterations());
    state.counters["complete"] = double(complete) / double(state.iterations());
}
BENCHMARK(BM_PathAcrossTheMap)->Unit(benchmark::kMicrosecond);

void BM_SamplePosition(benchmark::State& state) {
    Forest& f = NavForest();
    std::vector<Vector3> points;
    for (int i = 0; i < SAMPLES; ++i)
        points.push_back(f.RandomPointAbove(0.5f));
    size_t i = 0, found = 0;
    for (auto _ : state)
        found += NavMesh::SamplePosition(points[i++ % points.size()], 1.0f).has_value();
    state.counters["found"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_SamplePosition);

// One frame of 40 agents walking the forest; each takes a new far goal when it arrives.
void BM_FortyAgentsFrame(benchmark::State& state) {
    Forest& f = NavForest();
    // The loop below calls Update by hand instead of running world frames, so the time step is set
    // here.
    f.world.clock().deltaTime = 0.02f;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < Forest::MOVERS; ++i) {
        GameObject* o = GameObject::Create("Walker");
        o->transform().SetPosition(RandomPointOnMesh(f));
        auto* agent = o->AddComponent<NavMeshAgent>();
        agent->speed = 6.0f;
        agents.push_back(agent);
    }
    for (auto _ : state) {
        for (NavMeshAgent* agent : agents) {
            if (!agent->hasPath())
                agent->SetPath(NavMesh::CalculatePath(agent->transform().position(), RandomPointOnMesh(f)));
            agent->Update();
        }
    }
    // The forest outlives this function, so the walkers are destroyed here rather than piling up
    // by 40 with each run.
    for (NavMeshAgent* agent : agents)
        GameObject::Destroy(&agent->gameObject());
    f.world.Frame(0.0);
}
BENCHMARK(BM_FortyAgentsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ho::bench
