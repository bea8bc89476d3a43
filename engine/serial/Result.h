#pragma once
// Result<T>: a value or an Error. g++ 12 has no std::expected; this is the small part of it we use.
// Callers must look at it (nodiscard), and nothing here throws.
#include <cassert>
#include <utility>
#include <variant>

#include "engine/serial/Error.h"

namespace ho {

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool IsOk() const { return state_.index() == 0; }
    explicit operator bool() const { return IsOk(); }

    T& Value() & {
        assert(IsOk());
        return *std::get_if<0>(&state_);
    }
    const T& Value() const& {
        assert(IsOk());
        return *std::get_if<0>(&state_);
    }
    T&& Value() && {
        assert(IsOk());
        return std::move(*std::get_if<0>(&state_));
    }
    const Error& Failure() const {
        assert(!IsOk());
        return *std::get_if<1>(&state_);
    }

private:
    std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)), failed_(true) {}

    bool IsOk() const { return !failed_; }
    explicit operator bool() const { return IsOk(); }
    const Error& Failure() const {
        assert(failed_);
        return error_;
    }

private:
    Error error_;
    bool failed_ = false;
};

}  // namespace ho
