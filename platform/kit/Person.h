#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kit {

// The properties of an address-book person that a picker shows as values to choose.
enum class PersonProperty { Phone };

// One value of a multi-value property (a phone number): its identifier within the person,
// its label ("手机", "住宅") and the value.
struct PersonValue {
    int identifier = 0;
    std::string label;
    std::string value;
};

// An address-book person: either name may be missing.
struct Person {
    std::optional<std::string> firstName;
    std::optional<std::string> lastName;
    std::vector<PersonValue> phones;

    std::optional<std::string> phoneWithIdentifier(int identifier) const {
        for (const auto& phone : phones) {
            if (phone.identifier == identifier) return phone.value;
        }
        return std::nullopt;
    }
};

}  // namespace kit
