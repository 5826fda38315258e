/*
 * Starts a program with fork and exec, its standard streams joined to pipes, and later collects
 * its exit status. A handle of 0 marks a child already waited for.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <utility>

ChildProcess StartChild(std::vector<std::string> command, const std::string& directory,
                        const std::string& input_file) {
    // Writing to a child that has ended must fail with an error, not kill the tests.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<char*> arguments;
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    int down[2];
    int up[2];
    // O_CLOEXEC keeps the parent's ends out of the children, which could otherwise hold a pipe
    // open.
    if (pipe2(down, O_CLOEXEC) != 0 || pipe2(up, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("no process");
    if (child == 0) {
        // Opened before chdir, so a relative path starts from the parent's directory.
        const int input = input_file.empty() ? down[0] : open(input_file.c_str(), O_RDONLY);
        dup2(input, STDIN_FILENO);
        dup2(up[1], STDOUT_FILENO);
        dup2(up[1], STDERR_FILENO);
        if (chdir(directory.c_str()) == 0) execv(arguments[0], arguments.data());
        _exit(127);
    }
    close(down[0]);
    // While this copy is open, reading the output never reaches its end.
    close(up[1]);
    if (!input_file.empty()) close(std::exchange(down[1], -1));
    return {child, File(down[1] < 0 ? nullptr : fdopen(down[1], "w")), File(fdopen(up[0], "r"))};
}

int WaitForChild(ChildProcess& child) {
    int status = 0;
    waitpid(static_cast<pid_t>(child.handle), &status, 0);
    child.handle = 0;
    // A signal counts as in a shell: SIGKILL, 9, gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void KillChild(ChildProcess& child) {
    kill(static_cast<pid_t>(child.handle), SIGKILL);
    WaitForChild(child);
}
