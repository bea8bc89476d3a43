#pragma once
// Shape checks shared by the prop tests.
#include "engine/render/Mesh.h"

namespace ho::test {

// Edges used by only one triangle, matching corners by position (flat-shaded meshes repeat
// their vertices per face): a closed surface has none, a hole shows as some.
size_t OpenEdges(const Mesh& mesh);

}  // namespace ho::test
