#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

// A standard stream that the parent closed keeps its number taken, or the first file that the
// engine opens, its book for one, would receive everything written to the stream. It is opened the
// wrong way round, so that reading or writing it still fails as on the closed stream.
void HoldIfClosed(int descriptor, int wrong_way) {
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) return;
    const int held = open("/dev/null", wrong_way | O_CLOEXEC);
    if (held >= 0 && held != descriptor) {
        dup2(held, descriptor);
        close(held);
    }
}

}  // namespace

void PrepareProcess() {
    HoldIfClosed(STDIN_FILENO, O_WRONLY);
    HoldIfClosed(STDOUT_FILENO, O_RDONLY);
    HoldIfClosed(STDERR_FILENO, O_RDONLY);
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

bool StandardOutputIsGone() {
    pollfd request{STDOUT_FILENO, POLLOUT, 0};
    return poll(&request, 1, 0) > 0 && (request.revents & POLLERR) != 0;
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
