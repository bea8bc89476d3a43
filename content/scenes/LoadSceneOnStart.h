#pragma once
// Loads another scene as soon as its object has started: how the start scene, once the
// managers are up, hands over to the main menu.
#include <string>

#include "engine/core/Component.h"

namespace ho {

class LoadSceneOnStart : public Component {
    HO_COMPONENT(LoadSceneOnStart)
public:
    std::string sceneName;  // scene to load

    void Reflect(Reflector& r) override;
    void Start() override;
};

}  // namespace ho
