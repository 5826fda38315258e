// The regions of the board that the evaluation asks about.
#pragma once

#include "board/geometry.h"
#include "common/search_block.h"

constexpr Bitboard SquaresOnFiles(FileSet files) {
    return FileMask(FILE_A) * files;
}

constexpr FileSet FilesOf(Bitboard squares) {
    squares |= squares >> 32;
    squares |= squares >> 16;
    return static_cast<FileSet>(squares | squares >> 8);
}

constexpr Bitboard FileRange(int first, int last) {
    return SquaresOnFiles(static_cast<FileSet>((2 << last) - (1 << first)));
}

constexpr Bitboard files_abc = FileRange(FILE_A, FILE_C);
constexpr Bitboard files_fgh = FileRange(FILE_F, FILE_H);
constexpr Bitboard queenside_files = FileRange(FILE_A, FILE_D);
constexpr Bitboard kingside_files = FileRange(FILE_E, FILE_H);
constexpr Bitboard not_rook_files = FileRange(FILE_B, FILE_G);
constexpr Bitboard dark_squares = 0xAA55AA55AA55AA55;

// The squares that are at least this far from every edge.
constexpr Bitboard Inside(int margin) {
    return FileRange(FILE_A + margin, FILE_H - margin) & ALL_SQUARES << 8 * margin &
           ALL_SQUARES >> 8 * margin;
}

constexpr Bitboard not_edge_squares = Inside(1);

constexpr Bitboard SquaresOfSameColour(Square square) {
    return Contains(dark_squares, square) ? dark_squares : ~dark_squares;
}

constexpr Bitboard RelativeMask(Colour side, Square square) {
    return SquareMask(RelativeSquare(side, square));
}

constexpr Square PromotionSquare(Colour side, int file) {
    return RelativeSquare(side, SquareAt(file, RANK_8));
}

// There must be one.
constexpr Square MostAdvancedOnFile(Colour side, Bitboard pawns, int file) {
    return side == WHITE ? MsbIndex(pawns & FileMask(file)) : LsbIndex(pawns & FileMask(file));
}

// Where a pawn of this colour must stand to attack a square, now or after advancing.
inline constexpr auto outpost_mask = [] {
    ByColour<BySquare<Bitboard>> masks{};
    for (const Colour side : COLOURS) {
        masks[side] = TableOverSquares([side](Square s) {
            return RelativeRank(side, s) == RANK_8 ? 0 : Beside(file_ahead[Opponent(side)][s]);
        });
    }
    return masks;
}();

// Distance as a table: all the pieces' distances from one king lie in one cache line.
alignas(CACHE_LINE) inline constexpr auto king_distance = TableOverSquares([](Square king) {
    return TableOverSquares([=](Square s) { return static_cast<std::uint8_t>(Distance(king, s)); });
});

// The same for the steps along files and ranks alone.
alignas(CACHE_LINE) inline constexpr auto king_steps = TableOverSquares([](Square king) {
    return TableOverSquares([=](Square s) {
        return static_cast<std::uint8_t>(FileDistance(king, s) + RankDistance(king, s));
    });
});
