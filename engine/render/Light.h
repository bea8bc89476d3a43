#pragma once
// The sun: a directional light shining along its object's +Z. The renderer lights the
// scene with the first enabled one, plus the ambient light of the render settings.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ho {

class World;

class Light final : public Component {
    HO_COMPONENT(Light)
public:
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;

    Light();
    ~Light() override;
    void Reflect(Reflector& r) override;

    // The sun of the current World: the first enabled light, or null.
    static Light* sun();
    static Light* sun(World& world);
};

}  // namespace ho
