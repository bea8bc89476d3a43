#pragma once
// The in-game console: the keys of the input button "Console" (backquote, the key left of 1,
// unless rebound) open a panel across the top of the window with the last lines of output
// and a prompt. While it is open it has
// the physical keyboard (InputSystem::CaptureKeyboard), so what is typed goes into the
// prompt and not to the game; gamepads, pointers outside the panel and what commands
// inject still work, so `press Jump` typed here jumps. The panel takes pointer presses on
// itself.
//
// Enter runs the line through the Console (get, set, call, dump, expect, press, key ...) and
// prints its output, errors in their own colour; `load SCENE` starts loading the scene. The
// prompt edits like a shell's: left/right, home/end, backspace/delete, up/down through the
// lines entered before, page up/down through the output, escape closes.
//
// The object it sits on becomes a canvas of its own, drawn over every other one (unless
// a Canvas is there already), in logical points. Put it on a root object kept alive across
// scenes:
//   GameObject* console = GameObject::Create("Console");
//   console->AddComponent<ConsoleOverlay>();
//   GameObject::DontDestroyOnLoad(console);
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Key.h"
#include "engine/ui/LineEditor.h"

namespace ho {

class GameObject;
class InputSystem;
class RectTransform;
class Text;
struct TextEvent;

enum class ConsoleLineKind { INPUT, OUTPUT, ERROR };

struct ConsoleLine {
    std::string text;
    ConsoleLineKind kind = ConsoleLineKind::OUTPUT;
};

class ConsoleOverlay final : public Component {
    HO_COMPONENT(ConsoleOverlay)
public:
    static constexpr int CANVAS_SORTING_ORDER = 30000;
    // The input button whose keys open and close the console; bound to DEFAULT_TOGGLE_KEY
    // when nobody bound it before. While another text box has the keyboard they do nothing.
    static constexpr const char* TOGGLE_BUTTON = "Console";
    static constexpr Key DEFAULT_TOGGLE_KEY = Key::BACKQUOTE;

    int visibleLines = 12;      // output lines shown above the prompt, 1..100
    int fontSize = 16;          // points
    size_t outputLimit = 1000;  // lines kept for scrolling back
    Color backgroundColor{0.03f, 0.05f, 0.04f, 0.88f};
    Color inputColor{0.62f, 0.80f, 1.0f, 1.0f};
    Color outputColor{0.90f, 0.92f, 0.88f, 1.0f};
    Color errorColor{1.0f, 0.48f, 0.42f, 1.0f};

    void Reflect(Reflector& r) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    bool isOpen() const { return open_; }
    void Open();
    void Close();
    // Adds lines to the output (text with line breaks becomes several lines).
    void Print(std::string_view text, ConsoleLineKind kind = ConsoleLineKind::OUTPUT);

    const std::deque<ConsoleLine>& output() const { return output_; }
    const LineEditor& prompt() const { return editor_; }
    // Output lines scrolled back from the newest.
    int scrollOffset() const { return scroll_; }
    // The text the prompt row shows now, caret included.
    std::string promptText() const;

private:
    void Type(const TextEvent& event);
    void Run(const std::string& line);
    void Scroll(int lines);
    int shownLines() const;
    void Refresh();
    Text* MakeRow(const char* name);
    void PlaceRow(Text& row, float y, float lineHeight);
    InputSystem* input() const;

    LineEditor editor_;
    std::deque<ConsoleLine> output_;
    Handle<GameObject> panel_;
    std::vector<Handle<Text>> rows_;  // rows_[0] is the newest line, just above the prompt
    Handle<Text> promptRow_;
    bool open_ = false;
    int scroll_ = 0;
};

}  // namespace ho
