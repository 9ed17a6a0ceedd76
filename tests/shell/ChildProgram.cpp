#include "ChildProgram.h"

#include <unistd.h>

extern char** environ;

namespace ravo::shell {

ChildProgram startProgram(const std::string& program, const std::vector<std::string>& arguments,
                          const std::vector<std::string>& extra) {
    std::vector<std::string> environment = extra;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (!text.starts_with("WAYLAND_DISPLAY=")) environment.push_back(text);
    }
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> out;
        for (auto& text : texts) out.push_back(text.data());
        out.push_back(nullptr);
        return out;
    };
    auto argPointers = pointers(argv);
    auto envPointers = pointers(environment);

    int inputEnds[2];
    int outputEnds[2];
    if (::pipe(inputEnds) != 0) return {};
    if (::pipe(outputEnds) != 0) {
        ::close(inputEnds[0]);
        ::close(inputEnds[1]);
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(inputEnds[0], STDIN_FILENO);
        ::dup2(outputEnds[1], STDOUT_FILENO);
        ::dup2(outputEnds[1], STDERR_FILENO);
        for (const int end : {inputEnds[0], inputEnds[1], outputEnds[0], outputEnds[1]}) ::close(end);
        ::execve(argPointers[0], argPointers.data(), envPointers.data());
        ::_exit(127);
    }
    ::close(inputEnds[0]);
    ::close(outputEnds[1]);
    return {child, inputEnds[1], outputEnds[0]};
}

ChildProgram startShell(const std::vector<std::string>& arguments, const std::vector<std::string>& extra) {
    return startProgram(RAVO_SHELL_PROGRAM, arguments, extra);
}

}  // namespace ravo::shell
