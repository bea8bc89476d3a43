#pragma once
// The one event table of the run and the steps every form of Messenger shares.
// Main thread only: nothing here is locked.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/MessengerHandler.h"
#include "game/core/MessengerMode.h"

namespace ho {

class MessengerInternal {
public:
    using HandlerRef = std::shared_ptr<const MessengerHandlerBase>;
    using HandlerList = std::vector<HandlerRef>;

    // Registration errors (adding or removing).
    class ListenerException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    // Broadcast errors.
    class BroadcastException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Event name to the handlers registered under it, in registration order. An entry
    // disappears with its last handler.
    static std::map<std::string, HandlerList, std::less<>> eventTable;
    // The mode of a broadcast that names none.
    static MessengerMode DEFAULT_MODE;

    static void AddListener(std::string_view eventType, HandlerRef handler);
    static void RemoveListener(std::string_view eventType, const MessengerHandlerBase& handler);
    // A copy of the handlers under `eventType` (empty if none), each checked to have the
    // broadcaster's `signature`: what one broadcast calls, whatever its handlers change.
    static HandlerList GetInvocationList(std::string_view eventType, std::type_index signature);

    static void OnListenerAdding(std::string_view eventType, const MessengerHandlerBase& handler);
    static void OnListenerRemoving(std::string_view eventType, const MessengerHandlerBase& handler);
    static void OnListenerRemoved(std::string_view eventType);
    static void OnBroadcasting(std::string_view eventType, MessengerMode mode);
    static BroadcastException CreateBroadcastSignatureException(std::string_view eventType);
};

}  // namespace ho
