/*
 * Carries either a value or an error in one variant, with implicit constructors so a function can
 * return whichever it has. Test it before reading: asking for the side it does not hold throws
 * std::bad_variant_access.
 */
#pragma once

#include <utility>
#include <variant>

#include "store/Error.h"

namespace store {

// A value, or the error that prevented it.
template <class T>
class Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    explicit operator bool() const { return std::holds_alternative<T>(state_); }

    T& operator*() { return std::get<T>(state_); }
    const T& operator*() const { return std::get<T>(state_); }
    T* operator->() { return &std::get<T>(state_); }
    const T* operator->() const { return &std::get<T>(state_); }

    const Error& error() const { return std::get<Error>(state_); }

private:
    std::variant<T, Error> state_;
};

}  // namespace store
