#include "common/line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

namespace {

// A stream that the test writes piece by piece. It tells when the reader has taken everything and
// waits in a read again. It lives as long as the reader's thread needs it.
class Stream {
public:
    static std::shared_ptr<Stream> Make() { return std::make_shared<Stream>(); }

    // Nothing stands for a read error, an empty piece for the end of the stream.
    void Write(std::optional<std::string> piece) {
        const std::lock_guard lock(mutex_);
        pieces_.push_back(std::move(piece));
        changed_.notify_all();
    }

    // Waits until the reader has taken every piece so far and waits in a read again.
    void AwaitNextRead() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return waiting_ && pieces_.empty(); });
    }

    static LineReader::Read ReadFrom(const std::shared_ptr<Stream>& stream) {
        return [stream](std::span<char> bytes) { return stream->Read(bytes); };
    }

private:
    std::optional<std::size_t> Read(std::span<char> bytes) {
        std::unique_lock lock(mutex_);
        waiting_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return !pieces_.empty(); });
        waiting_ = false;
        std::optional<std::string>& piece = pieces_.front();
        if (!piece) return std::nullopt;
        const std::size_t count = std::min(piece->size(), bytes.size());
        std::copy_n(piece->begin(), count, bytes.begin());
        piece->erase(0, count);
        if (piece->empty()) pieces_.pop_front();
        return count;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::optional<std::string>> pieces_;
    bool waiting_ = false;
};

}  // namespace

TEST(LineReader, HandsOverWholeLinesInOrderAndTheUnfinishedLastOneAtTheEnd) {
    const auto stream = Stream::Make();
    LineReader reader(Stream::ReadFrom(stream), 100);
    EXPECT_FALSE(reader.Ready());

    stream->Write("perft 1\nper");
    stream->AwaitNextRead();
    EXPECT_TRUE(reader.Ready());
    EXPECT_EQ(reader.Take(), "perft 1");
    EXPECT_FALSE(reader.Ready()) << "half a line waits";

    stream->Write("ft 2\r\n\nlast");
    stream->AwaitNextRead();
    EXPECT_EQ(reader.Take(), "perft 2\r");
    EXPECT_EQ(reader.Take(), "");
    EXPECT_FALSE(reader.Ready());

    stream->Write("");
    EXPECT_EQ(reader.Take(), "last");
    EXPECT_EQ(reader.Take(), std::nullopt);
    EXPECT_TRUE(reader.Ready()) << "the end waits for ever";
    EXPECT_FALSE(reader.Failed());
}

TEST(LineReader, KeepsOneCharacterMoreThanTheLongestLineAndTellsAReadError) {
    const auto stream = Stream::Make();
    LineReader reader(Stream::ReadFrom(stream), 5);
    stream->Write("abc");
    stream->Write(std::string(5000, 'd') + "\nefghij\nunfinished");
    stream->Write(std::nullopt);
    EXPECT_EQ(reader.Take(), "abcddd");
    EXPECT_EQ(reader.Take(), "efghij");
    EXPECT_EQ(reader.Take(), std::nullopt) << "a failed read leaves no line";
    EXPECT_TRUE(reader.Failed());
}

// As "exit" at the console drops what standard input has brought: the lines, and the beginning of
// the next one, whose end then comes as a line of its own.
TEST(LineReader, ClearDropsTheLinesThatWaitAndWhatHasComeOfTheNext) {
    const auto stream = Stream::Make();
    LineReader reader(Stream::ReadFrom(stream), 100);
    stream->Write("perft 1\nperft 2\nperft 3\npe");
    stream->AwaitNextRead();
    EXPECT_EQ(reader.Take(), "perft 1");
    reader.Clear();
    EXPECT_FALSE(reader.Ready());

    stream->Write("rft 4\nperft 5\nperft 6");
    stream->AwaitNextRead();
    EXPECT_EQ(reader.Take(), "rft 4");
    EXPECT_EQ(reader.Take(), "perft 5");
    reader.Clear();
    stream->Write("");
    EXPECT_EQ(reader.Take(), std::nullopt) << "the unfinished last line goes too";
}
