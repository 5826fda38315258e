#include "support/child_process.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <mutex>
#include <stdexcept>
#include <utility>

namespace {

// Quoted so that the child's run-time library splits the line into the same words again.
std::string CommandLine(const std::vector<std::string>& command) {
    std::string line;
    for (const std::string& word : command) {
        if (!line.empty()) line += ' ';
        line += '"';
        std::size_t backslashes = 0;
        for (const char c : word) {
            if (c == '\\') {
                ++backslashes;
            } else {
                // Backslashes count only before a quote, and are then doubled.
                if (c == '"') line.append(backslashes + 1, '\\');
                backslashes = 0;
            }
            line += c;
        }
        line.append(backslashes, '\\');
        line += '"';
    }
    return line;
}

File OpenHandle(HANDLE handle, int flags, const char* mode) {
    const int descriptor = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), flags);
    return File(descriptor < 0 ? nullptr : _fdopen(descriptor, mode));
}

// The pipe's ends, both closed unless handed on.
struct Pipe {
    HANDLE read = nullptr;
    HANDLE write = nullptr;

    Pipe() {
        if (!CreatePipe(&read, &write, nullptr, 0)) throw std::runtime_error("no pipe");
    }
    ~Pipe() {
        for (const HANDLE end : {read, write}) {
            if (end) CloseHandle(end);
        }
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
};

void Inherit(HANDLE handle, bool inherit) {
    SetHandleInformation(handle, HANDLE_FLAG_INHERIT, inherit ? HANDLE_FLAG_INHERIT : 0);
}

}  // namespace

ChildProcess StartChild(std::vector<std::string> command, const std::string& directory,
                        const std::string& input_file) {
    Pipe down;
    Pipe up;
    std::string line = CommandLine(command);
    if (!input_file.empty()) {
        CloseHandle(std::exchange(down.read, nullptr));
        CloseHandle(std::exchange(down.write, nullptr));
        down.read = CreateFileA(input_file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
        if (down.read == INVALID_HANDLE_VALUE) throw std::runtime_error("no " + input_file);
    }

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = down.read;
    startup.hStdOutput = up.write;
    startup.hStdError = up.write;
    PROCESS_INFORMATION process{};
    {
        // A child inherits every handle that may be inherited at its start, so the ends meant for
        // one child are open to inheritance only while that child starts. Otherwise another
        // child could hold them, and the end of a pipe would never be seen.
        static std::mutex starting;
        const std::lock_guard lock(starting);
        Inherit(down.read, true);
        Inherit(up.write, true);
        const bool started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0,
                                            nullptr, directory.c_str(), &startup, &process);
        Inherit(down.read, false);
        Inherit(up.write, false);
        if (!started) throw std::runtime_error("no process for " + line);
    }
    CloseHandle(process.hThread);
    return {reinterpret_cast<std::intptr_t>(process.hProcess),
            down.write ? OpenHandle(std::exchange(down.write, nullptr), _O_WRONLY | _O_BINARY, "wb")
                       : nullptr,
            OpenHandle(std::exchange(up.read, nullptr), _O_RDONLY | _O_BINARY, "rb")};
}

int WaitForChild(ChildProcess& child) {
    const auto process = reinterpret_cast<HANDLE>(child.handle);
    WaitForSingleObject(process, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    child.handle = 0;
    return static_cast<int>(code);
}

void KillChild(ChildProcess& child) {
    TerminateProcess(reinterpret_cast<HANDLE>(child.handle), 1);
    WaitForChild(child);
}
