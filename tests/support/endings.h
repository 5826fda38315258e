// A tiny model of positions with up to six men. It shares no rule with the engine, so that each
// can check the other.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <string_view>

#include "tablebase/descriptors.h"
#include "tablebase/index/index.h"

namespace endings {

using Squares = std::uint64_t;

constexpr int KING_TYPE = TB_QUEEN + 1;

constexpr Squares Only(int square) {
    return Squares{1} << square;
}

struct Man {
    int side;  // 0 is White
    int type;
    int square;
};

struct Ending {
    std::array<Man, 6> slots{};  // White's king, Black's king, then the others
    std::size_t count = 2;
    int to_move = 0;
    int en_passant = TB_NO_EN_PASSANT;

    std::span<Man> men() { return {slots.data(), count}; }
    std::span<const Man> men() const { return {slots.data(), count}; }
    Squares Occupied() const;
    int forward() const { return to_move == 0 ? 8 : -8; }
};

const TbDescriptor& TableNamed(std::string_view name);

// The table's men, White being its first side, with no squares yet.
Ending MenOf(const TbDescriptor& table, int to_move);

// From text such as "Ke1 Pe5 ke8 pd5 *d6": White in capitals, and a star for the en passant square.
Ending Parse(std::string_view text, int to_move);
std::string Fen(const Ending& ending);

Squares Attacks(const Man& man, Squares occupied);
bool InCheck(const Ending& ending, int side);

// An en passant square is legal only where a pawn stands ready to capture.
bool IsLegal(const Ending& ending);

// Every square with these bits flipped: 7 mirrors the files, 56 the ranks.
Ending Mirrored(Ending ending, int mask);
Ending ColoursReversed(const Ending& ending);

// What the engine's probe is given: the material, and each side's squares, White's first.
struct PieceLists {
    TbMaterialCounts counts{};
    TbPieceList lists[2]{};
};
PieceLists PieceListsOf(const Ending& ending);

// `flip` says that Black is the table's first side.
std::uint64_t IndexOf(const Ending& ending, TbIndexFn index, bool flip = false);

using Visitor = std::function<void(const Ending&)>;

// Visits the position if it is legal, and then with each legal en passant square.
void VisitLegalForms(Ending ending, const Visitor& visit);

// Every legal position of these men, each of them standing on one of its own candidate squares.
// Like men are taken in one order only.
void ForEachPlacement(Ending ending, const std::function<Squares(const Man&)>& candidates,
                      const Visitor& visit);

// Every legal position of one side of a table, leaving out mirror images.
void ForEachPosition(const TbDescriptor& table, int side, const Visitor& visit);

// A legal one. Where pawns of both sides allow it, it often has an en passant square.
Ending RandomPosition(const TbDescriptor& table, int side, std::mt19937& random);

}  // namespace endings
