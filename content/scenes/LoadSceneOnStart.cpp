/*
 * Requests the load from Start, asynchronously, so sceneName has to be set before then.
 */
#include "content/scenes/LoadSceneOnStart.h"

#include "engine/core/Reflect.h"
#include "engine/core/SceneManager.h"

namespace ho {

void LoadSceneOnStart::Reflect(Reflector& r) { r.Field("sceneName", sceneName); }

void LoadSceneOnStart::Start() { SceneManager::LoadSceneAsync(sceneName); }

}  // namespace ho
