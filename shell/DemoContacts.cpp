/*
 * Each call builds a new vector with the same four contacts, so changing one result leaves later
 * calls as they were.
 */
#include "shell/DemoContacts.h"

namespace ravo::shell {

std::vector<kit::Person> demoContacts() {
    return {
        {"悦", "张", {{1, "手机", "138-0013-8000"}}},
        {"Anne", "O'Neil", {{1, "手机", "139-0013-9001"}}},
        {"行", "李", {{1, "手机", "13900139001"}, {2, "住宅", "021-6888-0000"}}},
        {std::nullopt, std::nullopt, {{1, "手机", "186-1234-5678"}}},
    };
}

}  // namespace ravo::shell
