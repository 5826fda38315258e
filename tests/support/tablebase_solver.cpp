#include "support/tablebase_solver.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "support/tablebase_encoder.h"

// The unit of solving is a slice: one material with its pawns on fixed squares. Captures and pawn
// moves leave the slice for good, and are looked up in slices that are solved on demand. Within a
// slice, results spread backwards from the shortest mate to the longest.
namespace endings {
namespace {

// For the side to move: 0 is a draw, and the further from 0, the nearer the mate. An illegal
// position is the quickest win of all, so that a move into check needs no test of its own.
using Score = std::int8_t;
constexpr Score ILLEGAL = 127;
constexpr Score MATED = -126;

Score ScoreBefore(Score score) {
    return static_cast<Score>(-score + (score > 0) - (score < 0));
}

Score ScoreOf(const Ending& ending);

template <typename Visit>
void ForEachSquare(Squares squares, Visit visit) {
    for (; squares != 0; squares &= squares - 1) visit(std::countr_zero(squares));
}

Score ScoreOfMove(Ending ending, std::size_t mover, int to, int becomes) {
    const Man man = ending.slots[mover];
    const bool pawn = man.type == TB_PAWN;
    const int victim = pawn && to == ending.en_passant ? to - ending.forward() : to;
    ending.en_passant = pawn && std::abs(to - man.square) == 16 ? to ^ 8 : TB_NO_EN_PASSANT;
    ending.slots[mover] = {man.side, becomes, to};
    for (Man& other : ending.men()) {
        if (other.side == man.side || other.square != victim) continue;
        other = ending.slots[--ending.count];
        break;
    }
    ending.to_move ^= 1;
    return ScoreBefore(ScoreOf(ending));
}

// The best capture or pawn move of a legal position; MATED if there is none.
Score BestExit(const Ending& ending) {
    const Squares occupied = ending.Occupied();
    Squares enemies = 0;
    for (const Man& man : ending.men())
        enemies |= man.side == ending.to_move ? 0 : Only(man.square);

    Score best = MATED;
    for (std::size_t mover = 0; mover < ending.count; ++mover) {
        const Man& man = ending.slots[mover];
        if (man.side != ending.to_move) continue;
        Squares targets = Attacks(man, occupied) & enemies;
        if (man.type == TB_PAWN) {
            const int ahead = man.square + ending.forward();
            targets |= Only(ahead) & ~occupied;
            if (TbRankOf(man.square) == (man.side == 0 ? 1 : 6) && !(Only(ahead) & occupied)) {
                targets |= Only(ahead + ending.forward()) & ~occupied;
            }
        }
        ForEachSquare(targets, [&](int to) {
            const bool promotes = man.type == TB_PAWN && (to < 8 || to >= 56);
            for (int type = man.type + promotes; type <= (promotes ? TB_QUEEN : man.type); ++type) {
                best = std::max(best, ScoreOfMove(ending, mover, to, type));
            }
        });
    }
    return best;
}

// A position's number holds the side to move and six bits for each man but the pawns, White's king
// in the highest. Without pawns the board is mirrored to bring that king into the quarter a1-d4.
class Slice {
public:
    explicit Slice(const Ending& men) : men_(men) {
        int shift = 1;
        for (std::size_t man = men.count; man-- > 0;) {
            if (men.slots[man].type == TB_PAWN) continue;
            shifts_[man] = shift;
            every_field_ |= 1U << shift;
            shift += 6;
        }
        pawnless_ = static_cast<std::size_t>(std::popcount(every_field_)) == men.count;
        scores_.resize((pawnless_ ? 28U : 64U) << shifts_[0]);
        Solve();
    }

    Score Find(const Ending& ending) const {
        std::uint32_t number = ending.to_move;
        for (std::size_t man = 0; man < ending.count; ++man) {
            if (shifts_[man] != 0) number |= ending.slots[man].square << shifts_[man];
        }
        return scores_[Folded(number)];
    }

private:
    std::uint32_t Folded(std::uint32_t number) const {
        const std::uint32_t king = number >> shifts_[0];
        return pawnless_ ? number ^ ((king >> 2 & 0b001001) * 7 * every_field_) : number;
    }

    Ending Unpacked(std::uint32_t number) const {
        Ending ending = men_;
        ending.to_move = number & 1;
        for (std::size_t man = 0; man < ending.count; ++man) {
            if (shifts_[man] != 0) ending.slots[man].square = number >> shifts_[man] & 63;
        }
        return ending;
    }

    // Moves that stay in the slice can be played backwards, so this serves both directions.
    template <typename Visit>
    void ForEachQuietMove(const Ending& ending, int side, Visit visit) const {
        const Squares occupied = ending.Occupied();
        for (std::size_t mover = 0; mover < ending.count; ++mover) {
            const Man& man = ending.slots[mover];
            if (man.side != side || man.type == TB_PAWN) continue;
            visit(man.square, shifts_[mover], Attacks(man, occupied) & ~occupied);
        }
    }

    void Enqueue(std::uint32_t number) { queues_[std::abs(scores_[number])].push_back(number); }

    void AllMovesAreKnown(std::uint32_t number) {
        if (scores_[number] == MATED && !InCheck(Unpacked(number), number & 1)) scores_[number] = 0;
        if (scores_[number] < 0) Enqueue(number);
    }

    void Seed(std::uint32_t number) {
        const Ending ending = Unpacked(number);
        if (static_cast<std::size_t>(std::popcount(ending.Occupied())) != ending.count) return;
        scores_[number] = InCheck(ending, 1 - ending.to_move) ? ILLEGAL : BestExit(ending);
        if (scores_[number] > 0) Enqueue(number);
        if (scores_[number] >= 0) return;
        ForEachQuietMove(ending, ending.to_move,
                         [&](int, int, Squares to) { open_moves_[number] += std::popcount(to); });
        if (open_moves_[number] == 0) AllMovesAreKnown(number);
    }

    void Spread(std::uint32_t number) {
        const Ending ending = Unpacked(number);
        const Score score = ScoreBefore(scores_[number]);
        ForEachQuietMove(ending, 1 - ending.to_move, [&](int now, int shift, Squares before) {
            ForEachSquare(before, [&](int from) {
                const std::uint32_t earlier = Folded(number ^ 1 ^ (now ^ from) << shift);
                if (score > scores_[earlier]) {
                    scores_[earlier] = score;
                    if (score > 0) Enqueue(earlier);
                }
                if (scores_[earlier] < 0 && --open_moves_[earlier] == 0) AllMovesAreKnown(earlier);
            });
        });
    }

    void Solve() {
        open_moves_.resize(scores_.size());
        for (std::uint32_t number = 0; number < scores_.size(); ++number) {
            if (Folded(number) == number) Seed(number);
        }
        for (int level = ILLEGAL; level > 0; --level) {
            for (const std::uint32_t number : std::vector(std::move(queues_[level]))) {
                if (std::abs(scores_[number]) == level) Spread(number);
            }
        }
        for (std::size_t number = 0; number < scores_.size(); ++number) {
            if (scores_[number] < 0 && open_moves_[number] > 0) scores_[number] = 0;
        }
        open_moves_ = std::vector<std::uint8_t>();
    }

    Ending men_;
    std::array<int, 4> shifts_{};  // 0 for a pawn
    std::uint32_t every_field_ = 0;
    bool pawnless_ = false;
    std::vector<Score> scores_;
    std::vector<std::uint8_t> open_moves_;  // not yet known to lose
    std::array<std::vector<std::uint32_t>, ILLEGAL + 1> queues_;
};

// The strongest man comes first and is White's, and the last pawn stands on files a-d.
Ending Canonical(Ending ending) {
    if (ending.count == 4 && ending.slots[2].type < ending.slots[3].type) {
        std::swap(ending.slots[2], ending.slots[3]);
    }
    if (ending.count > 2 && ending.slots[2].side == 1) ending = ColoursReversed(ending);
    const Man& last = ending.men().back();
    return last.type == TB_PAWN && TbFileOf(last.square) >= 4 ? Mirrored(ending, 7) : ending;
}

const Slice& SliceOf(const Ending& ending) {
    static std::unique_ptr<Slice> slices[2][64][64];
    const auto kind = [&](std::size_t slot) {
        const Man& man = ending.slots[slot];
        return slot >= ending.count ? 0 : man.type == TB_PAWN ? man.square : man.type;
    };
    auto& slice = slices[ending.count == 4 && ending.slots[3].side][kind(2)][kind(3)];
    if (!slice) slice = std::make_unique<Slice>(ending);
    return *slice;
}

Score ScoreOf(const Ending& ending) {
    Ending plain = Canonical(ending);
    plain.en_passant = TB_NO_EN_PASSANT;
    Score score = SliceOf(plain).Find(plain);
    if (ending.en_passant == TB_NO_EN_PASSANT || score == ILLEGAL) return score;

    // The capture leaves a pawn against the bare king, which is never worse than a stalemate.
    for (std::size_t mover = 2; mover < ending.count; ++mover) {
        const Man& man = ending.slots[mover];
        if (man.side != ending.to_move || man.type != TB_PAWN) continue;
        if (!(Attacks(man, 0) & Only(ending.en_passant))) continue;
        score = std::max(score, ScoreOfMove(ending, mover, ending.en_passant, TB_PAWN));
    }
    return score;
}

}  // namespace

std::optional<int> PliesToMate(const Ending& ending) {
    const Score score = ScoreOf(ending);
    if (score == 0) return std::nullopt;
    return -MATED - std::abs(score);
}

std::string SolveTable(const TbDescriptor& table, int side) {
    constexpr char NO_VALUE = 127;
    const TbIndexFn index = TbIndexFunction(table.id, side);
    std::string entries(table.entries[side], NO_VALUE);
    ForEachPosition(table, side, [&](const Ending& ending) {
        const std::optional<int> plies = PliesToMate(ending);
        const int stored = !plies ? 0 : *plies % 2 ? 126 - *plies / 2 : -126 + *plies / 2;
        entries.at(IndexOf(ending, index)) = static_cast<char>(stored);
    });
    return entries;
}

void WriteTables(const ScratchDirectory& directory, std::initializer_list<std::string_view> names,
                 Packing packing) {
    if (!WriteTables(directory.path(), {names.begin(), names.end()}, packing)) std::abort();
}

bool WriteTables(const std::string& directory, std::span<const std::string_view> names,
                 Packing packing) {
    for (const std::string_view name : names) {
        const TbDescriptor& table = TableNamed(name);
        for (int side = 0; side <= table.stored_side(1); ++side) {
            const std::string file = std::string(name) + (side == 0 ? ".nbw" : ".nbb");
            const std::string entries = SolveTable(table, side);
            const bool plain = packing == Packing::Plain;
            const std::string contents = plain ? entries : CompressTable(entries);
            std::ofstream out(directory + "/" + file + (plain ? "" : ".emd"), std::ios::binary);
            out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
            if (!out.flush()) return false;
        }
    }
    return true;
}

}  // namespace endings
