// The real executable, driven through pipes. Nothing here waits for time to pass: a test that waits
// for output that never comes is ended by CTest.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/child_process.h"
#include "support/scratch_directory.h"

class Engine {
public:
    explicit Engine(const ScratchDirectory& directory, std::vector<std::string> arguments = {});
    ~Engine();

    // A line feed is added.
    void Send(std::string_view lines);

    // The output from where the last call stopped to the end of the next line that contains the
    // text. Throws if the engine ends first.
    std::string ReadUntil(std::string_view text);

    // Ends the engine's input and returns the rest of its output. The exit code must be the given
    // one.
    std::string Finish(int expected_exit_code = 0);

    // Closes both pipes at once, as a GUI does that dies, and returns the exit code of the engine,
    // which must end by itself.
    int Abandon();

private:
    ChildProcess child_;
};

// An engine under the xboard protocol, which is sent lines and answers them.
class XboardEngine {
public:
    explicit XboardEngine(const ScratchDirectory& directory,
                          std::vector<std::string> arguments = {});

    // Sends the lines and returns the output until the engine has dealt with all of them. A search
    // that they begin must end by itself.
    std::string Exchange(std::string_view lines);

    Engine& engine() { return engine_; }

private:
    Engine engine_;
    int pings_ = 0;
};

// The next line of what another program writes, of any length, without its line feed.
std::optional<std::string> ReadWholeLine(std::FILE* file);

// The word after the text, in the last line that has it; empty if none has.
std::string WordAfter(const std::string& output, std::string_view text);

// How often the part stands in the text.
int Occurrences(std::string_view text, std::string_view part);

// All that an engine prints for this input, which is sent as it stands.
std::string RunEngine(const ScratchDirectory& directory, std::string_view input,
                      std::vector<std::string> arguments = {});
std::string RunEngine(std::string_view input);

// The same, with standard input redirected from a file of the directory.
std::string RunEngineOnFile(const ScratchDirectory& directory, std::string_view name);

// The same, with no more address space than this, so that allocations and threads can fail.
std::string RunEngineWithin(std::uint64_t address_space_bytes, const ScratchDirectory& directory,
                            std::string_view input);

// The same, started by a POSIX shell after these commands, such as "ulimit -f 100" for a disk that
// is full or "exec >&-" for a standard output that is closed. The exit code must be the given one.
std::string RunEngineAfter(std::string_view shell_commands, const ScratchDirectory& directory,
                           std::string_view input, int expected_exit_code = 0);

// The results of the perft commands in the output, which show what ran and in what order.
std::string PerftCounts(const std::string& output);
