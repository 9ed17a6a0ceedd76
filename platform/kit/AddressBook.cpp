/*
 * Keeps one process-wide list, created on first use; setPeople replaces its contents, which
 * references returned earlier then see.
 */
#include "kit/AddressBook.h"

#include <utility>

namespace kit {

namespace {

std::vector<Person>& book() {
    static std::vector<Person> people;
    return people;
}

}  // namespace

const std::vector<Person>& AddressBook::people() {
    return book();
}

void AddressBook::setPeople(std::vector<Person> people) {
    book() = std::move(people);
}

}  // namespace kit
