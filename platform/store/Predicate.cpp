/*
 * Builds condition trees: comparisons are the leaves, compounds join terms, and keys are stored
 * unchecked until the SQL is built from them.
 */
#include "store/Predicate.h"

namespace store {

Predicate Predicate::compare(std::string key, Operator op, std::optional<std::string> value) {
    return Predicate(Comparison{std::move(key), op, std::move(value)});
}

Predicate Predicate::allOf(std::vector<Predicate> terms) {
    return Predicate(Compound{true, std::move(terms)});
}

Predicate Predicate::anyOf(std::vector<Predicate> terms) {
    return Predicate(Compound{false, std::move(terms)});
}

}  // namespace store
