/*
 * Checks the window manager and the HUD together: the manager sets the special button's state,
 * picture and visibility, and a press on the HUD acts on the state it finds. Visibility and state
 * are separate, so a button can be shown with a state left over from earlier, and several tests
 * depend on that. Others follow scene loads, the caller handed from window to window, and the
 * messenger events that carry child buttons and language changes. A broadcast counter and a
 * recording window take the place of the real receivers.
 */
#include <memory>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/core/GameEvent.h"
#include "game/core/Messenger.h"
#include "game/ui/LanguageScript.h"

namespace ho::test {
namespace {

using State = WindowManager::SpecialButtonState;
using ChildState = WindowManager::ChildSpecialButtonState;

// Counts broadcasts of one messenger event while it lives.
class EventCounter {
public:
    // The name is kept as a pointer, so it must outlive the counter. The handler is bound to this
    // object's address, so a counter must stay where it was made and not be copied.
    explicit EventCounter(const char* event) : event_(event) {
        handler_ = MessengerHandler<void()>::Of(this, &EventCounter::Count);
        Messenger<>::AddListener(event_, handler_);
    }
    // Removal uses the very handler that was added. Without it the messenger would go on holding a
    // handler that points at a destroyed counter.
    ~EventCounter() { Messenger<>::RemoveListener(event_, handler_); }
    int count = 0;

private:
    void Count() { ++count; }
    const char* event_;
    std::shared_ptr<const MessengerHandler<void()>> handler_;
};

// A window that records how it was opened.
class RecordingWindow final : public Component, public IWindow {
    HO_COMPONENT(RecordingWindow)
public:
    // One entry for each Open, in order, with null kept for an opening without a caller.
    std::vector<IWindow*> openedWith;
    void Open(IWindow* caller) override { openedWith.push_back(caller); }
    void BackClose() override {}
};

using WindowManagerTest = HudFixture;

TEST_F(WindowManagerTest, APlaySceneOpensTheHudAndTheOtherScenesDoNot) {
    EXPECT_EQ(wm().levelName, "Main");
    EXPECT_TRUE(hud().IsOpen());
    // Closed by hand before the load, so the later check shows that the Menu scene does not open
    // the HUD, not that a load closes it.
    hud().BackClose();
    g.Load("Menu");
    EXPECT_EQ(wm().levelName, "Menu");
    EXPECT_FALSE(hud().IsOpen()) << "the menu scene opens the menu, not the HUD";
    g.Load("Winter");
    EXPECT_TRUE(hud().IsOpen());
}

TEST_F(WindowManagerTest, TheLastSetterWinsStateAndPicture) {
    wm().ShowSpecialButton(State::EXIT_HOME);
    // Set over the first state without hiding in between; both the state and the picture must
    // follow the later call.
    wm().ShowSpecialButton(State::SLEEP);
    EXPECT_EQ(wm().specialButtonState, State::SLEEP);
    EXPECT_TRUE(hud().curSpecialImage->sprite == hud().specialImages[2]);
    EXPECT_TRUE(wm().SpecialButtonShown());
    wm().HideSpecialButton();
    EXPECT_FALSE(wm().SpecialButtonShown());
    EXPECT_EQ(wm().specialButtonState, State::SLEEP) << "hiding leaves the state";
}

TEST_F(WindowManagerTest, EachStateHasItsOwnPicture) {
    ASSERT_EQ(hud().specialImages.size(), 8u);
    // Compares each pair once, 28 pairs for 8 pictures, so no two states can look alike.
    for (size_t i = 0; i < hud().specialImages.size(); ++i)
        for (size_t j = i + 1; j < hud().specialImages.size(); ++j)
            EXPECT_FALSE(hud().specialImages[i] == hud().specialImages[j]) << i << " and " << j;
    // Stops the test before index 1 is read from a list that is too short.
    ASSERT_GE(hud().childSpecialImages.size(), 2u);
    wm().ShowChildSpecialButton(ChildState::CHILD_DRINK);
    EXPECT_TRUE(hud().curChildSpecialImage->sprite == hud().childSpecialImages[1]);
    EXPECT_TRUE(wm().childSpecialButton->activeSelf());
}

TEST_F(WindowManagerTest, AChildEatPressFeedsHidesAndResetsTheStateButKeepsThePicture) {
    EventCounter feed(GameEvent::CHILD_EAT_BUTTON);
    wm().ShowSpecialButton(State::CHILD_EAT);
    hud().SpecialButton();
    EXPECT_EQ(feed.count, 1);
    EXPECT_FALSE(wm().SpecialButtonShown());
    // Hiding alone keeps the state, but a feeding press clears it as well, so the next press
    // cannot feed again. Only the picture stays.
    EXPECT_EQ(wm().specialButtonState, State::DISABLE);
    EXPECT_TRUE(hud().curSpecialImage->sprite == hud().specialImages[6]);
}

TEST_F(WindowManagerTest, ASleepPressPutsTheSquirrelToSleepBehindTheBlockScreen) {
    wm().ShowSpecialButton(State::SLEEP);
    hud().SpecialButton();
    EXPECT_TRUE(player().sleeping);
    EXPECT_TRUE(hud().blockScreenOn);
    EXPECT_EQ(hud().pauseType, PlayerManager::ActionPauseType::SLEEP);
    EXPECT_FALSE(wm().SpecialButtonShown());
}

TEST_F(WindowManagerTest, AShownButtonInStateZeroEntersTheTargetHollowWhateverShowedIt) {
    EventCounter feed(GameEvent::CHILD_EAT_BUTTON);
    // Marks the spot inside the hollow; the squirrel must land exactly on its position.
    GameObject* inside = GameObject::Create("HouseEnter");
    inside->transform().SetPosition({5.0f, 2.0f, 7.0f});
    hollow->houseEnter = inside;
    // The entrance is taken from this target, so it has to be set before the press.
    script().curTargetHouse = hollow;
    wm().ShowSpecialButton(State::CHILD_EAT);
    hud().SpecialButton();                // the feeding press leaves state 0 behind
    // Activates the object directly, because ShowSpecialButton would also set a state and the
    // press would no longer find state 0.
    wm().specialButton->SetActive(true);  // as a completed nest shows the hidden button again
    hud().SpecialButton();
    EXPECT_TRUE(player().insideHouse);
    EXPECT_EQ(player().house.get(), hollow.get());
    EXPECT_EQ(squirrel->transform().position(), Vector3(5.0f, 2.0f, 7.0f));
}

TEST_F(WindowManagerTest, TheKeyAndTheGamepadButtonPressTheSpecialButton) {
    struct Case {
        bool gamepad;
    };
    // The flags are cleared at the start of each pass. A sleeping flag left over from the key's
    // case would let the gamepad's case pass without any press.
    for (Case c : {Case{false}, Case{true}}) {
        // Awake again, as after the first case's sleep screen.
        player().sleeping = false;
        player().actionPause = false;
        hud().blockScreenOn = false;
        wm().ShowSpecialButton(State::SLEEP);
        InputSystem& input = *Input::system();
        if (c.gamepad) {
            // A gamepad button is injected as down and up, with a tick between them so that the
            // down state is seen. A key press is a single injection.
            input.InjectGamepadButton(GamepadButton::Y, true);
            Ticks(1);
            input.InjectGamepadButton(GamepadButton::Y, false);
        } else {
            input.InjectKeyPress(Key::E);
        }
        Ticks(1);
        EXPECT_TRUE(player().sleeping) << (c.gamepad ? "pad Y" : "key E");
        // The sleep's black screen covers the button, keys included: the next case waits it out.
        for (int i = 0; i < 1000 && hud().blockScreenOn; ++i)
            Ticks(1);
    }
}

TEST_F(WindowManagerTest, APressOutsideTheStatesDoesNothing) {
    EventCounter feed(GameEvent::CHILD_EAT_BUTTON);
    wm().ShowSpecialButton(State::SNOW_HEAP);
    // The eight pictures have indexes 0 to 7, so 8 lies just past them. The button is shown
    // beforehand, so finding it still shown proves that the press did not hide it.
    wm().specialButtonState = static_cast<State>(8);
    hud().SpecialButton();
    EXPECT_EQ(feed.count, 0);
    EXPECT_FALSE(player().sleeping);
    EXPECT_TRUE(wm().SpecialButtonShown());
}

TEST_F(WindowManagerTest, TheChildButtonsTravelAsMessengerEvents) {
    struct Case {
        // A member pointer lets one loop pair each HUD method with the event it has to send.
        void (WindowGame::*press)();
        const char* event;
    };
    for (Case c : {Case{&WindowGame::ChildSpecialButton, GameEvent::CHILD_SPECIAL_BUTTON},
                   Case{&WindowGame::ChildCallButton, GameEvent::CHILD_CALL_BUTTON},
                   Case{&WindowGame::ChildUncallButton, GameEvent::CHILD_UNCALL_BUTTON},
                   Case{&WindowGame::ChildEatButton, GameEvent::CHILD_EAT_BUTTON}}) {
        // Made anew in each pass, so it listens to that event only and counts from zero.
        EventCounter counter(c.event);
        (hud().*c.press)();
        EXPECT_EQ(counter.count, 1) << c.event;
    }
}

TEST_F(WindowManagerTest, AWindowRemembersOnlyTheLastCallerItWasGiven) {
    auto* menu = GameObject::Create("Menu")->AddComponent<RecordingWindow>();
    hud().Open(menu);
    hud().Open(nullptr);
    EXPECT_EQ(hud().callbackWindow.get(), menu) << "opening without a caller keeps the stored one";
    // Closing opens the stored caller, so this also proves that the null in the second Open did
    // not replace it.
    hud().BackClose();
    ASSERT_EQ(menu->openedWith.size(), 1u);
    EXPECT_EQ(menu->openedWith[0], &hud()) << "the caller is opened with the HUD as its caller";
    EXPECT_FALSE(hud().IsOpen());
}

TEST_F(WindowManagerTest, ALanguageChangeRewritesTheShownBannerInTheNewLanguage) {
    // Shows the banner without any gain of experience, so the level is still 1, the number the
    // expected text is built with.
    hud().LevelUp();
    // The language has to be stored before the broadcast, since the listeners rebuild their texts
    // from it.
    wm().windowSettings->curLanguage = LanguageScript::RUSSIAN;
    Messenger<>::Broadcast(GameEvent::LANGUAGE_CHANGE);
    const Text* banner = hud().levelUpPanel->GetComponentInChildren<Text>(true);
    EXPECT_EQ(banner->text, LanguageScript::Format(LanguageScript::dynamicTexts[1][11], 1));
}

}  // namespace
}  // namespace ho::test
