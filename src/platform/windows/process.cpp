#include "platform/process.h"

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <windows.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

void PrepareProcess() {
    // A console keeps its translation: it needs the carriage returns, and Ctrl-Z ends its input.
    for (std::FILE* stream : {stdin, stdout}) {
        if (!_isatty(_fileno(stream))) _setmode(_fileno(stream), _O_BINARY);
    }
}

// Here only a write would tell, so the engine's own search finishes as it always did.
bool StandardOutputIsGone() {
    return false;
}

void IgnoreInterruptSignal() {
    std::signal(SIGINT, SIG_IGN);
}

unsigned ProcessId() {
    return GetCurrentProcessId();
}

void RunShellCommand(const std::string& command) {
    std::fflush(nullptr);
    std::system(command.c_str());
}

void Speak(std::string_view words) {
    constexpr const char* program = ".\\Vokra.exe";
    _spawnl(_P_WAIT, program, program, std::string(words).c_str(), nullptr);
}
