#pragma once
// The named-event bus: components call each other by event name, without references.
// `Messenger<>` carries handlers without arguments, `Messenger<T>`, `Messenger<T, U>` and
// `Messenger<T, U, V>` handlers with one to three. Every handler under one name has the
// same type (arguments and result); handlers run in registration order, and what they
// add or remove during a broadcast counts from the next one. Errors reach the caller as
// MessengerInternal::ListenerException or ::BroadcastException.
//
//   Messenger<>::AddListener(GameEvent::CHILD_CALL_BUTTON, MessengerHandler<void()>::Of(this, &X::OnCall));
//   Messenger<>::Broadcast(GameEvent::CHILD_CALL_BUTTON);
//   Messenger<int>::Broadcast<bool>("ASK", 3, [](bool answer) { ... });   // handlers returning bool
#include <functional>
#include <string_view>

#include "game/core/MessengerHandler.h"
#include "game/core/MessengerInternal.h"
#include "game/core/MessengerMode.h"

namespace ho {

template <class... A>
class Messenger {
    static_assert(sizeof...(A) <= 3, "handlers take at most three arguments");

public:
    using Callback = MessengerHandler<void(A...)>;
    template <class R>
    using Func = MessengerHandler<R(A...)>;

    static void AddListener(std::string_view eventType, std::shared_ptr<const Callback> handler) {
        MessengerInternal::AddListener(eventType, std::move(handler));
    }
    template <class R>
    static void AddListener(std::string_view eventType, std::shared_ptr<const Func<R>> handler) {
        MessengerInternal::AddListener(eventType, std::move(handler));
    }
    static void RemoveListener(std::string_view eventType, const std::shared_ptr<const Callback>& handler) {
        MessengerInternal::RemoveListener(eventType, *handler);
    }
    template <class R>
    static void RemoveListener(std::string_view eventType, const std::shared_ptr<const Func<R>>& handler) {
        MessengerInternal::RemoveListener(eventType, *handler);
    }

    static void Broadcast(std::string_view eventType, A... args) {
        Broadcast(eventType, args..., MessengerInternal::DEFAULT_MODE);
    }
    static void Broadcast(std::string_view eventType, A... args, MessengerMode mode) {
        MessengerInternal::OnBroadcasting(eventType, mode);
        for (const auto& h : MessengerInternal::GetInvocationList(eventType, typeid(void(A...))))
            (*static_cast<const Callback*>(h.get()))(args...);
    }
    // Handlers returning R; each result goes to `returnCall` as soon as its handler returns.
    template <class R>
    static void Broadcast(std::string_view eventType, A... args, const std::function<void(R)>& returnCall) {
        Broadcast<R>(eventType, args..., returnCall, MessengerInternal::DEFAULT_MODE);
    }
    template <class R>
    static void Broadcast(std::string_view eventType, A... args, const std::function<void(R)>& returnCall,
                          MessengerMode mode) {
        MessengerInternal::OnBroadcasting(eventType, mode);
        for (const auto& h : MessengerInternal::GetInvocationList(eventType, typeid(R(A...))))
            returnCall((*static_cast<const Func<R>*>(h.get()))(args...));
    }
};

}  // namespace ho
