#pragma once
// The event names the game broadcasts on the Messenger. None of them carries arguments.
namespace ho {

struct GameEvent {
    static constexpr const char* EVENT1 = "event 1";
    static constexpr const char* LANGUAGE_CHANGE = "LANGUAGE_CHANGE";
    static constexpr const char* CHILD_EAT_BUTTON = "CHILD_EAT_BUTTON";
    static constexpr const char* CHILD_SPECIAL_BUTTON = "CHILD_SPECIAL_BUTTON";
    static constexpr const char* CHILD_CALL_BUTTON = "CHILD_CALL_BUTTON";
    static constexpr const char* CHILD_UNCALL_BUTTON = "CHILD_UNCALL_BUTTON";
};

}  // namespace ho
