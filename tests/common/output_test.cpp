#include "common/output.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

// Standard output goes into a pipe for the life of the test, whose reads show what has been
// written so far and in how many writes.
class OutputPipe {
public:
    OutputPipe() {
        std::fflush(stdout);
        EXPECT_EQ(pipe(ends_.data()), 0);
        fcntl(ends_[0], F_SETFL, O_NONBLOCK);
        saved_ = dup(STDOUT_FILENO);
        dup2(ends_[1], STDOUT_FILENO);
    }
    ~OutputPipe() {
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        for (const int end : {ends_[0], ends_[1], saved_}) close(end);
    }

    // What one read finds; empty when nothing waits.
    std::string Read() const {
        std::array<char, 4096> buffer{};
        const ssize_t length = read(ends_[0], buffer.data(), buffer.size());
        return length > 0 ? std::string(buffer.data(), static_cast<std::size_t>(length)) : "";
    }

private:
    std::array<int, 2> ends_{};
    int saved_ = -1;
};

TEST(HeldOutput, KeepsTheLinesUntilTheLastHoldEndsThenWritesThemAtOnce) {
    // Checked once standard output is back, where a failure can be read.
    std::string while_held, at_the_end, after;
    {
        const OutputPipe output;
        {
            const HeldOutput together;
            Print("move Kg6\n");
            {
                const HeldOutput inner;
                Print("1/2-1/2 {Drawn by 3-fold repetition}\n");
            }
            while_held = output.Read();
        }
        at_the_end = output.Read();
        Print("pong 1\n");
        after = output.Read();
    }
    EXPECT_EQ(while_held, "");
    EXPECT_EQ(at_the_end, "move Kg6\n1/2-1/2 {Drawn by 3-fold repetition}\n");
    EXPECT_EQ(after, "pong 1\n");
}

}  // namespace
#endif
