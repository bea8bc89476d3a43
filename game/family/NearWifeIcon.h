#pragma once
// The HUD's spouse icon: once the squirrel is old enough for a spouse and has none, it
// points to the nearest potential spouse of the summer forest. The nearest one is looked
// for once per recalcInterval, not every frame; the icon shows while that spouse lies
// less than 90 degrees off the squirrel's heading and farther than iconDisableDist (closer
// it is in plain sight), placed on screen 2 units above it. Inside a hollow, in winter and
// with a spouse it stays hidden.
//
// The distance that hides it is the one of the last search, so it lags by up to
// recalcInterval; the angle and the place on screen follow every frame.
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "game/ui/IInitializableUI.h"

namespace ho {

class Image;
class OutsideWife;

class NearWifeIcon final : public Component, public IInitializableUI {
    HO_COMPONENT(NearWifeIcon)
public:
    std::vector<Handle<OutsideWife>> wildWifes;               // every potential spouse of the summer scene
    Handle<Image> img;                                        // the icon, on this object
    float recalcCooldown = 0.0f;                              // seconds since the last search
    float recalcInterval = 1.0f;                              // seconds between two searches
    float iconDisableDist = 10.0f;                            // closer than this the icon hides, metres
    float curDistToWife = std::numeric_limits<float>::max();  // at the last search
    Handle<GameObject> nearestWife;                           // found by the last search, or none
    Handle<GameObject> playerGO;                              // the object tagged "Player"
    std::string curScene;                                     // the name of the scene loaded last

    void Reflect(Reflector& r) override;
    // Takes the image and follows scene loads (once, from the canvas's initialiser).
    void InitializeUI() override;
    void Update() override;

    // Remembers the scene; in the summer forest takes its spouses and the player anew.
    void OnSceneLoaded(Scene& scene, LoadSceneMode mode);
    // Every potential spouse below the scene's objects tagged "AI", switched off ones too,
    // and the player.
    void GetObjs(Scene& scene);
    bool IsMustShow() const;
    // The nearest spouse to the player, or none; its distance goes to curDistToWife.
    GameObject* GetNearestWife();
    // Shows or hides the icon by the angle and `distToWife`.
    void CheckImgState(float distToWife);
    bool IsImgAngleCorrect() const;
    bool IsImgDistCorrect(float distToWife) const;
    // Moves the icon to where the point 2 units above the spouse shows on screen.
    void CorrectImgPos();
    // Changes the image's enabled flag only when it differs.
    void SetState(bool enabled);
    bool IsPlayerInHole() const;
    bool HaveWife() const;

private:
    int sceneLoadedId_ = -1;
};

}  // namespace ho
