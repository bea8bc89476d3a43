/*
 * Turns the frame's key and text events into an edited command line and shows it, with recent
 * output, as rows of text in a panel. Awake builds the panel hidden; Open and Close switch it
 * together with the keyboard capture. While the console is open, Update feeds events in order to
 * the line editor, the scroll offset or Run, which executes the line and prints into a bounded
 * queue. Refresh then copies queue, offset and prompt into reused rows, so a change to that state
 * shows at the next Refresh, not at once.
 */
#include "engine/ui/ConsoleOverlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ho {
namespace {

constexpr float kPadding = 6.0f;  // points around the text and between output and prompt

}  // namespace

void ConsoleOverlay::Reflect(Reflector& r) {
    // Only a getter is given: opening and closing go through the methods, which keep the flag, the
    // panel and the keyboard capture in step.
    r.Property<bool>("isOpen", [this] { return open_; });
    r.Field("visibleLines", visibleLines);
    r.Field("fontSize", fontSize);
    r.Method("Open", this, &ConsoleOverlay::Open);
    r.Method("Close", this, &ConsoleOverlay::Close);
}

void ConsoleOverlay::Awake() {
    if (!GetComponent<RectTransform>())
        gameObject().AddComponent<RectTransform>();
    if (!GetComponent<Canvas>()) {
        gameObject().AddComponent<Canvas>()->sortingOrder = CANVAS_SORTING_ORDER;
        auto* scaler = gameObject().AddComponent<CanvasScaler>();
        scaler->uiScaleMode = ScaleMode::CONSTANT_PIXEL_SIZE;
    }
    GameObject* panel = GameObject::Create("Console Panel", &gameObject());
    // Must be set before MakeRow runs, which parents its rows to panel_.
    panel_ = panel;
    auto* rt = panel->AddComponent<RectTransform>();
    // Anchored along the whole top edge; the height is left to Refresh, which knows the line count
    // and font.
    rt->anchorMin = {0.0f, 1.0f};
    rt->anchorMax = {1.0f, 1.0f};
    rt->pivot = {0.5f, 1.0f};
    // A graphic that takes raycasts and has no handler: presses on the panel stop here.
    panel->AddComponent<Image>();
    // A thin line along the bottom, so the panel's edge shows over a dark scene too.
    GameObject* edge = GameObject::Create("Console Edge", panel);
    auto* edgeRect = edge->AddComponent<RectTransform>();
    edgeRect->anchorMin = {0.0f, 0.0f};
    edgeRect->anchorMax = {1.0f, 0.0f};
    edgeRect->pivot = {0.5f, 0.0f};
    edgeRect->sizeDelta = {0.0f, 1.5f};
    edge->AddComponent<Image>()->color = {inputColor.r, inputColor.g, inputColor.b, 0.5f};
    promptRow_ = MakeRow("Console Prompt");
    panel->SetActive(false);
}

InputSystem* ConsoleOverlay::input() const {
    return world().GetSystem<InputSystem>();
}

void ConsoleOverlay::Open() {
    if (open_)
        return;
    open_ = true;
    if (InputSystem* in = input())
        in->CaptureKeyboard(true);
    if (panel_)
        panel_->SetActive(true);
    Refresh();
}

void ConsoleOverlay::Close() {
    // Without this return, disabling a closed console would release a keyboard capture that
    // another text box holds.
    if (!open_)
        return;
    open_ = false;
    if (InputSystem* in = input())
        in->CaptureKeyboard(false);
    if (panel_)
        panel_->SetActive(false);
}

void ConsoleOverlay::OnDisable() {
    // The keyboard must not stay with a console nobody can see.
    Close();
}

void ConsoleOverlay::Update() {
    InputSystem* in = input();
    if (!in)
        return;
    if (!in->HasButton(TOGGLE_BUTTON))
        in->BindKey(TOGGLE_BUTTON, DEFAULT_TOGGLE_KEY);
    const std::vector<Key> toggleKeys = in->ButtonKeys(TOGGLE_BUTTON);
    auto isToggle = [&](Key key) {
        return std::find(toggleKeys.begin(), toggleKeys.end(), key) != toggleKeys.end();
    };
    // Someone else's text box (a key being rebound) has the keyboard: its keys are its own.
    const bool keyboardTaken = in->keyboardCaptured() && !open_;
    // The toggle key also types its character (` or ё): the text right after it is not input.
    bool afterToggle = false;
    // Order matters, as a key may open or close the console midway and open_ is read again for
    // each event. With the toggle key, its character and then "a" in one frame, the console opens,
    // drops the first character and inserts "a".
    for (const TextEvent& e : in->textEvents()) {
        if (e.isText()) {
            if (open_ && !afterToggle)
                editor_.Insert(e.text);
            afterToggle = false;
        } else if (isToggle(e.key) && !e.repeat && !keyboardTaken) {
            open_ ? Close() : Open();
            afterToggle = true;
        } else {
            afterToggle = false;
            if (open_)
                Type(e);
        }
    }
    // Run every frame while open, so edits, scrolling, printed lines and changed public fields all
    // reach the rows.
    if (open_)
        Refresh();
}

void ConsoleOverlay::Type(const TextEvent& e) {
    switch (e.key) {
        case Key::RETURN:
            // A held Enter must not run anything again.
            if (!e.repeat)
                Run(editor_.Commit());
            break;
        case Key::BACKSPACE:
            editor_.Backspace();
            break;
        case Key::DELETE:
            editor_.Delete();
            break;
        case Key::LEFT:
            editor_.MoveLeft();
            break;
        case Key::RIGHT:
            editor_.MoveRight();
            break;
        case Key::HOME:
            editor_.MoveHome();
            break;
        case Key::END:
            editor_.MoveEnd();
            break;
        case Key::UP:
            editor_.HistoryUp();
            break;
        case Key::DOWN:
            editor_.HistoryDown();
            break;
        case Key::PAGE_UP:
            // A page is one line less than what is shown, so one line stays in view as a landmark;
            // at least 1, so that a single visible line still scrolls.
            Scroll(std::max(1, shownLines() - 1));
            break;
        case Key::PAGE_DOWN:
            Scroll(-std::max(1, shownLines() - 1));
            break;
        case Key::ESCAPE:
            Close();
            break;
        default:
            break;
    }
}

void ConsoleOverlay::Run(const std::string& line) {
    // Echoed before parsing, so an error appears beneath the line that caused it.
    Print("> " + line, ConsoleLineKind::INPUT);
    std::optional<std::vector<std::string>> words = Console::SplitWords(line);
    if (!words) {
        Print("unclosed quote", ConsoleLineKind::ERROR);
        return;
    }
    // A blank line ends here; front() below needs at least one word.
    if (words->empty())
        return;
    const std::string command = words->front();
    std::vector<std::string> args(words->begin() + 1, words->end());
    if (command == "load") {
        // Loading finishes on a later frame; nothing here waits for it.
        if (args.size() != 1)
            Print("usage: load SCENE", ConsoleLineKind::ERROR);
        else if (world().LoadSceneAsync(args[0])->failed)
            Print(fmt::format("no scene named '{}'", args[0]), ConsoleLineKind::ERROR);
        return;
    }
    if (command == "wait" || command == "frames" || command == "realtime") {
        Print(fmt::format("'{}' waits between the lines of a script; run scripts with --script", command),
              ConsoleLineKind::ERROR);
        return;
    }
    const CommandHandler* handler = Console::FindCommand(command);
    if (!handler) {
        Print(fmt::format("unknown command '{}'", command), ConsoleLineKind::ERROR);
        return;
    }
    CommandResult result;
    // A handler's exception becomes an error line instead of escaping into the frame's Update.
    try {
        result = (*handler)(world(), args);
    } catch (const std::exception& e) {
        result = CommandResult::Error(e.what());
    }
    if (!result.output.empty())
        Print(result.output, result.ok ? ConsoleLineKind::OUTPUT : ConsoleLineKind::ERROR);
}

void ConsoleOverlay::Print(std::string_view text, ConsoleLineKind kind) {
    size_t begin = 0;
    while (true) {
        size_t end = text.find('\n', begin);
        // At the last piece end is npos, and substr cuts the oversized count at the end of the
        // text. "a\nb" gives "a" and "b"; an empty text still adds one empty line.
        output_.push_back({std::string(text.substr(begin, end - begin)), kind});
        if (end == std::string_view::npos)
            break;
        begin = end + 1;
    }
    // The oldest lines go first, and a limit of 0 still keeps one. Resetting the scroll afterwards
    // also keeps the offset within the shortened queue.
    while (output_.size() > std::max<size_t>(outputLimit, 1))
        output_.pop_front();
    scroll_ = 0;  // new output shows at once
}

int ConsoleOverlay::shownLines() const {
    // Clamped at each use because the field is public and can change at any time.
    return std::clamp(visibleLines, 1, 100);
}

void ConsoleOverlay::Scroll(int lines) {
    // Stops when the oldest line reaches the top row: with 30 lines and 12 shown the most is 18,
    // so two page-ups of 11 go to 11, then 18. Output that fits gives 0.
    int most = std::max(0, static_cast<int>(output_.size()) - shownLines());
    scroll_ = std::clamp(scroll_ + lines, 0, most);
}

std::string ConsoleOverlay::promptText() const {
    const std::string& text = editor_.text();
    return "> " + text.substr(0, editor_.caret()) + "|" + text.substr(editor_.caret());
}

Text* ConsoleOverlay::MakeRow(const char* name) {
    GameObject* row = GameObject::Create(name, panel_.get());
    auto* rt = row->AddComponent<RectTransform>();
    rt->anchorMin = {0.0f, 0.0f};
    rt->anchorMax = {1.0f, 0.0f};
    rt->pivot = {0.0f, 0.0f};
    auto* text = row->AddComponent<Text>();
    text->wrap = false;  // a long line runs off the right edge instead of pushing the rest away
    text->alignment = TextAnchor::LOWER_LEFT;
    return text;
}

void ConsoleOverlay::PlaceRow(Text& row, float y, float lineHeight) {
    auto* rt = row.GetComponent<RectTransform>();
    rt->anchoredPosition = {kPadding, y};
    // The row's anchors span the panel's width, so the negative width takes the padding off both
    // sides: 12 points narrower, starting 6 in.
    rt->sizeDelta = {-2.0f * kPadding, lineHeight};
    row.fontSize = fontSize;
}

void ConsoleOverlay::Refresh() {
    if (!panel_ || !promptRow_)
        return;
    const int lines = shownLines();
    const std::shared_ptr<Font>& font = Font::Default();
    const float lineHeight = font ? font->LineMetrics(fontSize).lineHeight() : fontSize * 1.25f;

    // Three paddings: below the prompt, between prompt and output, and above the output. With 12
    // lines of height 20 that is 18 + 13 * 20 = 278; the prompt starts at 6, the newest line at
    // 32, and the oldest shown ends at 272.
    panel_->GetComponent<RectTransform>()->sizeDelta = {0.0f, 3.0f * kPadding + (lines + 1) * lineHeight};
    panel_->GetComponent<Image>()->color = backgroundColor;

    PlaceRow(*promptRow_, kPadding, lineHeight);
    promptRow_->text = promptText();
    promptRow_->color = inputColor;

    // Rows are only ever added; when visibleLines shrinks, the surplus is deactivated below and
    // reused if it grows again.
    while (rows_.size() < static_cast<size_t>(lines))
        rows_.push_back(MakeRow("Console Line"));
    for (size_t i = 0; i < rows_.size(); ++i) {
        Text* row = rows_[i].get();
        if (!row)
            continue;
        bool used = i < static_cast<size_t>(lines);
        row->gameObject().SetActive(used);
        if (!used)
            continue;
        PlaceRow(*row, 2.0f * kPadding + (static_cast<float>(i) + 1.0f) * lineHeight, lineHeight);
        // Counts back from the newest line: with 30 lines and a scroll of 11, row 0 shows
        // output_[18] and row 1 output_[17].
        size_t back = i + static_cast<size_t>(scroll_);
        if (back < output_.size()) {
            const ConsoleLine& line = output_[output_.size() - 1 - back];
            row->text = line.text;
            row->color = line.kind == ConsoleLineKind::ERROR   ? errorColor
                         : line.kind == ConsoleLineKind::INPUT ? inputColor
                                                               : outputColor;
        } else {
            // Rows are reused, so one with no line to show must lose its earlier text.
            row->text.clear();
        }
    }
}

}  // namespace ho
