#include "game/ui/BillBoardSprite.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace ho {

void BillBoardSprite::Reflect(Reflector& r) {
    r.Field("targetObj", targetObj);
    r.Field("offset", offset);
}

void BillBoardSprite::Update() {
    if (targetObj)
        transform().SetPosition(targetObj->transform().position() + offset);
    // Forward points from the camera to the picture, so a picture drawn facing -Z shows
    // its front to the camera.
    if (Camera* camera = Camera::main())
        transform().SetForward(transform().position() - camera->transform().position());
}

}  // namespace ho
