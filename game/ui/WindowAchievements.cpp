/*
 * Shows a list of achievement states on a fixed set of tiles, one page at a time. Show stores the
 * list, goes back to the first page and opens the window; opening and paging both end in Refresh,
 * which rewrites the labels, pictures and bars from `achievements` and `page`. CoveringWindow does
 * the hiding and giving back of the caller, with callbackWindow as the memory between Open and
 * BackClose.
 */
#include "game/ui/WindowAchievements.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/ui/CoveringWindow.h"
#include "game/ui/GamesPictures.h"
#include "game/ui/GamesScreenTexts.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/WindowManager.h"

namespace ho {
namespace {

using Texts = GamesScreenTexts;

const Color LOCKED_SYMBOL{0.62f, 0.62f, 0.64f, 0.55f};
const Color LOCKED_STATE{0.72f, 0.70f, 0.66f, 1.0f};
const Color UNLOCKED_STATE{1.0f, 0.85f, 0.35f, 1.0f};

void SetText(const Handle<Text>& label, std::string text) {
    if (label)
        label->text = std::move(text);
}

}  // namespace

// The open state and the page count are bound as lambdas, so a reader gets them worked out at that
// moment rather than a stored copy.
void WindowAchievements::Reflect(Reflector& r) {
    r.Field("callbackWindow", callbackWindow);
    r.Property<bool>("isOpen", [this] { return gameObject().activeSelf(); });
    r.Field("titleText", titleText);
    r.Field("summaryText", summaryText);
    r.Field("pageText", pageText);
    r.Field("page", page);
    r.Property<int>("pageCount", [this] { return PageCount(); });
    r.Method("BackClose", this, &WindowAchievements::BackClose);
    r.Method("NextPage", this, &WindowAchievements::NextPage);
    r.Method("PreviousPage", this, &WindowAchievements::PreviousPage);
}

// The list and the page are set before Open, because Open refreshes the tiles from them at once.
void WindowAchievements::Show(std::vector<AchievementState> states) {
    achievements = std::move(states);
    page = 0;
    Open(CoveringWindow::OpenMenu());
}

void WindowAchievements::Open(IWindow* callback_window) {
    CoveringWindow::Open(*this, callbackWindow, callback_window);
    Refresh();
}

void WindowAchievements::BackClose() {
    CoveringWindow::Close(*this, callbackWindow);
}

// Rounds up: 12 states give 23 / 12 = 1 page, 13 give 24 / 12 = 2. An empty list still counts as
// one page, which keeps the modulo in the paging methods and the clamp in Refresh valid.
int WindowAchievements::PageCount() const {
    return std::max(1, (static_cast<int>(achievements.size()) + PER_PAGE - 1) / PER_PAGE);
}

void WindowAchievements::NextPage() {
    WindowManager::PlayMenuClick();
    page = (page + 1) % PageCount();
    Refresh();
}

// Adding the page count first keeps the left side of the modulo from going negative: from page 0
// of 3, (0 + 3 - 1) % 3 is 2, the last page.
void WindowAchievements::PreviousPage() {
    WindowManager::PlayMenuClick();
    page = (page + PageCount() - 1) % PageCount();
    Refresh();
}

// Completion is tested first, so a finished incremental achievement reads as unlocked rather than
// as its steps. One without a date gets the plain wording.
std::string WindowAchievements::StateText(const AchievementState& state) {
    if (state.completed)
        return state.unlockedAt.empty()
                   ? std::string(Texts::Get(Texts::UNLOCKED))
                   : LanguageScript::Format(Texts::Get(Texts::UNLOCKED_ON), Texts::Date(state.unlockedAt));
    if (state.definition->incremental())
        return LanguageScript::Format(Texts::Get(Texts::STEPS), state.steps, state.definition->totalSteps);
    return std::string(Texts::Get(Texts::LOCKED));
}

void WindowAchievements::Refresh() {
    const GamesPictures& pictures = GamesPictures::Shared();
    // `page` is a public, reflected field, so it is brought into range before it becomes an
    // unsigned index.
    page = std::clamp(page, 0, PageCount() - 1);
    const auto unlocked = std::count_if(achievements.begin(), achievements.end(),
                                        [](const AchievementState& a) { return a.completed; });
    SetText(titleText, std::string(Texts::Get(Texts::ACHIEVEMENTS_TITLE)));
    SetText(summaryText,
            LanguageScript::Format(Texts::Get(Texts::UNLOCKED_COUNT), unlocked, achievements.size()));
    SetText(pageText, LanguageScript::Format(Texts::Get(Texts::PAGE), page + 1, PageCount()));

    for (size_t i = 0; i < tiles.size(); ++i) {
        const Tile& tile = tiles[i];
        // On page 1, tile 3 shows state 1 * 12 + 3 = 15.
        const size_t index = static_cast<size_t>(page) * PER_PAGE + i;
        if (tile.root)
            tile.root->SetActive(index < achievements.size());
        // A tile past the end was hidden just above and keeps its old contents.
        if (index >= achievements.size())
            continue;
        const AchievementState& a = achievements[index];
        const AchievementDefinition& def = *a.definition;
        if (tile.medal)
            tile.medal->sprite = a.completed ? pictures.unlockedMedal : pictures.lockedMedal;
        if (tile.symbol) {
            tile.symbol->sprite = pictures.Symbol(def.icon);
            tile.symbol->color = a.completed ? Color{1, 1, 1, 1} : LOCKED_SYMBOL;
        }
        SetText(tile.name, std::string(Texts::Of(def.name)));
        SetText(tile.description, std::string(Texts::Of(def.description)));
        SetText(tile.state, StateText(a));
        if (tile.state)
            tile.state->color = a.completed ? UNLOCKED_STATE : LOCKED_STATE;
        const bool steps = def.incremental() && !a.completed;
        if (tile.stepsBar)
            tile.stepsBar->SetActive(steps);
        // The casts keep the fraction: 3 of 12 steps fill 0.25, where integer division would give
        // 0.
        if (tile.stepsFill && steps)
            tile.stepsFill->fillAmount = static_cast<float>(a.steps) / static_cast<float>(def.totalSteps);
    }
}

}  // namespace ho
