#pragma once
// Handlers the messenger stores: a callable that is compared by its target object and
// method, so a handler built anew from the same object and method equals the registered
// one and can remove it.
//
//   auto h = MessengerHandler<void(int)>::Of(this, &ChildManager::OnCount);
//   auto f = MessengerHandler<bool()>::Of(&IsReady);   // free functions compare by address
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace ho {

// The type-erased side the event table holds.
class MessengerHandlerBase {
public:
    virtual ~MessengerHandlerBase() = default;
    // The handler type: the signature, return type included.
    virtual std::type_index signature() const = 0;
    // Readable name of the handler type, for error messages ("Callback<int>", "Func<bool>").
    virtual std::string TypeName() const = 0;
    virtual bool Equals(const MessengerHandlerBase& other) const = 0;
};

// Readable name of one argument or result type.
std::string MessengerTypeName(const std::type_info& type);

template <class Signature>
class MessengerHandler;

template <class R, class... A>
class MessengerHandler<R(A...)> final : public MessengerHandlerBase {
public:
    template <class C>
    static std::shared_ptr<const MessengerHandler> Of(C* target, R (C::*method)(A...)) {
        return std::shared_ptr<const MessengerHandler>(
            new MessengerHandler(std::make_unique<Member<C>>(target, method)));
    }
    static std::shared_ptr<const MessengerHandler> Of(R (*function)(A...)) {
        return std::shared_ptr<const MessengerHandler>(
            new MessengerHandler(std::make_unique<Free>(function)));
    }

    R operator()(A... args) const { return target_->Call(args...); }

    std::type_index signature() const override { return typeid(R(A...)); }
    std::string TypeName() const override {
        std::vector<std::string> names = {MessengerTypeName(typeid(A))...};
        if constexpr (!std::is_void_v<R>)
            names.push_back(MessengerTypeName(typeid(R)));
        std::string out = std::is_void_v<R> ? "Callback" : "Func";
        for (size_t i = 0; i < names.size(); ++i)
            out += (i == 0 ? "<" : ", ") + names[i];
        return names.empty() ? out : out + ">";
    }
    bool Equals(const MessengerHandlerBase& other) const override {
        auto* same = dynamic_cast<const MessengerHandler*>(&other);
        return same && target_->Equals(*same->target_);
    }

private:
    struct Target {
        virtual ~Target() = default;
        virtual R Call(A... args) const = 0;
        virtual bool Equals(const Target& other) const = 0;
    };
    template <class C>
    struct Member final : Target {
        Member(C* object, R (C::*method)(A...)) : object(object), method(method) {}
        R Call(A... args) const override { return (object->*method)(args...); }
        bool Equals(const Target& other) const override {
            auto* same = dynamic_cast<const Member*>(&other);
            return same && same->object == object && same->method == method;
        }
        C* object;
        R (C::*method)(A...);
    };
    struct Free final : Target {
        explicit Free(R (*function)(A...)) : function(function) {}
        R Call(A... args) const override { return function(args...); }
        bool Equals(const Target& other) const override {
            auto* same = dynamic_cast<const Free*>(&other);
            return same && same->function == function;
        }
        R (*function)(A...);
    };

    explicit MessengerHandler(std::unique_ptr<Target> target) : target_(std::move(target)) {}
    std::unique_ptr<Target> target_;
};

}  // namespace ho
