#include "game/ui/DataFolderWarning.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/WindowManager.h"

namespace ho {

void DataFolderWarning::Reflect(Reflector& r) {
    r.Field("folder", folder);
    r.Field("warningPanel", warningPanel);
    r.Field("warningText", warningText);
    r.Field("checkInterval_secs", checkInterval_secs);
    r.Field("folderWritable", folderWritable);
    r.Method("Check", this, &DataFolderWarning::Check);
}

void DataFolderWarning::Start() {
    if (folder.empty())
        folder = DataFolder::path();
    Check();
}

void DataFolderWarning::Update() {
    sinceCheck_ += Time::unscaledDeltaTime();
    if (sinceCheck_ >= checkInterval_secs)
        Check();
    else if (!folderWritable && shownLanguage_ != LanguageScript::CurLanguage())
        ShowNotice();
}

void DataFolderWarning::Check() {
    sinceCheck_ = 0.0f;
    const bool writable = folder.empty() || DataFolder::CheckWritable(folder).IsOk();
    if (!writable && folderWritable)
        WindowManager::AppendError(Notice());
    folderWritable = writable;
    if (warningPanel)
        warningPanel->SetActive(!writable);
    if (!writable)
        ShowNotice();
}

void DataFolderWarning::ShowNotice() {
    shownLanguage_ = LanguageScript::CurLanguage();
    if (warningText)
        warningText->text = Notice();
}

std::string DataFolderWarning::Notice() const {
    return LanguageScript::Format(
        LanguageScript::Get(LanguageScript::noticeTexts, LanguageScript::DATA_FOLDER_NOT_WRITABLE), folder);
}

}  // namespace ho
