/*
 * Shows the running quest's help text and its two pictures while the game stands still. Open
 * refuses unless a quest runs; otherwise it stops time, fills the window by the quest's help index
 * and activates it last. BackClose starts time again, reopens the stored caller and hides the
 * window.
 */
#include "game/ui/WindowQuestHelp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "game/quests/QuestSpawner.h"
#include "game/ui/LanguageScript.h"

namespace ho {
namespace {

// A help index the picture lists do not reach (a kind added without pictures) shows no
// picture rather than another quest's.
void ShowPicture(const Handle<Image>& image, const std::vector<Sprite>& pictures, int index) {
    if (!image)
        return;
    // With 3 pictures, indices 0 to 2 are known; -1 and 3 clear the sprite and disable the image
    // until a later known index enables it again.
    const bool known = index >= 0 && static_cast<size_t>(index) < pictures.size();
    image->sprite = known ? pictures[static_cast<size_t>(index)] : Sprite{};
    image->SetEnabled(known);
}

}  // namespace

void WindowQuestHelp::Reflect(Reflector& r) {
    r.Field("callbackWindow", callbackWindow);
    r.Property<bool>("isOpen", [this] { return IsOpen(); });
    r.Field("questHelpDescription", questHelpDescription);
    r.Field("helpImage1", helpImage1);
    r.Field("helpImage2", helpImage2);
    r.Field("questHelpSprites1", questHelpSprites1);
    r.Field("questHelpSprites2", questHelpSprites2);
    r.Method("Open", this, &WindowQuestHelp::OpenWithoutCaller);
    r.Method("BackClose", this, &WindowQuestHelp::BackClose);
}

bool WindowQuestHelp::IsOpen() const {
    return gameObject().activeSelf();
}

void WindowQuestHelp::Open(IWindow* callback_window) {
    const QuestSpawner* spawner = QuestSpawner::Current();
    const IQuest* quest = spawner ? spawner->curQuest.get() : nullptr;
    if (!quest) {
        Log::Warn("The quest help opens only while a quest runs");
        return;
    }
    Time::SetTimeScale(0.0f);
    const int i = quest->helpImageId;
    if (questHelpDescription)
        questHelpDescription->text = std::string(LanguageScript::Get(LanguageScript::questDescriptions, i));
    // Must run before the lists are read below, so that pictures it puts there for this index are
    // shown.
    if (paintPictures)
        paintPictures(i);
    ShowPicture(helpImage1, questHelpSprites1, i);
    ShowPicture(helpImage2, questHelpSprites2, i);
    if (auto* caller = dynamic_cast<Component*>(callback_window))
        callbackWindow = caller;
    gameObject().SetActive(true);
}

void WindowQuestHelp::OpenWithoutCaller() {
    Open(nullptr);
}

void WindowQuestHelp::BackClose() {
    // A call while closed must stop here, or it would set time running under another window's
    // pause.
    if (!IsOpen())
        return;
    Time::SetTimeScale(1.0f);
    if (auto* caller = dynamic_cast<IWindow*>(callbackWindow.get()))
        caller->Open(this);
    gameObject().SetActive(false);
}

}  // namespace ho
