/*
 * A detached thread runs ReadLines, which cuts the stream into lines and passes them through a
 * shared Queue. Add and End fill the queue under its mutex and wake Take, which sleeps until there
 * is a line or the end. Clear cannot reach the thread's unfinished line, so it sets a flag that
 * the next Add or End acts on.
 */
#include "common/line_reader.h"

#include <array>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

struct LineReader::Queue {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> lines;
    bool cleared = false;  // since lines were last added
    bool ended = false;
    bool failed = false;

    // The first line that is not yet handed over began with `carried` characters before the clear.
    void Add(std::vector<std::string>& whole, std::string& unfinished, std::size_t carried) {
        const std::lock_guard lock(mutex);
        if (std::exchange(cleared, false)) {
            (whole.empty() ? unfinished : whole.front()).erase(0, carried);
        }
        if (whole.empty()) return;
        for (std::string& line : whole) lines.push_back(std::move(line));
        whole.clear();
        changed.notify_all();
    }

    // What a failed read leaves is not a line.
    void End(bool error, std::string unfinished) {
        const std::lock_guard lock(mutex);
        // No bytes came after the last Add, so if a clear did, the unfinished text is older than
        // it and is dropped.
        if (!std::exchange(cleared, false) && !error && !unfinished.empty()) {
            lines.push_back(std::move(unfinished));
        }
        ended = true;
        failed = error;
        changed.notify_all();
    }
};

void LineReader::ReadLines(const std::shared_ptr<Queue>& queue, const Read& read,
                           std::size_t longest_line) {
    std::array<char, 4096> chunk;
    std::string line;
    std::vector<std::string> whole;
    std::optional<std::size_t> count;
    while ((count = read(chunk)) && *count > 0) {
        // Taken before the chunk is added. If "mo" was held at a clear and "ve" with a line feed
        // arrives, Add cuts 2 characters from "move" and queues "ve".
        const std::size_t carried = line.size();
        for (const char c : std::span(chunk).first(*count)) {
            if (c == '\n') {
                whole.push_back(std::exchange(line, {}));
            } else if (line.size() <= longest_line) {
                line += c;
            }
        }
        queue->Add(whole, line, carried);
    }
    // The loop leaves `count` at 0 for the end of the stream, or empty for an error.
    queue->End(!count, std::move(line));
}

LineReader::LineReader(Read read, std::size_t longest_line) : queue_(std::make_shared<Queue>()) {
    try {
        std::thread(ReadLines, queue_, std::move(read), longest_line).detach();
    } catch (const std::system_error&) {
        // Marks the queue as ended, or Take would wait for ever.
        queue_->End(true, {});
    }
}

bool LineReader::Ready() const {
    const std::lock_guard lock(queue_->mutex);
    return !queue_->lines.empty() || queue_->ended;
}

std::optional<std::string> LineReader::Take() {
    std::unique_lock lock(queue_->mutex);
    queue_->changed.wait(lock, [&] { return !queue_->lines.empty() || queue_->ended; });
    // Lines go first, so those queued before the end are still handed out.
    if (queue_->lines.empty()) return std::nullopt;
    std::string line = std::move(queue_->lines.front());
    queue_->lines.pop_front();
    return line;
}

bool LineReader::Failed() const {
    const std::lock_guard lock(queue_->mutex);
    return queue_->failed;
}

void LineReader::Clear() {
    const std::lock_guard lock(queue_->mutex);
    queue_->lines.clear();
    queue_->cleared = true;
}
