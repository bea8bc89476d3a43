/*
 * Keeps the table from event name to handlers and enforces one signature per name. Adding and
 * removing first run a check that throws before a handler is stored or erased. A broadcast goes
 * through OnBroadcasting, which decides whether silence is an error, and then calls the handlers
 * from a GetInvocationList copy. Since an entry is erased with its last handler, the presence of a
 * name means that somebody listens.
 */
#include "game/core/MessengerInternal.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace ho {

std::map<std::string, MessengerInternal::HandlerList, std::less<>> MessengerInternal::eventTable;
MessengerMode MessengerInternal::DEFAULT_MODE = MessengerMode::REQUIRE_LISTENER;

std::string MessengerTypeName(const std::type_info& type) {
    // Demangling would give the long basic_string template name, so strings get a short one.
    if (type == typeid(std::string))
        return "string";
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Copied into a string before the buffer, which __cxa_demangle allocates with malloc, is
    // freed. If demangling fails, the raw name is used.
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

void MessengerInternal::OnListenerAdding(std::string_view eventType, const MessengerHandlerBase& handler) {
    auto it = eventTable.find(eventType);
    // The entry is created here, so AddListener's own lookup afterwards cannot miss. A new entry's
    // list is empty and passes the check below, so a throw never leaves an empty entry behind.
    if (it == eventTable.end())
        it = eventTable.emplace(std::string(eventType), HandlerList{}).first;
    const HandlerList& list = it->second;
    // Comparing with the first handler is enough, because each later one had to match it to get
    // in.
    if (!list.empty() && list.front()->signature() != handler.signature())
        throw ListenerException(
            fmt::format("Attempting to add listener with inconsistent signature for event type {}. Current "
                        "listeners have "
                        "type {} and listener being added has type {}",
                        eventType, list.front()->TypeName(), handler.TypeName()));
}

void MessengerInternal::AddListener(std::string_view eventType, HandlerRef handler) {
    OnListenerAdding(eventType, *handler);
    eventTable.find(eventType)->second.push_back(std::move(handler));
}

void MessengerInternal::OnListenerRemoving(std::string_view eventType, const MessengerHandlerBase& handler) {
    auto it = eventTable.find(eventType);
    if (it == eventTable.end())
        throw ListenerException(fmt::format(
            "Attempting to remove listener for type {} but Messenger doesn't know about this event type.",
            eventType));
    const HandlerList& list = it->second;
    if (list.empty())
        throw ListenerException(fmt::format(
            "Attempting to remove listener with for event type {} but current listener is null.", eventType));
    if (list.front()->signature() != handler.signature())
        throw ListenerException(
            fmt::format("Attempting to remove listener with inconsistent signature for event type {}. "
                        "Current listeners have "
                        "type {} and listener being removed has type {}",
                        eventType, list.front()->TypeName(), handler.TypeName()));
}

void MessengerInternal::RemoveListener(std::string_view eventType, const MessengerHandlerBase& handler) {
    OnListenerRemoving(eventType, handler);
    HandlerList& list = eventTable.find(eventType)->second;
    // Searches from the back, so of equal handlers the latest goes: removing A from A, B, A leaves
    // A, B. Without a match the list stays as it is and nothing is thrown.
    auto last =
        std::find_if(list.rbegin(), list.rend(), [&](const HandlerRef& h) { return h->Equals(handler); });
    // A reverse iterator's base() points one past its element, hence the step first: for a match
    // at index 2, base() alone is 3, after next() it is 2.
    if (last != list.rend())
        list.erase(std::next(last).base());
    OnListenerRemoved(eventType);
}

void MessengerInternal::OnListenerRemoved(std::string_view eventType) {
    auto it = eventTable.find(eventType);
    if (it != eventTable.end() && it->second.empty())
        eventTable.erase(it);
}

void MessengerInternal::OnBroadcasting(std::string_view eventType, MessengerMode mode) {
    if (mode == MessengerMode::REQUIRE_LISTENER && !eventTable.contains(eventType))
        throw BroadcastException(fmt::format("Broadcasting message {} but no listener found.", eventType));
}

MessengerInternal::BroadcastException MessengerInternal::CreateBroadcastSignatureException(
    std::string_view eventType) {
    return BroadcastException(fmt::format(
        "Broadcasting message {} but listeners have a different signature than the broadcaster.", eventType));
}

MessengerInternal::HandlerList MessengerInternal::GetInvocationList(std::string_view eventType,
                                                                    std::type_index signature) {
    auto it = eventTable.find(eventType);
    // Reached when the mode allows a broadcast without listeners; the caller then loops over
    // nothing.
    if (it == eventTable.end())
        return {};
    // Copying the shared pointers keeps a handler alive for this broadcast even if another one
    // removes it.
    HandlerList snapshot = it->second;
    // Messenger casts these handlers statically to its own type, so a mismatch must be caught
    // here. As the whole list is checked first, a mismatch means no handler runs.
    for (const HandlerRef& h : snapshot)
        if (h->signature() != signature)
            throw CreateBroadcastSignatureException(eventType);
    return snapshot;
}

}  // namespace ho
