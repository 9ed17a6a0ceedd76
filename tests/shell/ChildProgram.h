#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace ravo::shell {

struct ChildProgram {
    pid_t pid = -1;
    int input = -1;   // the write end of its standard input
    int output = -1;  // the read end of its standard output and error together
};

// Starts `program` with `arguments` and `extra` ("NAME=value") in its environment. The caller
// closes the ends it holds and waits for the process.
ChildProgram startProgram(const std::string& program, const std::vector<std::string>& arguments,
                          const std::vector<std::string>& extra = {});

// The ravo program. A tour opens no window of its own; the X display of the tests (a virtual one)
// stays, for the web engine, which draws the agency's pages on it.
ChildProgram startShell(const std::vector<std::string>& arguments,
                        const std::vector<std::string>& extra = {});

}  // namespace ravo::shell
