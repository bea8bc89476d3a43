/*
 * Checks how injected pointers and keys become raycast hits, presses, drags and clicks on UI
 * elements. A test lays out elements, injects events, runs a frame with Step and compares what
 * reached the handlers with the expected sequence. Recorder keeps the raw pointer calls as text,
 * while ButtonLog counts what a Button reports. Later tests add the rules that keep a button from
 * being pressed: hidden, covered, or in a group that is not interactable.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/console/Console.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"

namespace ho::test {
namespace {

// Writes each call down as text such as "drag 150,120", so one comparison checks kind, place and
// order together.
class Recorder final : public Component, public PointerHandler {
    HO_COMPONENT(Recorder)
public:
    std::vector<std::string> events;
    void OnPointerDown(const PointerEventData& d) override { Note("down", d); }
    void OnDrag(const PointerEventData& d) override { Note("drag", d); }
    void OnPointerUp(const PointerEventData& d) override {
        // releasedOverTarget is kept in the text because it separates letting go on the element
        // from letting go elsewhere.
        Note(d.releasedOverTarget ? "up over" : "up away", d);
    }

private:
    void Note(const char* what, const PointerEventData& d) {
        // The cast cuts off fractions, which loses nothing as the tests use whole positions.
        events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(d.position.x)) + "," +
                         std::to_string(static_cast<int>(d.position.y)));
    }
};

// Counts the three signals of one button. The listeners hold `this`, so the log must stay where it
// is for as long as the button may still fire.
struct ButtonLog {
    int press = 0, release = 0, click = 0;
    void Watch(Button* b) {
        b->onPress.AddListener([this] { ++press; });
        b->onRelease.AddListener([this] { ++release; });
        b->onClick.AddListener([this] { ++click; });
    }
};

using EventTest = UiFixture;

TEST_F(EventTest, TheTopMostGraphicInHierarchyOrderIsHit) {
    RectTransform* panel = Element("panel", nullptr, {0, 0}, {0, 0}, {400, 400}, {0, 0});
    // a covers 0 to 200 both ways and b 100 to 300, so they overlap between 100 and 200.
    Element("a", &panel->gameObject(), {0, 0}, {0, 0}, {200, 200}, {0, 0});
    Element("b", &panel->gameObject(), {0, 0}, {100, 100}, {200, 200}, {0, 0});  // later sibling: over a
    RectTransform* label = Element("label", &panel->gameObject(), {0, 0}, {150, 150}, {50, 50}, {0, 0});
    label->GetComponent<Image>()->raycastTarget = false;
    RectTransform* off = Element("disabled", &panel->gameObject(), {0, 0}, {300, 0}, {100, 100}, {0, 0});
    // A switched-off image at 300 to 400 along the bottom: the point (350, 50) must fall through
    // to the panel.
    off->GetComponent<Image>()->SetEnabled(false);
    RectTransform* hidden = Element("inactive", &panel->gameObject(), {0, 0}, {0, 300}, {100, 100}, {0, 0});
    hidden->gameObject().SetActive(false);
    // Created after the panel and so drawn above it. Without its group, which lets pointers
    // through, it would be hit at (350, 350).
    RectTransform* ghost = Element("ghost", nullptr, {0, 0}, {300, 300}, {100, 100}, {0, 0});
    ghost->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;

    struct Case {
        Vector2 point;
        const char* hit;
    };
    // (150, 50) is on a alone since b starts at y 100, and (500, 500) lies outside the panel,
    // where there is nothing to hit.
    const Case cases[] = {
        {{50, 50}, "a"},       {{150, 50}, "a"},
        {{150, 150}, "b"},     {{160, 160}, "b"},  // label lets through
        {{350, 50}, "panel"},  {{50, 350}, "panel"},
        {{350, 350}, "panel"}, {{500, 500}, nullptr},
    };
    for (const Case& c : cases) {
        GameObject* hit = ui.Raycast(c.point);
        // "nothing" stands in for null on both sides, so no string is built from a null pointer.
        EXPECT_EQ(hit ? hit->name : "nothing", c.hit ? c.hit : "nothing") << c.point.x << "," << c.point.y;
    }
}

TEST_F(EventTest, APressGoesToTheHandlerAboveTheHitAndKeepsItsPointer) {
    RectTransform* pad = Element("pad", nullptr, {0, 0}, {0, 0}, {200, 200}, {0, 0});
    auto* recorder = pad->gameObject().AddComponent<Recorder>();
    // Centred on the pad, it covers 75 to 125, so the press at (100, 100) hits the knob and must
    // climb to the pad's recorder.
    Element("knob", &pad->gameObject(), {0.5f, 0.5f}, {0, 0}, {50, 50});  // no handler of its own

    Pointer(PointerPhase::DOWN, {100, 100});
    Pointer(PointerPhase::MOVE, {150, 120});
    Pointer(PointerPhase::MOVE, {500, 500});  // far outside: still this handler's drag
    Pointer(PointerPhase::UP, {500, 500});
    Pointer(PointerPhase::MOVE, {100, 100});  // hovering after the release reaches nobody
    // Another pointer id, pressed on the pad itself and clear of the knob.
    Pointer(PointerPhase::DOWN, {10, 10}, 3);
    Pointer(PointerPhase::UP, {20, 20}, 3);
    Step();
    // No drag appears between the two presses, which shows that the hover was dropped.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"down 100,100", "drag 150,120", "drag 500,500",
                                                          "up away 500,500", "down 10,10", "up over 20,20"}));
}

TEST_F(EventTest, AHeldButtonReportsPressAndReleaseAndClicksOnlyWhenLetGoOverIt) {
    RectTransform* rt = Element("attack", nullptr, {0, 0}, {0, 0}, {100, 100}, {0, 0});
    auto* button = rt->gameObject().AddComponent<Button>();
    ButtonLog log;
    log.Watch(button);

    Pointer(PointerPhase::DOWN, {50, 50});
    Step();
    EXPECT_TRUE(button->isPressed());
    // Two frames without events: a held button must not report its press again.
    Step();
    Step();
    EXPECT_EQ((std::array{log.press, log.release, log.click}), (std::array{1, 0, 0})) << "held over frames";
    // The finger leaves the button before it is lifted, so the button gets its release but no
    // click.
    Pointer(PointerPhase::MOVE, {300, 300});
    Pointer(PointerPhase::UP, {300, 300});
    Step();
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ((std::array{log.press, log.release, log.click}), (std::array{1, 1, 0})) << "let go elsewhere";

    // A whole tap adds one to each count.
    Tap({50, 50});
    EXPECT_EQ((std::array{log.press, log.release, log.click}), (std::array{2, 2, 1}));

    // Now the same tap must leave all three counts as they were.
    button->interactable = false;
    Tap({50, 50});
    EXPECT_EQ((std::array{log.press, log.release, log.click}), (std::array{2, 2, 1})) << "not interactable";
}

TEST_F(EventTest, AButtonHiddenWhileHeldIsReleasedOnce) {
    RectTransform* rt = Element("attack", nullptr, {0, 0}, {0, 0}, {100, 100}, {0, 0});
    auto* button = rt->gameObject().AddComponent<Button>();
    ButtonLog log;
    log.Watch(button);
    Pointer(PointerPhase::DOWN, {50, 50});
    Step();
    rt->gameObject().SetActive(false);
    // Checked before any frame is run: hiding the button releases it at once.
    EXPECT_EQ(log.release, 1);
    // The finger lifts after the button is gone, which must bring neither a second release nor a
    // click.
    Pointer(PointerPhase::UP, {50, 50});
    Step();
    EXPECT_EQ((std::array{log.press, log.release, log.click}), (std::array{1, 1, 0}));
}

TEST_F(EventTest, NamedButtonsArePressedByTheConsoleAndByBoundKeys) {
    RectTransform* rt = Element("eat", nullptr, {0, 0}, {0, 0}, {100, 100}, {0, 0});
    auto* button = rt->gameObject().AddComponent<Button>();
    ButtonLog log;
    log.Watch(button);
    ui.events().RegisterButton("eatButton", button);
    input.BindKey("eatButton", Key::E);
    // Runs a console command as typed: the first word picks the command, the rest are its
    // arguments. The looked-up command is used without a check, so the name must exist.
    auto run = [&](std::vector<std::string> args) {
        std::string name = args[0];
        args.erase(args.begin());
        return (*Console::FindCommand(name))(world, args);
    };

    // The console's press holds the button down until its release command, and only the release
    // brings the click.
    ASSERT_TRUE(run({"press", "eatButton"}).ok);
    Step();
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ((std::array{log.press, log.release, log.click}), (std::array{1, 0, 0}));
    ASSERT_TRUE(run({"release", "eatButton"}).ok);
    Step();
    EXPECT_EQ((std::array{log.press, log.release, log.click}), (std::array{1, 1, 1}));

    input.InjectKeyPress(Key::E);  // down and up before the frame: a whole click
    Step();
    EXPECT_EQ((std::array{log.press, log.release, log.click}), (std::array{2, 2, 2}));

    // The registry must not keep a pointer to the destroyed button; after the frame the lookup
    // gives null.
    GameObject::Destroy(&rt->gameObject());
    Step();
    EXPECT_EQ(ui.events().FindButton("eatButton"), nullptr);
    EXPECT_TRUE(run({"press", "eatButton"}).ok) << "the name stays known; pressing it reaches nothing";
    Step();
}

// Esc opens the pause menu from the HUD's button and closes it from the menu's: one press
// of it in a frame does one of the two.
TEST_F(EventTest, AKeyPressesOnlyTheButtonsShownWhenItCame) {
    RectTransform* open = Element("open", nullptr, {0, 0}, {0, 0}, {100, 100}, {0, 0});
    RectTransform* close = Element("close", nullptr, {0, 0}, {200, 0}, {100, 100}, {0, 0});
    auto* opener = open->gameObject().AddComponent<Button>();
    auto* closer = close->gameObject().AddComponent<Button>();
    // Only the opening button is shown when the first Escape comes.
    close->gameObject().SetActive(false);
    // This swap happens while the key press is still being handed out, so when the turn of b_close
    // comes its button is already visible.
    opener->onClick.AddListener([&] {
        open->gameObject().SetActive(false);
        close->gameObject().SetActive(true);
    });
    int closed = 0;
    closer->onClick.AddListener([&] { ++closed; });
    // Registered so that the closing button comes second in the dispatch.
    ui.events().RegisterButton("a_open", opener);
    ui.events().RegisterButton("b_close", closer);
    input.BindKey("a_open", Key::ESCAPE);
    input.BindKey("b_close", Key::ESCAPE);

    input.InjectKeyPress(Key::ESCAPE);
    Step();
    EXPECT_TRUE(close->gameObject().activeSelf());
    EXPECT_EQ(closed, 0) << "the button the press opened must not take the same press";
    // The opening button is hidden now, so this press can reach only the closing one.
    input.InjectKeyPress(Key::ESCAPE);
    Step();
    EXPECT_EQ(closed, 1);
}

// An overlay over the whole UI turns the group below it non-interactable: neither its key
// nor a tap nor the console reaches a covered button, and all come back with the group.
TEST_F(EventTest, AGroupThatIsNotInteractableLetsNoButtonBelowItBePressed) {
    RectTransform* menu = Element("menu", nullptr, {0, 0}, {0, 0}, {400, 400}, {0, 0});
    auto* group = menu->gameObject().AddComponent<CanvasGroup>();
    RectTransform* rt = Element("play", &menu->gameObject(), {0, 0}, {0, 0}, {100, 100}, {0, 0});
    auto* button = rt->gameObject().AddComponent<Button>();
    ButtonLog log;
    log.Watch(button);
    ui.events().RegisterButton("playButton", button);
    input.BindKey("playButton", Key::RETURN);

    // Tries three ways to the button: its key, a tap and a direct Click. A round adds three clicks
    // if the button may be pressed and none if not.
    auto tryAll = [&] {
        input.InjectKeyPress(Key::RETURN);
        Step();
        Tap({50, 50});
        button->Click();
    };
    group->interactable = false;
    tryAll();
    EXPECT_EQ((std::array{log.press, log.release, log.click}), (std::array{0, 0, 0}));
    // interactable is still false here, so the clicks that follow can only come from the group
    // being switched off.
    group->SetEnabled(false);  // a switched-off group rules nothing
    tryAll();
    EXPECT_EQ(log.click, 3);
    group->SetEnabled(true);
    group->interactable = true;
    tryAll();
    // Three more from the last round, on top of the three before it.
    EXPECT_EQ(log.click, 6);
}

// The loading screen over the HUD: the HUD's Esc must not open the menu behind it.
TEST_F(EventTest, AKeyPressesOnlyWhereAPointerCouldReachTheButton) {
    // Its position is its centre, so it spans 60 to 140 around (100, 100).
    RectTransform* rt = Element("menu", nullptr, {0, 0}, {100, 100}, {80, 80});
    auto* button = rt->gameObject().AddComponent<Button>();
    Element("icon", &rt->gameObject(), {0.5f, 0.5f}, {0, 0}, {40, 40});  // its own: never covers it
    ui.events().RegisterButton("menuButton", button);
    input.BindKey("menuButton", Key::ESCAPE);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Created after the button at the same level, so it lies above it.
    RectTransform* cover = Element("cover", nullptr, {0, 0}, {0, 0}, {800, 600}, {0, 0});
    Image* coverImage = cover->GetComponent<Image>();

    struct Case {
        const char* what;
        Vector2 coverSize;
        bool takesPointer;
        bool pressed;
    };
    // What counts is the button's centre at (100, 100). A cover 90 wide hides its left part up to
    // x 90 but not the centre, so the key works. One of 101 by 101 just takes in the centre and
    // blocks it, though part of the button still shows.
    const Case cases[] = {
        {"a screen over it", {800, 600}, true, false},
        {"a screen over it that lets the pointer through", {800, 600}, false, true},
        {"a panel beside its centre", {90, 600}, true, true},
        {"a panel over its centre only", {101, 101}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One cover is reshaped for each case, and the last case's blocking size of 101 by 101
        // stays in force for the checks after the loop.
        cover->sizeDelta = c.coverSize;
        coverImage->raycastTarget = c.takesPointer;
        const int before = clicks;
        input.InjectKeyPress(Key::ESCAPE);
        Step();
        EXPECT_EQ(clicks - before, c.pressed ? 1 : 0);
        // The query must give the same answer as the key press did.
        EXPECT_EQ(ui.events().Pressable("menuButton"), c.pressed);
    }

    // Same place as the menu button, but a child of the cover, so the cover does not hide it.
    RectTransform* resume = Element("resume", &cover->gameObject(), {0, 0}, {100, 100}, {80, 80});
    ui.events().RegisterButton("resumeButton", resume->gameObject().AddComponent<Button>());
    Step();
    EXPECT_TRUE(ui.events().Pressable("resumeButton")) << "on the screen, drawn above it";
    EXPECT_FALSE(ui.events().Pressable("menuButton"));
    // An unknown name is simply not pressable.
    EXPECT_FALSE(ui.events().Pressable("noSuchButton"));
    cover->gameObject().SetActive(false);
    input.InjectKeyPress(Key::ESCAPE);
    Step();
    // Two cases of the table let the press through, and this one makes three.
    EXPECT_EQ(clicks, 3) << "the screen gone";
}

TEST_F(EventTest, TwoFingersHoldTwoElementsAtOnce) {
    Recorder* stick =
        Element("stick", nullptr, {0, 0}, {0, 0}, {200, 200}, {0, 0})->gameObject().AddComponent<Recorder>();
    // Anchored to the bottom right corner of a canvas 800 wide, it covers x 700 to 800 and y 0 to
    // 100, where the second finger lands.
    RectTransform* rt = Element("attack", nullptr, {1, 0}, {0, 0}, {100, 100}, {1, 0});
    auto* attack = rt->gameObject().AddComponent<Button>();
    ButtonLog log;
    log.Watch(attack);

    Pointer(PointerPhase::DOWN, {100, 100}, 0);
    Pointer(PointerPhase::DOWN, {750, 50}, 1);
    Pointer(PointerPhase::MOVE, {140, 100}, 0);
    Step();
    EXPECT_TRUE(attack->isPressed());
    Pointer(PointerPhase::MOVE, {760, 60}, 1);  // the button's finger moving drags nothing else
    // Still over the button at (760, 60), so this counts as a click while the first finger goes on
    // holding the stick.
    Pointer(PointerPhase::UP, {760, 60}, 1);
    Pointer(PointerPhase::MOVE, {160, 90}, 0);
    Step();
    // A cancelled touch still ends the hold, so the stick cannot stay stuck. It is reported as "up
    // away" although (160, 90) lies on the stick.
    Pointer(PointerPhase::CANCEL, {160, 90}, 0);
    Step();
    EXPECT_EQ(stick->events,
              (std::vector<std::string>{"down 100,100", "drag 140,100", "drag 160,90", "up away 160,90"}));
    EXPECT_EQ((std::array{log.press, log.release, log.click}), (std::array{1, 1, 1}));
}

TEST_F(EventTest, AThrowingClickHandlerIsLoggedAndTheFrameGoesOn) {
    RectTransform* rt = Element("menu", nullptr, {0, 0}, {0, 0}, {100, 100}, {0, 0});
    auto* button = rt->gameObject().AddComponent<Button>();
    // The exception leaves the listener in the middle of the frame's event handling.
    button->onClick.AddListener([] { throw std::runtime_error("menu is broken"); });
    Recorder* other = Element("other", nullptr, {0, 0}, {200, 0}, {100, 100}, {0, 0})
                          ->gameObject()
                          .AddComponent<Recorder>();
    LogCapture log;
    Pointer(PointerPhase::DOWN, {50, 50});
    Pointer(PointerPhase::UP, {50, 50});
    // Injected before the frame runs, so it is handled in the same round as the failing click and
    // after it.
    Pointer(PointerPhase::DOWN, {250, 50});
    Step();
    EXPECT_TRUE(log.Contains("menu is broken"));
    // Just the press, as this pointer is not lifted.
    EXPECT_EQ(other->events.size(), 1u) << "events after the fault are still delivered";
}

TEST_F(EventTest, SliderFollowsThePointerWithinItsRange) {
    // The track runs from x 100 to 300, so the value is (x - 100) / 200: 150 gives 0.25, 250 gives
    // 0.75, and 900 would give 4 but is held at 1.
    RectTransform* rt = Element("volume", nullptr, {0, 0}, {100, 100}, {200, 20}, {0, 0});
    auto* slider = rt->gameObject().AddComponent<Slider>();
    // Created with no size, so the width measured below can only come from the slider.
    RectTransform* fill = Element("fill", &rt->gameObject(), {0, 0}, {0, 0}, {0, 0});
    slider->fillRect = fill;
    std::vector<float> changes;
    slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

    Pointer(PointerPhase::DOWN, {150, 110});  // a quarter along
    Pointer(PointerPhase::MOVE, {250, 110});  // three quarters
    Pointer(PointerPhase::MOVE, {900, 400});  // past the right end: clamped
    Pointer(PointerPhase::MOVE, {901, 400});  // still 1: no change to report
    Pointer(PointerPhase::UP, {901, 400});
    Step();
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    Step();
    EXPECT_NEAR(fill->screenRect().width, 200, 1e-3) << "the fill follows the value";

    slider->maxValue = 10;
    // Below the range, so it is held at 0, and that change is reported.
    slider->SetValue(-3);
    EXPECT_EQ(slider->value(), 0);
    slider->SetValue(4);
    EXPECT_EQ(slider->value(), 4);
    // With a range of 0 to 10, the value 4 is 0.4 of the way.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
    slider->SetValueWithoutNotify(5);
    // NaN compares false with everything and can slip through a range check; the slider must
    // ignore it and keep the 5.
    slider->SetValue(std::nanf(""));
    EXPECT_EQ(slider->value(), 5);
    // The list ends with 0 and 4: neither the silent 5 nor the NaN was reported.
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.75f, 1.0f, 0.0f, 4.0f}));
}

}  // namespace
}  // namespace ho::test
