#pragma once

#include <vector>

#include "kit/Person.h"

namespace kit {

// The device's address book, which the contact picker lists. On this system it is a source that
// tests and the shell fill. Main thread only.
class AddressBook {
public:
    static const std::vector<Person>& people();
    static void setPeople(std::vector<Person> people);
    // Nobody in it (test isolation).
    static void reset() { setPeople({}); }
};

}  // namespace kit
