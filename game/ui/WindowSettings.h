#pragma once
// The settings window's language choice: the language every text lookup uses, the
// language buttons that show it, and the rewrite of every static window label when it
// changes. The window's other settings and its opening and closing join this class.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace ho {

class WindowSettings final : public Component {
    HO_COMPONENT(WindowSettings)
public:
    Color pressedColor{0.968f, 0.593f, 0.257f, 1.0f};  // tint of the selected button; the others are white
    int32_t curLanguage = 0;  // LanguageScript::ENGLISH or ::RUSSIAN; saved with the player
    std::vector<Handle<Button>> languageButtons;  // one per language, in language order

    void Reflect(Reflector& r) override;

    // A language button: click, store the language, tell the listeners (they already
    // see the new language), then rewrite the labels. An index that names no language
    // is refused with a warning.
    void ChangeLanguageButton(int language);
    // Tints the current language's button and rewrites label i of the window manager's
    // windowsText with windowTexts[curLanguage][i].
    void ChangeLanguage();
    // Russian for a Russian, Ukrainian or Belarusian system, English for any other.
    void DetectLanguage();
    // The language index DetectLanguage picks for an ISO 639-1 code.
    static int32_t LanguageFor(const std::string& systemLanguage);
};

}  // namespace ho
