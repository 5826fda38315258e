/*
 * Starts the engine as a child process and exchanges text with it over pipes. Engine keeps a child
 * open for rounds of Send and ReadUntil until Finish or Abandon waits for it, and XboardEngine
 * adds a handshake and a ping after each batch. The RunEngine functions make a single pass
 * instead, sending all the input and reading all the output before they check the exit code.
 */
#include "support/engine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "common/text.h"

namespace {

ChildProcess StartEngine(const ScratchDirectory& directory, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), VANTOR_EXECUTABLE);
    return StartChild(std::move(arguments), directory.path());
}

std::string ReadToEnd(ChildProcess& child, int expected_exit_code) {
    std::string output;
    // Reading goes on to the end before the wait, since a child blocked on a full pipe would never
    // exit. c is an int so that byte 255 differs from EOF.
    for (int c = 0; (c = std::getc(child.output.get())) != EOF;) output += static_cast<char>(c);
    EXPECT_EQ(WaitForChild(child), expected_exit_code) << output;
    return output;
}

// A second thread writes, or both pipes could fill up and both programs wait.
std::string Converse(ChildProcess child, std::string_view input, int expected_exit_code = 0) {
    // The thread owns the pipe and closes it, which ends the engine's input. It is joined on
    // return, while input is still valid.
    const std::jthread writer([input, pipe = std::move(child.input)]() mutable {
        WriteText(pipe.get(), input);
        pipe.reset();
    });
    return ReadToEnd(child, expected_exit_code);
}

}  // namespace

Engine::Engine(const ScratchDirectory& directory, std::vector<std::string> arguments)
    : child_(StartEngine(directory, std::move(arguments))) {}

Engine::~Engine() {
    // A handle is left only if neither Finish nor Abandon has waited for the engine, as after a
    // throw in ReadUntil.
    if (child_.handle) KillChild(child_);
}

void Engine::Send(std::string_view lines) {
    WriteText(child_.input.get(), std::string(lines) + "\n");
    // Without the flush the lines could stay in the buffer while both programs wait for each
    // other.
    std::fflush(child_.input.get());
}

std::string Engine::ReadUntil(std::string_view text) {
    std::string output;
    while (const auto line = ReadWholeLine(child_.output.get())) {
        output += *line + "\n";
        if (Contains(*line, text)) return output;
    }
    throw std::runtime_error("the engine ended without \"" + std::string(text) + "\":\n" + output);
}

std::string Engine::Finish(int expected_exit_code) {
    child_.input.reset();
    return ReadToEnd(child_, expected_exit_code);
}

int Engine::Abandon() {
    child_.input.reset();
    child_.output.reset();
    return WaitForChild(child_);
}

XboardEngine::XboardEngine(const ScratchDirectory& directory, std::vector<std::string> arguments)
    : engine_(directory, std::move(arguments)) {
    engine_.Send("xboard\nprotover 2");
    // This line closes the xboard feature list; reading it here keeps the list out of the first
    // Exchange.
    engine_.ReadUntil("feature done=1");
}

std::string XboardEngine::Exchange(std::string_view lines) {
    // A fresh number for each call ties the pong to this batch.
    const std::string ping = std::to_string(++pings_);
    engine_.Send(std::string(lines) + "\nping " + ping);
    return engine_.ReadUntil("pong " + ping);
}

std::string RunEngine(const ScratchDirectory& directory, std::string_view input,
                      std::vector<std::string> arguments) {
    return Converse(StartEngine(directory, std::move(arguments)), input);
}

std::string RunEngineOnFile(const ScratchDirectory& directory, std::string_view name) {
    ChildProcess child = StartChild({VANTOR_EXECUTABLE}, directory.path(), directory.Path(name));
    return ReadToEnd(child, 0);
}

std::string RunEngineWithin(std::uint64_t address_space_bytes, const ScratchDirectory& directory,
                            std::string_view input) {
    // ulimit -v counts in units of 1024 bytes.
    return RunEngineAfter("ulimit -v " + std::to_string(address_space_bytes / 1024), directory,
                          input);
}

std::string RunEngineAfter(std::string_view shell_commands, const ScratchDirectory& directory,
                           std::string_view input, int expected_exit_code) {
    // With exec the engine replaces the shell, so the exit code is its own; if the commands fail,
    // it is not started.
    const std::string line = std::string(shell_commands) + " && exec " VANTOR_EXECUTABLE;
    return Converse(StartChild({"/bin/sh", "-c", line}, directory.path()), input,
                    expected_exit_code);
}

std::string RunEngine(std::string_view input) {
    return RunEngine(ScratchDirectory(), input);
}

std::optional<std::string> ReadWholeLine(std::FILE* file) {
    return ReadTextLine(file, std::string::npos);
}

std::string WordAfter(const std::string& output, std::string_view text) {
    const auto at = output.rfind(text);
    if (at == std::string::npos) return "";
    // The text must include the blank before the word: in "time 7", "time " finds 7, but "time"
    // gives an empty word.
    const auto begin = at + text.size();
    return output.substr(begin, output.find_first_of(" \n", begin) - begin);
}

int Occurrences(std::string_view text, std::string_view part) {
    int count = 0;
    // Overlaps count: aa stands twice in aaa.
    for (auto at = text.find(part); at != text.npos; at = text.find(part, at + 1)) ++count;
    return count;
}

std::string PerftCounts(const std::string& output) {
    std::string counts;
    const Words words = TokenizeLine(output, " =\n");
    for (std::size_t i = 0; i + 2 < words.size(); ++i) {
        // The equals sign separates words too, so "total moves=20" adds "20 ".
        if (words[i] == "total" && words[i + 1] == "moves") counts += words[i + 2] + " ";
    }
    return counts;
}
