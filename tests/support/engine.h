// The real executable, driven through pipes. Nothing here waits for time to pass: a test that waits
// for output that never comes is ended by CTest.
#pragma once

#include <cstdint>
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

private:
    ChildProcess child_;
};

// All that an engine prints for this input, which is sent as it stands.
std::string RunEngine(const ScratchDirectory& directory, std::string_view input,
                      std::vector<std::string> arguments = {});
std::string RunEngine(std::string_view input);

// The same, with no more address space than this, so that allocations and threads can fail.
std::string RunEngineWithin(std::uint64_t address_space_bytes, const ScratchDirectory& directory,
                            std::string_view input);

// The results of the perft commands in the output, which show what ran and in what order.
std::string PerftCounts(const std::string& output);
