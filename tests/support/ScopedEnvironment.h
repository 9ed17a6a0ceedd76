/*
 * Holds environment variables for a scope, overwriting values already set.
 */
#pragma once

#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

namespace ravo::test {

// Sets environment variables for one test and removes them afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) {
            ::setenv(name, value, 1);
            names_.push_back(name);
        }
    }
    ~ScopedEnvironment() {
        // Variables are unset, not put back to an earlier value.
        for (const char* name : names_) ::unsetenv(name);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only pointers are kept, so the names must outlive this object, as string literals do.
    std::vector<const char*> names_;
};

}  // namespace ravo::test
