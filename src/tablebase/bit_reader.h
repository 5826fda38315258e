// Reads bytes as a stream of bits, the most significant first. Past the end it reads zeros and
// remembers that it did, so that a decoder need only ask once, when it is done.
#pragma once

#include <cstdint>
#include <span>

class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Up to 32 bits.
    std::uint32_t Peek(int bits) {
        for (; held_ < bits; held_ += 8, ++next_) {
            window_ = window_ << 8 | (next_ < bytes_.size() ? bytes_[next_] : 0);
        }
        return static_cast<std::uint32_t>(window_ >> (held_ - bits) & ((1ULL << bits) - 1));
    }

    // No more bits than were peeked at.
    void Skip(int bits) { held_ -= bits; }

    std::uint32_t Read(int bits) {
        const std::uint32_t value = Peek(bits);
        Skip(bits);
        return value;
    }

    void SkipToByte() { Skip(held_ % 8); }
    bool overrun() const { return next_ - held_ / 8 > bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t next_ = 0;
    std::uint64_t window_ = 0;
    int held_ = 0;  // the window's low bits that are still unread
};
