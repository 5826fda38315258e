/*
 * Builds, judges and enumerates small chess positions as bit sets, with a1 as bit 0. The step
 * tables in GEOMETRY feed Attacks, on which InCheck and then IsLegal rest. ForEachPosition takes
 * its men from MenOf and passes them to ForEachPlacement, whose recursion in PlaceFrom ends in
 * VisitLegalForms. The kings must stay in slots 0 and 1, since InCheck finds a king by its side.
 */
#include "support/endings.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <utility>

namespace endings {
namespace {

// A letter's index serves as the man's type, so the order must match the TB_ constants.
constexpr std::string_view LETTERS = " pnbrqk";
constexpr Squares PAWN_SQUARES = 0x00FFFFFFFFFFFF00;

// The squares reached by repeating one step on an empty board.
constexpr Squares Walk(int from, int files, int ranks, int most_steps) {
    Squares squares = 0;
    for (int step = 1; step <= most_steps; ++step) {
        // File and rank step separately, so a walk off the h-file cannot reappear on the a-file.
        const int file = TbFileOf(from) + step * files;
        const int rank = TbRankOf(from) + step * ranks;
        if (file >= 0 && file < 8 && rank >= 0 && rank < 8) squares |= Only(8 * rank + file);
    }
    return squares;
}

struct Geometry {
    Squares pawn[2]{};
    Squares knight = 0;
    Squares king = 0;
    Squares rays[8]{};  // four of the rook, four of the bishop; the even ones lead up the board
};

constexpr auto GEOMETRY = [] {
    constexpr int steps[8][2] = {{1, 0}, {-1, 0},  {0, 1},  {0, -1},
                                 {1, 1}, {-1, -1}, {-1, 1}, {1, -1}};
    TbBySquare<Geometry> all{};
    for (int from = 0; from < 64; ++from) {
        Geometry& geometry = all[from];
        for (int ray = 0; ray < 8; ++ray) {
            const auto [files, ranks] = steps[ray];
            geometry.rays[ray] = Walk(from, files, ranks, 7);
            geometry.king |= Walk(from, files, ranks, 1);
            // The other four steps are diagonals: upward ones give White's captures, downward ones
            // Black's, and doubling either part gives the knight's jumps.
            if (ray < 4) continue;
            geometry.pawn[ranks < 0] |= Walk(from, files, ranks, 1);
            geometry.knight |= Walk(from, 2 * files, ranks, 1) | Walk(from, files, 2 * ranks, 1);
        }
    }
    return all;
}();

// The ray from the nearest blocker is taken off the whole ray, which leaves the blocker itself. A
// rook on a1 facing a man on d1 gets b1 to h1 less e1 to h1.
Squares Slide(int from, int first_ray, int end_ray, Squares occupied) {
    Squares squares = 0;
    for (int ray = first_ray; ray < end_ray; ++ray) {
        squares |= GEOMETRY[from].rays[ray];
        const Squares blockers = GEOMETRY[from].rays[ray] & occupied;
        if (blockers == 0) continue;
        // Even rays run to higher squares, so their nearest blocker is the lowest bit; on odd rays
        // it is the highest.
        const int nearest = ray % 2 ? 63 - std::countl_zero(blockers) : std::countr_zero(blockers);
        squares ^= GEOMETRY[nearest].rays[ray];
    }
    return squares;
}

Squares PawnsOf(const Ending& ending, int side) {
    Squares pawns = 0;
    for (const Man& man : ending.men()) {
        if (man.side == side && man.type == TB_PAWN) pawns |= Only(man.square);
    }
    return pawns;
}

// With White to move and d6 (43) as target, Black's pawn must stand on d5 (35), a white pawn on c5
// or e5, and d6 and d7 must be empty. Testing the rank first keeps the later shifts on the board.
bool EnPassantIsPossible(const Ending& ending) {
    const int target = ending.en_passant;
    const int waiting = 1 - ending.to_move;
    return TbRankOf(target) == (ending.to_move == 0 ? 5 : 2) &&
           (PawnsOf(ending, waiting) & Only(target - ending.forward())) &&
           (PawnsOf(ending, ending.to_move) & GEOMETRY[target].pawn[waiting]) &&
           !(ending.Occupied() & (Only(target) | Only(target + ending.forward())));
}

void PlaceFrom(Ending& ending, std::size_t next, const std::array<Squares, 6>& candidates,
               const Visitor& visit) {
    if (next == ending.count) return VisitLegalForms(ending, visit);
    Man& man = ending.slots[next];
    Squares squares = candidates[next] & (man.type == TB_PAWN ? PAWN_SQUARES : ~Squares{0});
    for (const Man& placed : ending.men().first(next)) {
        squares &= ~Only(placed.square);
        // Like men take falling squares, so a pair on a1 and b1 comes up once, b1 first.
        if (placed.side == man.side && placed.type == man.type) squares &= Only(placed.square) - 1;
    }
    for (; squares != 0; squares &= squares - 1) {
        man.square = std::countr_zero(squares);
        PlaceFrom(ending, next + 1, candidates, visit);
    }
}

}  // namespace

Squares Ending::Occupied() const {
    Squares occupied = 0;
    for (const Man& man : men()) occupied |= Only(man.square);
    return occupied;
}

const TbDescriptor& TableNamed(std::string_view name) {
    const auto named = [&](const TbDescriptor& table) { return table.name == name; };
    return tb_descriptors.at(std::find_if(tb_descriptors.begin(), tb_descriptors.end(), named) -
                             tb_descriptors.begin());
}

Ending MenOf(const TbDescriptor& table, int to_move) {
    Ending ending{{Man{0, KING_TYPE, 0}, Man{1, KING_TYPE, 0}}, 2, to_move};
    // Each k moves on to the next side: kqkr puts White's queen in slot 2 and Black's rook in slot
    // 3.
    int side = -1;
    for (const char letter : std::string_view(table.name)) {
        const auto type = static_cast<int>(LETTERS.find(letter));
        side += type == KING_TYPE;
        if (type != KING_TYPE) ending.slots[ending.count++] = {side, type, 0};
    }
    return ending;
}

Ending Parse(std::string_view text, int to_move) {
    Ending ending{.to_move = to_move};
    for (std::size_t at = 0; at < text.size(); at += 4) {
        // For Pe5 this is 4 + 8 * 4 = 36.
        const int square = text[at + 1] - 'a' + 8 * (text[at + 2] - '1');
        const int side = std::islower(text[at]) != 0;
        const auto type = static_cast<int>(LETTERS.find(static_cast<char>(std::tolower(text[at]))));
        if (text[at] == '*') {
            ending.en_passant = square;
        } else {
            ending.slots[type == KING_TYPE ? side : ending.count++] = {side, type, square};
        }
    }
    return ending;
}

std::string Fen(const Ending& ending) {
    std::string board(64, '1');
    for (const Man& man : ending.men()) {
        // FEN starts at a8, so the rank is flipped: a1 goes to index 56.
        board[man.square ^ 56] = static_cast<char>(LETTERS[man.type] - (man.side ? 0 : 'a' - 'A'));
    }
    std::string fen;
    for (int at = 0; at < 64; ++at) {
        if (at > 0 && at % 8 == 0) fen += '/';
        if (at > 0 && board[at] == '1' && std::isdigit(fen.back())) {
            ++fen.back();
        } else {
            fen += board[at];
        }
    }
    fen += ending.to_move == 0 ? " w - " : " b - ";
    if (ending.en_passant == TB_NO_EN_PASSANT) return fen + "-";
    return fen + "abcdefgh"[TbFileOf(ending.en_passant)] + "12345678"[TbRankOf(ending.en_passant)];
}

Squares Attacks(const Man& man, Squares occupied) {
    switch (man.type) {
        case TB_PAWN: return GEOMETRY[man.square].pawn[man.side];
        case TB_KNIGHT: return GEOMETRY[man.square].knight;
        case TB_BISHOP: return Slide(man.square, 4, 8, occupied);
        case TB_ROOK: return Slide(man.square, 0, 4, occupied);
        case TB_QUEEN: return Slide(man.square, 0, 8, occupied);
        default: return GEOMETRY[man.square].king;
    }
}

bool InCheck(const Ending& ending, int side) {
    const Squares occupied = ending.Occupied();
    return std::ranges::any_of(ending.men(), [&](const Man& man) {
        return man.side != side && (Attacks(man, occupied) & Only(ending.slots[side].square));
    });
}

// A king beside the other attacks it, so the check test also keeps the kings apart.
bool IsLegal(const Ending& ending) {
    return static_cast<std::size_t>(std::popcount(ending.Occupied())) == ending.count &&
           ((PawnsOf(ending, 0) | PawnsOf(ending, 1)) & ~PAWN_SQUARES) == 0 &&
           (ending.en_passant == TB_NO_EN_PASSANT || EnPassantIsPossible(ending)) &&
           !InCheck(ending, 1 - ending.to_move);
}

Ending Mirrored(Ending ending, int mask) {
    for (Man& man : ending.men()) man.square ^= mask;
    if (ending.en_passant != TB_NO_EN_PASSANT) ending.en_passant ^= mask;
    return ending;
}

Ending ColoursReversed(const Ending& ending) {
    // Flipping the ranks alone would leave the pawns facing backwards, so the sides, the king
    // slots and the move change too.
    Ending reversed = Mirrored(ending, 56);
    for (Man& man : reversed.men()) man.side ^= 1;
    std::swap(reversed.slots[0], reversed.slots[1]);
    reversed.to_move ^= 1;
    return reversed;
}

PieceLists PieceListsOf(const Ending& ending) {
    PieceLists pieces;
    // Like men take consecutive slots; kings are listed but not counted.
    int filled[2][KING_TYPE + 1]{};
    for (const Man& man : ending.men()) {
        pieces.lists[man.side][TbFirstSlot(man.type) + filled[man.side][man.type]++] = man.square;
        if (man.type != KING_TYPE) ++pieces.counts[TbCountSlot(man.side, man.type)];
    }
    return pieces;
}

std::uint64_t IndexOf(const Ending& ending, TbIndexFn index, bool flip) {
    TbIndexTablesInit();
    const PieceLists pieces = PieceListsOf(ending);
    return index(pieces.lists[flip], pieces.lists[!flip], ending.en_passant, flip);
}

void VisitLegalForms(Ending ending, const Visitor& visit) {
    if (!IsLegal(ending)) return;
    visit(ending);
    for (const Man& man : ending.men()) {
        if (man.type != TB_PAWN || man.side == ending.to_move) continue;
        ending.en_passant = man.square + ending.forward();
        // IsLegal need not run again, as its other tests do not look at the en passant square.
        if (EnPassantIsPossible(ending)) visit(ending);
    }
}

void ForEachPlacement(Ending ending, const std::function<Squares(const Man&)>& candidates,
                      const Visitor& visit) {
    std::array<Squares, 6> squares{};
    // Each man is asked about once, before any is placed, so the answer can depend on side and
    // type but not on squares.
    std::ranges::transform(ending.men(), squares.begin(), candidates);
    PlaceFrom(ending, 0, squares, visit);
}

void ForEachPosition(const TbDescriptor& table, int side, const Visitor& visit) {
    const bool pawns = std::string_view(table.name).find('p') != std::string_view::npos;
    // The king of the side to move keeps to one part of the board. Pawns allow only a mirroring of
    // files, which leaves files a to d; without them the triangle a1, d1, d4 is enough.
    const Squares king_squares = pawns ? 0x0F0F0F0F0F0F0F0F : 0x080C0E0F;
    const auto candidates = [&](const Man& man) {
        return man.type == KING_TYPE && man.side == side ? king_squares : ~Squares{0};
    };
    ForEachPlacement(MenOf(table, side), candidates, [&](const Ending& ending) {
        // A king on the diagonal stays put when the board is reflected in it, so the other king
        // decides which image is kept.
        const bool reflected = !pawns && TbSideOfDiagonal(ending.slots[side].square) == 0 &&
                               TbSideOfDiagonal(ending.slots[1 - side].square) > 0;
        if (!reflected) visit(ending);
    });
}

Ending RandomPosition(const TbDescriptor& table, int side, std::mt19937& random) {
    Ending ending = MenOf(table, side);
    // MenOf leaves each pawn on square 0, enough for PawnsOf to show that there is one. Choosing
    // once keeps rejected tries from thinning out the en passant positions.
    const bool en_passant = PawnsOf(ending, 0) && PawnsOf(ending, 1) && random() % 3 == 0;
    do {
        for (Man& man : ending.men()) man.square = static_cast<int>(random() % 64);
        // Here continue goes to the loop's condition, so IsLegal still judges the random squares.
        if (!en_passant) continue;
        ending.en_passant = (side == 0 ? 40 : 16) + static_cast<int>(random() % 8);
        int beside[2] = {0, 0};  // puts each side's first pawn in place
        beside[side] = random() % 2 ? 1 : -1;
        bool placed[2] = {false, false};
        for (Man& man : ending.men()) {
            if (man.type != TB_PAWN || std::exchange(placed[man.side], true)) continue;
            // For White and d6 (43), Black's pawn goes to 35 and White's to 34 or 36. At the
            // board's edge the step can wrap to another rank, which is left to IsLegal.
            man.square = ending.en_passant - ending.forward() + beside[man.side];
        }
    } while (!IsLegal(ending));
    return ending;
}

}  // namespace endings
