#include "platform/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

void PrepareProcess() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

void IgnoreInterruptSignal() {
    std::signal(SIGINT, SIG_IGN);
}

unsigned ProcessId() {
    return static_cast<unsigned>(getpid());
}

void RunShellCommand(const std::string& command) {
    std::fflush(nullptr);
    [[maybe_unused]] const int status = std::system(command.c_str());
}

void Speak(std::string_view words) {
    std::string program = "./Vokra.exe";
    std::string argument(words);
    char* const arguments[] = {program.data(), argument.data(), nullptr};
    pid_t speaker = 0;
    if (posix_spawn(&speaker, program.c_str(), nullptr, nullptr, arguments, environ) == 0) {
        waitpid(speaker, nullptr, 0);
    }
}
