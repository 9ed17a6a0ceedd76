#pragma once

#include <type_traits>

namespace kit {

// Bit operators for the enum classes that the platform uses as option sets
// (control states and events, animation options, autoresizing, rect edges).
template <class E>
struct IsFlagSet : std::false_type {};

template <class E>
concept FlagSet = IsFlagSet<E>::value;

template <FlagSet E>
constexpr E operator|(E a, E b) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<U>(a) | static_cast<U>(b));
}

template <FlagSet E>
constexpr E operator&(E a, E b) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<U>(a) & static_cast<U>(b));
}

template <FlagSet E>
constexpr E operator~(E a) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(~static_cast<U>(a));
}

template <FlagSet E>
constexpr E& operator|=(E& a, E b) {
    return a = a | b;
}

template <FlagSet E>
constexpr E& operator&=(E& a, E b) {
    return a = a & b;
}

// Whether any flag of `b` is set in `a`.
template <FlagSet E>
constexpr bool hasAny(E a, E b) {
    using U = std::underlying_type_t<E>;
    return (static_cast<U>(a) & static_cast<U>(b)) != 0;
}

}  // namespace kit
