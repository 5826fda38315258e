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
    bool ended = false;
    bool failed = false;

    void Add(std::vector<std::string>& whole) {
        if (whole.empty()) return;
        const std::lock_guard lock(mutex);
        for (std::string& line : whole) lines.push_back(std::move(line));
        whole.clear();
        changed.notify_all();
    }

    void End(bool error) {
        const std::lock_guard lock(mutex);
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
        for (const char c : std::span(chunk).first(*count)) {
            if (c == '\n') {
                whole.push_back(std::exchange(line, {}));
            } else if (line.size() <= longest_line) {
                line += c;
            }
        }
        queue->Add(whole);
    }
    // What a failed read leaves is not a line.
    if (count && !line.empty()) whole.push_back(std::move(line));
    queue->Add(whole);
    queue->End(!count);
}

LineReader::LineReader(Read read, std::size_t longest_line) : queue_(std::make_shared<Queue>()) {
    try {
        std::thread(ReadLines, queue_, std::move(read), longest_line).detach();
    } catch (const std::system_error&) {
        queue_->End(true);
    }
}

bool LineReader::Ready() const {
    const std::lock_guard lock(queue_->mutex);
    return !queue_->lines.empty() || queue_->ended;
}

std::optional<std::string> LineReader::Take() {
    std::unique_lock lock(queue_->mutex);
    queue_->changed.wait(lock, [&] { return !queue_->lines.empty() || queue_->ended; });
    if (queue_->lines.empty()) return std::nullopt;
    std::string line = std::move(queue_->lines.front());
    queue_->lines.pop_front();
    return line;
}

bool LineReader::Failed() const {
    const std::lock_guard lock(queue_->mutex);
    return queue_->failed;
}
