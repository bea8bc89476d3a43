/*
 * Holds the current language and brings the language buttons and the static labels in line with
 * it. A button press stores the index, broadcasts the change and then rewrites the labels, while
 * DetectLanguage only stores an index and leaves the screen as it is until ChangeLanguage runs.
 */
#include "game/ui/WindowSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvent.h"
#include "game/core/Managers.h"
#include "game/core/Messenger.h"
#include "game/core/SoundIndex.h"
#include "game/core/SoundManager.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/WindowManager.h"

namespace ho {

void WindowSettings::Reflect(Reflector& r) {
    r.Field("pressedColor", pressedColor);
    r.Field("curLanguage", curLanguage);
    r.Field("languageButtons", languageButtons);
    r.Method("ChangeLanguageButton", this, &WindowSettings::ChangeLanguageButton);
    r.Method("ChangeLanguage", this, &WindowSettings::ChangeLanguage);
    r.Method("DetectLanguage", this, &WindowSettings::DetectLanguage);
}

void WindowSettings::ChangeLanguageButton(int language) {
    // Refused before the click sound and the broadcast, so a bad index has no effect beyond the
    // warning.
    if (language < 0 || language >= LanguageScript::LANGUAGE_COUNT) {
        Log::Warn("Language {} does not exist; the language stays {}", language, curLanguage);
        return;
    }
    if (Managers::soundManager)
        Managers::soundManager->PlayAudioClip(static_cast<int>(SoundIndex::MENU_CLICK));
    curLanguage = language;
    Messenger<>::Broadcast(GameEvent::LANGUAGE_CHANGE);
    ChangeLanguage();
}

void WindowSettings::ChangeLanguage() {
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    // Every button is recoloured, not just the chosen one, so the one selected before goes back to
    // white.
    for (size_t i = 0; i < languageButtons.size(); ++i)
        if (Button* button = languageButtons[i].get())
            if (Graphic* graphic = button->target())
                graphic->color = static_cast<int32_t>(i) == curLanguage ? pressedColor : white;

    if (!Managers::windowManager)
        return;
    const auto& labels = Managers::windowManager->windowsText;
    // The first language's row gives the key count for whichever language is current.
    const size_t keys = LanguageScript::windowTexts[0].size();
    if (labels.size() > keys)
        Log::Warn("{} window labels but only {} label texts: the labels past them keep their text",
                  labels.size(), keys);
    // Stops at the shorter list: with 12 labels and 10 texts, labels 0 to 9 are rewritten and 10
    // and 11 are left.
    for (size_t i = 0; i < labels.size() && i < keys; ++i)
        if (Text* label = labels[i].get())
            label->text = LanguageScript::Get(LanguageScript::windowTexts, curLanguage, static_cast<int>(i));
}

void WindowSettings::DetectLanguage() {
    curLanguage = LanguageFor(SystemLanguage::Get());
}

int32_t WindowSettings::LanguageFor(const std::string& systemLanguage) {
    // The comparison is exact, so "RU" or "ru-RU" would select English.
    const bool russianReader = systemLanguage == "ru" || systemLanguage == "uk" || systemLanguage == "be";
    return russianReader ? LanguageScript::RUSSIAN : LanguageScript::ENGLISH;
}

}  // namespace ho
