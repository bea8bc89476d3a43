#include "game/ui/DataFolderWarning.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/WindowManager.h"

namespace ho {
namespace {

// The most of a folder's path the HUD's narrow note shows, and the least, in characters: a
// path has no spaces to wrap at, so a long one would run out of the note's box.
constexpr size_t SHOWN_PATH_MOST = 40;
constexpr size_t SHOWN_PATH_LEAST = 16;

// A long path's last `length` characters, the first an ellipsis, from a separator where one
// falls in the first half of what is kept: the end is what names the folder. Cut between
// characters, never inside one.
std::string ShownPath(const std::string& path, size_t length) {
    std::vector<size_t> starts;  // of each character of the UTF-8
    for (size_t i = 0; i < path.size(); ++i)
        if ((static_cast<unsigned char>(path[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    if (starts.size() <= length)
        return path;
    size_t from = starts[starts.size() - (length - 1)];
    const size_t separator = path.find('/', from);
    if (separator != std::string::npos && separator - from <= (path.size() - from) / 2 &&
        separator + 1 < path.size())
        from = separator;
    return "…" + path.substr(from);
}

// Whether `text` fits `label`'s box with half a line to spare, which the rounding of the
// letters' size on the screen may take.
bool Fits(const Text& label, const std::string& text) {
    const RectTransform* rect = label.GetComponent<RectTransform>();
    if (!rect)
        return true;
    Font& font = label.font ? *label.font : *Font::Default();
    TextSettings place;
    place.pixelSize = label.fontSize;
    place.box = rect->rect().size();
    place.alignment = label.alignment;
    place.wrap = label.wrap;
    place.lineSpacing = label.lineSpacing;
    TextLayout layout;
    layout.Build(font, text, place);
    return layout.size().y + 0.5f * font.LineMetrics(label.fontSize).lineHeight() <= place.box.y;
}

}  // namespace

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
        WindowManager::AppendError(Notice(folder));
    folderWritable = writable;
    if (warningPanel)
        warningPanel->SetActive(!writable);
    if (!writable)
        ShowNotice();
}

void DataFolderWarning::ShowNotice() {
    shownLanguage_ = LanguageScript::CurLanguage();
    if (!warningText)
        return;
    // As much of the path's end as the note holds.
    size_t length = SHOWN_PATH_MOST;
    std::string notice = Notice(ShownPath(folder, length));
    while (length > SHOWN_PATH_LEAST && !Fits(*warningText, notice))
        notice = Notice(ShownPath(folder, length -= 4));
    warningText->text = notice;
}

std::string DataFolderWarning::Notice(const std::string& shownFolder) {
    return LanguageScript::Format(
        LanguageScript::Get(LanguageScript::noticeTexts, LanguageScript::DATA_FOLDER_NOT_WRITABLE),
        shownFolder);
}

}  // namespace ho
