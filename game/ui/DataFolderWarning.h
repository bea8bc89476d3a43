#pragma once
// Tells the player, where a player looks, that progress is not being kept: while the data
// folder cannot be written, a line on the HUD, and each time it becomes so, a line in the
// main menu's error text (and the log). The folder is probed at start and then every
// checkInterval_secs of real time, so a paused game (time scale 0) still notices, and the
// line goes away once the folder can be written again.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace ho {

class DataFolderWarning final : public Component {
    HO_COMPONENT(DataFolderWarning)
public:
    std::string folder;               // the folder probed: the data folder unless set before start
    Handle<GameObject> warningPanel;  // on the HUD; shown while the folder cannot be written
    Handle<Text> warningText;
    float checkInterval_secs = 5.0f;  // real time between probes
    bool folderWritable = true;       // what the last probe found

    void Reflect(Reflector& r) override;
    void Start() override;
    void Update() override;

    // Probes the folder now and shows or hides the warning. A run without a data folder
    // (a test world) has nothing to lose and shows nothing.
    void Check();

private:
    // The notice naming the folder as `shownFolder`: the whole path in the main menu's error
    // text and the log, its end on the HUD's narrow note.
    static std::string Notice(const std::string& shownFolder);
    void ShowNotice();

    float sinceCheck_ = 0.0f;
    int shownLanguage_ = -1;  // the language of the text on the HUD line
};

}  // namespace ho
