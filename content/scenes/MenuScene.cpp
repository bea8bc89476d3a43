#include "content/scenes/MenuScene.h"

#include "engine/core/GameObject.h"

namespace ho {

void BuildMenuScene(Scene&) { GameObject::Create("Main Camera")->tag = "MainCamera"; }

}  // namespace ho
