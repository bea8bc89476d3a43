/*
 * Fills a fixed set of label columns from a stored list of leaderboards and shows the screen in
 * place of the window it covers. Show replaces the stored list and goes through Open, which ends
 * in Refresh, so the labels are rewritten on every opening. BackClose hands CoveringWindow the
 * same callbackWindow that Open gave it.
 */
#include "game/ui/WindowLeaderboards.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/ui/CoveringWindow.h"
#include "game/ui/GamesScreenTexts.h"

namespace ho {
namespace {

using Texts = GamesScreenTexts;

void SetText(const Handle<Text>& label, std::string text) {
    if (label)
        label->text = std::move(text);
}

void SetShown(const Handle<Text>& label, bool shown) {
    if (label)
        label->gameObject().SetActive(shown);
}

}  // namespace

void WindowLeaderboards::Reflect(Reflector& r) {
    r.Field("callbackWindow", callbackWindow);
    r.Property<bool>("isOpen", [this] { return gameObject().activeSelf(); });
    r.Field("titleText", titleText);
    r.Method("BackClose", this, &WindowLeaderboards::BackClose);
}

void WindowLeaderboards::Show(std::vector<LeaderboardState> boards) {
    // Stored before Open, because Refresh reads this list and takes no argument.
    leaderboards = std::move(boards);
    Open(CoveringWindow::OpenMenu());
}

void WindowLeaderboards::Open(IWindow* callback_window) {
    CoveringWindow::Open(*this, callbackWindow, callback_window);
    Refresh();
}

void WindowLeaderboards::BackClose() {
    CoveringWindow::Close(*this, callbackWindow);
}

void WindowLeaderboards::Refresh() {
    SetText(titleText, std::string(Texts::Get(Texts::LEADERBOARDS_TITLE)));
    for (size_t c = 0; c < columns.size(); ++c) {
        const Column& column = columns[c];
        // Columns and boards pair up by position: with three columns and two boards, column 2 gets
        // null, so its name and description stay as they were, its empty label shows and its rows
        // are hidden.
        const LeaderboardState* board = c < leaderboards.size() ? &leaderboards[c] : nullptr;
        if (board) {
            SetText(column.name, std::string(Texts::Of(board->definition->name)));
            SetText(column.description, std::string(Texts::Of(board->definition->description)));
        }
        const size_t count = board ? board->scores.size() : 0;
        SetText(column.empty, std::string(Texts::Get(Texts::NO_SCORES)));
        SetShown(column.empty, count == 0);
        for (size_t i = 0; i < column.rows.size(); ++i) {
            const Row& row = column.rows[i];
            const bool shown = i < count;
            if (row.root)
                row.root->SetActive(shown);
            // A hidden row keeps its old texts. Skipping it also keeps scores[i] in range and
            // covers a null board, whose count is 0.
            if (!shown)
                continue;
            const LeaderboardScore& s = board->scores[i];
            SetText(row.rank, std::to_string(i + 1) + ".");
            SetText(row.score, std::to_string(s.score));
            SetText(row.date, Texts::Date(s.reportedAt));
        }
    }
}

}  // namespace ho
