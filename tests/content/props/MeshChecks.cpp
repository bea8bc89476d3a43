/*
 * Finds holes by counting how many triangles share each edge, with corners matched by rounded
 * position.
 */
#include "MeshChecks.h"

#include <map>
#include <tuple>

namespace ho::test {

size_t OpenEdges(const Mesh& mesh) {
    using Key = std::tuple<int, int, int>;
    auto key = [&](uint32_t i) {
        // Corners within the same 1/2000 of a unit merge: 0.1 and 0.10001 both give 200.
        glm::ivec3 q = glm::round(mesh.vertices[i] * 2000.0f);
        return Key{q.x, q.y, q.z};
    };
    std::map<std::pair<Key, Key>, int> uses;
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            Key a = key(mesh.triangles[t + e]), b = key(mesh.triangles[t + (e + 1) % 3]);
            if (a == b)
                continue;  // a collapsed edge at a pole
            ++uses[a < b ? std::pair{a, b} : std::pair{b, a}];
        }
    // An odd count marks an edge lacking a partner.
    size_t open = 0;
    for (const auto& [edge, n] : uses)
        open += n % 2;
    return open;
}

}  // namespace ho::test
