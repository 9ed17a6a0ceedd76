#pragma once

#include <vector>

#include "kit/Person.h"

namespace ravo::shell {

// The address book a person at the shell picks contacts from: the demo user, a contact whose
// name holds a quote, one with two numbers and one without a name.
std::vector<kit::Person> demoContacts();

}  // namespace ravo::shell
