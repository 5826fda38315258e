// Reads a stream on a thread of its own and queues what arrives as whole lines. It serves a stream
// that cannot be asked whether a read would wait, such as a pipe that the system will not peek
// into: whether a line waits is then a look at the queue, and no read of the stream can hold up the
// thread that asks.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

class LineReader {
public:
    // Waits for some bytes and returns their number: 0 at the end of the stream, nothing on an
    // error.
    using Read = std::function<std::optional<std::size_t>(std::span<char>)>;

    // A line keeps at most one character more than the longest that its user accepts, so that a
    // longer one can still be told. A reader that no thread could be started for has failed.
    LineReader(Read read, std::size_t longest_line);

    // The thread ends at the end of the stream. Until then it goes on, holding what it shares with
    // this object, so that the program may end while it waits in a read.
    ~LineReader() = default;
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // A whole line or the end of the stream is waiting. Never waits.
    bool Ready() const;

    // Waits for the next line, without its line feed; an unfinished last line comes at the end of
    // the stream. Nothing means that the stream has ended and every line was taken.
    std::optional<std::string> Take();

    // The stream ended with a read error.
    bool Failed() const;

    // Drops the lines that wait, and what has come of the next one: its end, when it comes, is a
    // line of its own.
    void Clear();

private:
    struct Queue;
    static void ReadLines(const std::shared_ptr<Queue>& queue, const Read& read,
                          std::size_t longest_line);

    std::shared_ptr<Queue> queue_;
};
