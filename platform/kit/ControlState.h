/*
 * Defines the control states and events as bit sets, which the IsFlagSet specialisations open to
 * the operators in Flags.h.
 */
#pragma once

#include "kit/Flags.h"

namespace kit {

// A control's state as a set: normal is none of the flags.
enum class ControlState : unsigned {
    Normal = 0,
    Highlighted = 1u << 0,
    Disabled = 1u << 1,
    Selected = 1u << 2
};
template <>
struct IsFlagSet<ControlState> : std::true_type {};

enum class ControlEvent : unsigned {
    TouchDown = 1u << 0,
    TouchDownRepeat = 1u << 1,
    TouchDragInside = 1u << 2,
    TouchDragOutside = 1u << 3,
    TouchDragEnter = 1u << 4,
    TouchDragExit = 1u << 5,
    TouchUpInside = 1u << 6,
    TouchUpOutside = 1u << 7,
    TouchCancel = 1u << 8,
    ValueChanged = 1u << 12,
    EditingDidBegin = 1u << 16,
    EditingChanged = 1u << 17,
    EditingDidEnd = 1u << 18,
    EditingDidEndOnExit = 1u << 19,
    // Covers bits 0 to 11, so ValueChanged at bit 12 is not a touch event.
    AllTouchEvents = 0x0FFFu,
    // Covers bits 16 to 19, the four editing events.
    AllEditingEvents = 0xF0000u,
    AllEvents = 0xFFFFFFFFu,
};
template <>
struct IsFlagSet<ControlEvent> : std::true_type {};

}  // namespace kit
