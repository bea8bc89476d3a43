/*
 * Tests the static event table that connects named events to typed handlers. Handlers are built
 * from an object and a method, added under a name, and called by a broadcast whose template
 * arguments must match theirs. Listeners write to a shared journal, so a single comparison shows
 * which handlers ran, in what order and with which arguments. The table and the default mode are
 * global, so the fixture resets both before each test. Failures are checked by their exact
 * message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/Messenger.h"

namespace ho::test {
namespace {

using Internal = MessengerInternal;

// The methods cover the signatures the tests need. The journal belongs to the fixture and must
// outlive the listener's calls.
struct Listener {
    std::vector<std::string>* journal;
    std::string name;
    void Call() { journal->push_back(name); }
    void CallInt(int v) { journal->push_back(name + std::to_string(v)); }
    void CallThree(int a, float b, std::string c) {
        // The float is written as an integer to keep the expected text short: 2.0f gives "2"
        // instead of "2.000000".
        journal->push_back(name + std::to_string(a) + "/" + std::to_string(static_cast<int>(b)) + "/" + c);
    }
    bool Answer() {
        journal->push_back(name);
        // The result depends on the name, so two listeners on one event can give different
        // answers.
        return name == "yes";
    }
    void RemoveSelf() {
        journal->push_back(name);
        // Builds a fresh handler equal to the registered one, and removes it while the broadcast
        // that called it is still running.
        Messenger<>::RemoveListener("E", Messenger<>::Callback::Of(this, &Listener::RemoveSelf));
    }
};

struct MessengerFixture : ::testing::Test {
    std::vector<std::string> journal;
    Listener a{&journal, "a"};
    Listener b{&journal, "b"};
    void SetUp() override {
        Internal::eventTable.clear();
        // One test changes this mode, and without the reset the change would carry over to the
        // tests after it.
        Internal::DEFAULT_MODE = MessengerMode::REQUIRE_LISTENER;
    }
    // Handlers point at listeners inside the fixture, so they must not stay in the global table
    // once it is gone.
    void TearDown() override { Internal::eventTable.clear(); }
    static auto Call(Listener& l) { return Messenger<>::Callback::Of(&l, &Listener::Call); }
    // Catches just the expected exception type; another type escapes and fails the test. The
    // fallback text makes a call that did not throw show up as a readable mismatch.
    template <class E, class F>
    static std::string MessageOf(F&& f) {
        try {
            f();
        } catch (const E& e) {
            return e.what();
        }
        return "(nothing thrown)";
    }
};

TEST_F(MessengerFixture, HandlersRunInRegistrationOrderOncePerRegistration) {
    Messenger<>::AddListener("E", Call(a));
    Messenger<>::AddListener("E", Call(b));
    Messenger<>::AddListener("E", Call(a));
    Messenger<>::Broadcast("E");
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a"}));

    // A handler built anew from the same object and method removes the last registration.
    journal.clear();
    Messenger<>::RemoveListener("E", Call(a));
    Messenger<>::Broadcast("E");
    // Taking away the first registration of "a" instead would have left "b", "a".
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

TEST_F(MessengerFixture, ArgumentsAndResultsReachTheirHandlers) {
    // The template arguments are part of the registration, so each signature here gets an event
    // name of its own.
    Messenger<int>::AddListener("one", Messenger<int>::Callback::Of(&a, &Listener::CallInt));
    Messenger<int>::Broadcast("one", 7);
    Messenger<int, float, std::string>::AddListener(
        "three", Messenger<int, float, std::string>::Callback::Of(&b, &Listener::CallThree));
    Messenger<int, float, std::string>::Broadcast("three", 1, 2.0f, "x");

    Listener yes{&journal, "yes"};
    Messenger<>::AddListener("ask", Messenger<>::Func<bool>::Of(&yes, &Listener::Answer));
    Messenger<>::AddListener("ask", Messenger<>::Func<bool>::Of(&a, &Listener::Answer));
    // Broadcast<bool> calls handlers that return a value and hands each result to the given
    // function. Both write to the same journal, so the order shows results arriving one at a time
    // and not gathered at the end.
    Messenger<>::Broadcast<bool>("ask", [&](bool answer) { journal.push_back(answer ? "true" : "false"); });
    // Each result is passed on right after its handler returned.
    EXPECT_EQ(journal, (std::vector<std::string>{"a7", "b1/2/x", "yes", "true", "a", "false"}));
}

TEST_F(MessengerFixture, RegistrationErrorsCarryTheirMessagesAndChangeNothing) {
    Messenger<>::AddListener("E", Call(a));
    // The name already holds a handler without arguments, so one taking an int is refused.
    std::string added = MessageOf<Internal::ListenerException>(
        [&] { Messenger<int>::AddListener("E", Messenger<int>::Callback::Of(&a, &Listener::CallInt)); });
    EXPECT_EQ(added,
              "Attempting to add listener with inconsistent signature for event type E. Current listeners "
              "have type "
              "Callback and listener being added has type Callback<int>");
    // The refused handler must have left no trace: the event still works and calls "a" once.
    Messenger<>::Broadcast("E");
    EXPECT_EQ(journal, (std::vector<std::string>{"a"})) << "the list is unchanged";

    // The return type counts as part of the signature too, even though neither handler takes
    // arguments.
    std::string removedWrongType = MessageOf<Internal::ListenerException>(
        [&] { Messenger<>::RemoveListener("E", Messenger<>::Func<bool>::Of(&a, &Listener::Answer)); });
    EXPECT_EQ(
        removedWrongType,
        "Attempting to remove listener with inconsistent signature for event type E. Current listeners have "
        "type Callback and listener being removed has type Func<bool>");

    std::string removedUnknown =
        MessageOf<Internal::ListenerException>([&] { Messenger<>::RemoveListener("never", Call(a)); });
    EXPECT_EQ(
        removedUnknown,
        "Attempting to remove listener for type never but Messenger doesn't know about this event type.");

    // Indexing creates the entry with no handlers in it. Such an entry is known by name, so
    // removal reports a different error than for an unknown event.
    Internal::eventTable["empty"];  // the transient state of an entry without handlers
    std::string removedFromEmpty =
        MessageOf<Internal::ListenerException>([&] { Messenger<>::RemoveListener("empty", Call(a)); });
    EXPECT_EQ(removedFromEmpty,
              "Attempting to remove listener with for event type empty but current listener is null.");
}

TEST_F(MessengerFixture, BroadcastModesAndSignatureErrors) {
    // A name that lost its last handler is unknown again.
    Messenger<>::AddListener("E", Call(a));
    Messenger<>::RemoveListener("E", Call(a));
    EXPECT_FALSE(Internal::eventTable.contains("E"));
    EXPECT_EQ(MessageOf<Internal::BroadcastException>([] { Messenger<>::Broadcast("E"); }),
              "Broadcasting message E but no listener found.");
    // A mode passed to the call overrides the default for that call; the next lines change the
    // default itself.
    EXPECT_NO_THROW(Messenger<>::Broadcast("E", MessengerMode::DONT_REQUIRE_LISTENER));
    Internal::DEFAULT_MODE = MessengerMode::DONT_REQUIRE_LISTENER;
    EXPECT_NO_THROW(Messenger<>::Broadcast("E"));

    Messenger<>::AddListener("F", Call(b));
    // The default no longer requires a listener at this point, and the error is still raised: the
    // mode excuses a missing handler, not one of another type.
    EXPECT_EQ(MessageOf<Internal::BroadcastException>([] { Messenger<int>::Broadcast("F", 1); }),
              "Broadcasting message F but listeners have a different signature than the broadcaster.");
    EXPECT_EQ(MessageOf<Internal::BroadcastException>([] {
                  Messenger<>::Broadcast<bool>(
                      "F", [](bool) {}, MessengerMode::DONT_REQUIRE_LISTENER);
              }),
              "Broadcasting message F but listeners have a different signature than the broadcaster.");
    // The handler under "F" was never called, so the signature is checked before anything runs.
    EXPECT_TRUE(journal.empty());
}

TEST_F(MessengerFixture, ABroadcastCallsTheHandlersItStartedWith) {
    Listener self{&journal, "self"};
    Messenger<>::AddListener("E", Messenger<>::Callback::Of(&self, &Listener::RemoveSelf));
    // The same handler is added twice, and each of its calls removes one registration, so the two
    // calls together empty the list of it.
    Messenger<>::AddListener("E", Messenger<>::Callback::Of(&self, &Listener::RemoveSelf));
    Messenger<>::AddListener("E", Call(a));
    // The first call removes a registration that has not run yet. Walking the live list would
    // therefore miss the second "self".
    Messenger<>::Broadcast("E");
    // Both registrations were in the snapshot; the two removals take effect afterwards.
    EXPECT_EQ(journal, (std::vector<std::string>{"self", "self", "a"}));
    journal.clear();
    Messenger<>::Broadcast("E");
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

TEST_F(MessengerFixture, ErrorsInsideHandlersStopTheBroadcastAndReachTheCaller) {
    Messenger<>::AddListener("ask", Messenger<>::Func<bool>::Of(&a, &Listener::Answer));
    Messenger<>::AddListener("ask", Messenger<>::Func<bool>::Of(&b, &Listener::Answer));
    // The exception comes from the function that receives the result, right after the handler of
    // "a" returned. That is why "a" is in the journal and "b", next in line, is not.
    EXPECT_THROW(Messenger<>::Broadcast<bool>("ask", [](bool) { throw std::runtime_error("stop"); }),
                 std::runtime_error);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

}  // namespace
}  // namespace ho::test
