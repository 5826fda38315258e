/*
 * Packs a plain table into blocks of literals and matches under one Huffman code, behind a
 * checksummed header. CompressTable cuts the input into blocks of 8192 bytes, Tokenize turns each
 * into tokens, HuffmanLengths and Code give their bits, and CompressedHeader::Bytes writes the
 * sizes, distances and code lengths. BitWriter puts out the highest bit first.
 */
#include "support/tablebase_encoder.h"

#include <algorithm>
#include <bit>
#include <map>

#include "tablebase/compressed_file.h"

namespace {

constexpr std::size_t BLOCK_SIZE = 8192;
// Must rise, since Tokenize stops at the first distance that reaches before the block.
constexpr std::array<std::size_t, TB_MATCH_DISTANCES> DISTANCES = {
    1,  2,  3,  4,  7,  8,  9,   16,  46,  47,   48,   56,
    57, 58, 59, 60, 61, 62, 122, 376, 488, 3599, 3782, 8191};

struct BitWriter {
    std::string bytes;
    int free_bits = 0;

    void Write(std::uint64_t value, int bits) {
        while (bits-- > 0) {
            // free_bits counts the unused low bits of the last byte, and 0 calls for a new one: 5
            // in 3 bits gives 0xA0.
            if (free_bits == 0) bytes += '\0';
            free_bits = (free_bits + 7) % 8;
            bytes.back() = static_cast<char>(bytes.back() | (value >> bits & 1) << free_bits);
        }
    }
};

// A symbol with the plain bits that follow it.
struct Token {
    int symbol;
    std::size_t extra = 0;
    int extra_bits = 0;
};

// A lone symbol gets a partner, so that it has a code of one bit.
std::vector<int> HuffmanLengths(const std::vector<Token>& tokens, int symbols) {
    std::vector<std::size_t> counts(symbols);
    // These two start at one, so even an empty token list yields a code with two symbols.
    counts[0] = counts[1] = 1;
    for (const Token& token : tokens) ++counts[token.symbol];
    std::multimap<std::size_t, std::vector<int>> trees;
    for (int symbol = 0; symbol < symbols; ++symbol) {
        if (counts[symbol] > 0) trees.insert({counts[symbol], {symbol}});
    }
    std::vector<int> lengths(symbols);
    while (trees.size() > 1) {
        // The two rarest trees join, and each symbol in them moves one bit deeper. Counts of 1, 1
        // and 2 give lengths 2, 2 and 1.
        auto joined = trees.extract(trees.begin());
        const auto second = trees.extract(trees.begin());
        joined.key() += second.key();
        for (const int symbol : second.mapped()) joined.mapped().push_back(symbol);
        for (const int symbol : joined.mapped()) ++lengths[symbol];
        trees.insert(std::move(joined));
    }
    return lengths;
}

struct Code {
    explicit Code(const std::vector<int>& code_lengths)
        : lengths(code_lengths), words(lengths.size()) {
        // Codes are numbered by length, then by symbol, so the lengths alone define them: lengths
        // 2, 2 and 1 give 10, 11 and 0.
        std::uint64_t next = 0;
        for (int length = 1; length < 32; ++length, next *= 2) {
            for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
                if (lengths[symbol] == length) words[symbol] = next++;
            }
        }
    }
    void Write(BitWriter& out, const Token& token) const {
        out.Write(words[token.symbol], lengths[token.symbol]);
        out.Write(token.extra, token.extra_bits);
    }

    std::vector<int> lengths;
    std::vector<std::uint64_t> words;
};

// Above `base`, a number is a symbol for its highest bit, followed by its other bits.
Token RangeToken(std::size_t number, std::size_t base, int first_symbol) {
    // The number must exceed base. For 20 over base 14, the 6 has its highest bit at 2, so the
    // symbol is first_symbol + 2 and the remaining 2 follows in two bits.
    const int bits = static_cast<int>(std::bit_width(number - base)) - 1;
    return {first_symbol + bits, number - base - (std::size_t{1} << bits), bits};
}

void WritePlainLengths(BitWriter& out, const std::vector<int>& lengths) {
    out.Write(5, 1 + 5);
    for (std::size_t at = 0; at < lengths.size();) {
        out.Write(lengths[at], 5);
        if (lengths[at++] != 0) continue;
        // A zero length is followed by a count of up to 15 more zeros, so 17 zeros take two such
        // pairs.
        int zeros = 0;
        for (; zeros < 15 && at < lengths.size() && lengths[at] == 0; ++at) ++zeros;
        out.Write(zeros, 4);
    }
}

void WriteCodeLengths(BitWriter& out, const std::vector<int>& lengths) {
    std::vector<Token> heads;
    std::vector<Token> runs;
    for (auto at = lengths.begin(); at != lengths.end();) {
        const auto end = std::find_if(at, lengths.end(), [&](int length) { return length != *at; });
        // A run of two or more adds 32 to its head and has a token of its own, its length less
        // two: 7, 7, 7 becomes head 39 and run 1.
        const auto more = static_cast<int>(end - at) - 2;
        heads.push_back({more < 0 ? *at : *at + 32});
        if (more >= 0) runs.push_back(more < 32 ? Token{more} : RangeToken(more, 31, 32));
        at = end;
    }
    const Code head_code(HuffmanLengths(heads, 64));
    const Code run_code(HuffmanLengths(runs, 64));
    std::vector<int> both = head_code.lengths;
    both.insert(both.end(), run_code.lengths.begin(), run_code.lengths.end());

    out.Write(0, 1);
    WritePlainLengths(out, both);
    auto run = runs.begin();
    for (const Token& head : heads) {
        head_code.Write(out, head);
        if (head.symbol >= 32) run_code.Write(out, *run++);
    }
}

// Always takes the longest match.
void Tokenize(std::string_view block, std::vector<Token>& tokens) {
    for (std::size_t at = 0; at < block.size();) {
        Token token{static_cast<std::uint8_t>(block[at])};
        std::size_t longest = 1;
        for (int slot = 0; slot < TB_MATCH_DISTANCES && DISTANCES[slot] <= at; ++slot) {
            const auto here = block.begin() + at;
            // The match may run into the bytes it produces: aaaa is a literal a, then length 3 at
            // distance 1.
            const std::size_t length =
                std::mismatch(here, block.end(), here - DISTANCES[slot]).first - here;
            // On equal lengths the nearer distance stays, and a match of one byte stays a literal.
            if (length <= longest) continue;
            longest = length;
            token = length < 16 ? Token{static_cast<int>(length) - 1} : RangeToken(length, 14, 14);
            // Symbols below 256 are literals; each distance has 32 symbols above them. Length 20
            // in slot 2 gives 16 + 256 + 64 = 336.
            token.symbol += 256 + 32 * slot;
        }
        tokens.push_back(token);
        at += longest;
    }
}

void PutNumber(std::string& bytes, std::size_t at, std::size_t number) {
    for (int byte = 0; byte < 4; ++byte)
        bytes[at + byte] = static_cast<char>(number >> (24 - 8 * byte));
}

}  // namespace

std::string PackBits(std::string_view bits) {
    BitWriter out;
    for (const char bit : bits) {
        if (bit == '0' || bit == '1') out.Write(bit == '1', 1);
    }
    return out.bytes;
}

std::string CompressedHeader::Bytes() const {
    BitWriter out{"Packed for the tests of Vantor"};
    out.bytes.resize(58, ' ');
    out.bytes += "\r\n";
    out.bytes.resize(70);
    out.Write(exponent, 8);
    out.Write(TB_MATCH_DISTANCES, 8);
    out.Write(stored_sizes.size(), 32);
    out.Write(0x004001F5, 32);
    // Whole bytes can be appended because the fields so far end on a byte.
    out.bytes.append(8 * stored_sizes.size(), '\0');
    for (const std::uint32_t size : stored_sizes) out.Write(size, exponent);
    out.Write(last_block_size, exponent);
    for (const std::size_t distance : DISTANCES) out.Write(distance, exponent);
    out.free_bits = 0;
    WriteCodeLengths(out, code_lengths);

    std::string header = out.bytes + "crc.";
    // The size is stored before sealing, as the checksum covers all but the last four bytes.
    PutNumber(header, 64, header.size());
    SealHeader(header, header.size());
    return header;
}

void SealHeader(std::string& file, std::size_t header_bytes) {
    PutNumber(file, header_bytes - 4, Crc32(AsBytes(file).first(header_bytes - 4)));
}

std::string CompressTable(std::string_view plain) {
    std::vector<Token> tokens;
    // One code serves all blocks, so all are tokenized first, and the ends tell the second pass
    // where to split.
    std::vector<std::size_t> block_ends;
    for (std::size_t at = 0; at < plain.size(); at += BLOCK_SIZE) {
        Tokenize(plain.substr(at, BLOCK_SIZE), tokens);
        block_ends.push_back(tokens.size());
    }
    CompressedHeader header;
    header.code_lengths = HuffmanLengths(tokens, TB_SYMBOLS);
    const Code code(header.code_lengths);

    std::string blocks;
    std::size_t next = 0;
    for (const std::size_t end : block_ends) {
        const auto raw = plain.substr(header.stored_sizes.size() * BLOCK_SIZE, BLOCK_SIZE);
        BitWriter out;
        while (next < end) code.Write(out, tokens[next++]);
        // A block that does not shrink is stored as it is, so its stored size equals its raw size.
        const std::string_view stored = out.bytes.size() < raw.size() ? out.bytes : raw;
        blocks += stored;
        header.stored_sizes.push_back(static_cast<std::uint32_t>(stored.size()));
        // Overwritten each time, so the last block's size remains: 1808 for 10000 bytes.
        header.last_block_size = static_cast<std::uint32_t>(raw.size());
    }
    return header.Bytes() + blocks;
}
