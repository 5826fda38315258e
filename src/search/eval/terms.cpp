/*
 * Keeps a table, indexed by row number, of spans that lead straight to the parameters the search
 * and the evaluation read. The rows are written down compactly in one list, which is spread into
 * the full table once at start-up, with each label padded and each size worked out. Setting a row
 * checks the new values and writes them through its span, so the variables themselves change and
 * no second copy has to be kept in step. Printing reads through the same spans and picks a layout
 * by the row's shape.
 */
#include "search/eval/terms.h"

#include <cassert>
#include <type_traits>

#include "board/material.h"
#include "common/format.h"
#include "search/eval/parameters.h"

namespace {

// Every variable of the table is made of Scores alone, so its values can be walked in order.
template <typename T>
std::span<Score> ValuesOf(T& variable) {
    // The cast below treats the variable as one flat run of Scores, so a type with a base size
    // that is no multiple of a Score must not compile. A PhaseScore gives 2 values, {mg, eg}; a
    // piece/square table gives 2 phases * 2 colours * 64 squares = 256.
    static_assert(std::is_standard_layout_v<T> && sizeof(T) % sizeof(Score) == 0);
    constexpr std::size_t count = sizeof(T) / sizeof(Score);  // NOLINT(bugprone-sizeof-expression)
    return {reinterpret_cast<Score*>(&variable), count};
}

// Both ends are allowed values. A row that names no bounds of its own gets this symmetric range.
struct Bounds {
    Score lowest = -MAX_WEIGHT;
    Score highest = MAX_WEIGHT;
};

// The defaults let a section heading be written as a number and a label alone: it then has no
// values, which is what makes IsSettable refuse it.
struct Row {
    int number;
    std::string_view description;
    TermType type = TERM_HEADING;
    std::span<Score> values = {};
    Bounds bounds = {};
};

// The piece values are colour pairs, Black's negative.
std::span<Score> PieceValue(PieceType type) {
    return ValuesOf(signed_piece_value[type]);
}

// The number is the row's index in the finished table, so it must be unique and below
// EVAL_TERM_ROWS; a repeated one would overwrite the earlier row. Gaps between sections are
// harmless and stay unused. The type must fit the variable's real layout, because FormatTermValues
// cuts the span at offsets that follow from the type alone.
const Row rows[] = {
    {0, "search options"},
    {1, "check extension", TERM_SCALAR, ValuesOf(check_extension)},
    {2, "null-move reduction", TERM_SCALAR, ValuesOf(null_move_reduction)},
    {3, "LMR min distance to frontier", TERM_SCALAR, ValuesOf(lmr_min_distance)},
    {4, "LMR reduction", TERM_SCALAR, ValuesOf(lmr_reduction)},
    {5, "prune depth", TERM_SCALAR, ValuesOf(prune_depth), {-MAX_WEIGHT, MAX_PRUNE_DEPTH}},
    {6, "prune margin", TERM_VECTOR, ValuesOf(prune_margin)},

    {10, "raw piece values"},
    {11, "pawn value", TERM_COLOUR_PAIR, PieceValue(PAWN)},
    {12, "knight value", TERM_COLOUR_PAIR, PieceValue(KNIGHT)},
    {13, "bishop value", TERM_COLOUR_PAIR, PieceValue(BISHOP)},
    {14, "rook value", TERM_COLOUR_PAIR, PieceValue(ROOK)},
    {15, "queen value", TERM_COLOUR_PAIR, PieceValue(QUEEN)},

    {20, "miscellaneous scoring values"},
    {21, "bad trade bonus/penalty", TERM_SCALAR, ValuesOf(bad_trade)},
    {22, "wtm bonus", TERM_MG_EG, ValuesOf(wtm_bonus)},
    {23, "draw score", TERM_SCALAR, ValuesOf(draw_score_setting)},
    {24, "skill level setting", TERM_SCALAR, ValuesOf(skill), {0, FULL_SKILL}},

    {30, "pawn evaluation"},
    {31, "pawn piece/square table (white)", TERM_PST, ValuesOf(pawn_pst)},
    {32, "connected passed pawn [rank]", TERM_MG_EG, ValuesOf(connected_passed_pawn)},
    {33, "passed pawn [rank]", TERM_RANK_TABLE, ValuesOf(passed_pawn)},
    {34, "blockading a passed pawn [rank]", TERM_RANK_TABLE, ValuesOf(blockading_passed_pawn)},
    {35, "pawn duo", TERM_MG_EG, ValuesOf(pawn_duo)},
    {36, "pawn isolated", TERM_MG_EG, ValuesOf(pawn_isolated)},
    {37, "pawn weak", TERM_MG_EG, ValuesOf(pawn_weak)},
    {38, "pawn can promote", TERM_SCALAR, ValuesOf(pawn_can_promote)},
    {39, "outside passed pawn", TERM_MG_EG, ValuesOf(outside_passed_pawn)},
    {40, "hidden passed pawn", TERM_MG_EG, ValuesOf(hidden_passed_pawn)},
    {41, "doubled pawn", TERM_MG_EG, ValuesOf(doubled_pawn)},

    {50, "knight scoring"},
    {51, "knight piece/square table (white)", TERM_PST, ValuesOf(knight_pst)},
    {52, "knight outpost [square]", TERM_SQUARE_TABLE, ValuesOf(knight_outpost)},
    {53, "knight king tropism [distance]", TERM_VECTOR, ValuesOf(knight_king_tropism)},
    {54, "knight mobility", TERM_VECTOR, ValuesOf(knight_mobility)},

    {60, "bishop scoring"},
    {61, "bishop pair", TERM_MG_EG, ValuesOf(bishop_pair)},
    {62, "bishop piece/square table (white)", TERM_PST, ValuesOf(bishop_pst)},
    {63, "bishop king tropism [distance]", TERM_VECTOR, ValuesOf(bishop_king_tropism)},
    {64, "bishop mobility/square table", TERM_VECTOR, ValuesOf(bishop_mobility)},
    {65, "bishop with wing pawns", TERM_MG_EG, ValuesOf(bishop_wing_pawns)},
    {66, "bishop trapped", TERM_SCALAR, ValuesOf(bishop_trapped)},

    {70, "rook scoring"},
    {71, "rook open file", TERM_MG_EG, ValuesOf(rook_open_file)},
    {72, "rook king tropism [distance]", TERM_VECTOR, ValuesOf(rook_king_tropism)},
    {73, "rook mobility/square table", TERM_VECTOR, ValuesOf(rook_mobility)},
    {74, "rook half open file", TERM_MG_EG, ValuesOf(rook_half_open_file)},
    {75, "rook on 7th", TERM_MG_EG, ValuesOf(rook_on_7th)},
    {76, "rook behind passed pawn", TERM_MG_EG, ValuesOf(rook_behind_passed_pawn)},
    {77, "rook trapped", TERM_SCALAR, ValuesOf(rook_trapped)},

    {80, "queen scoring"},
    {81, "queen piece/square table (white)", TERM_PST, ValuesOf(queen_pst)},
    {82, "queen king tropism [distance]", TERM_VECTOR, ValuesOf(queen_king_tropism)},

    {90, "king scoring"},
    {91, "king piece/square normal", TERM_SQUARE_TABLE, ValuesOf(king_pst_normal)},
    {92, "king piece/square kside pawns", TERM_SQUARE_TABLE, ValuesOf(king_pst_kside_pawns)},
    {93, "king piece/square qside pawns", TERM_SQUARE_TABLE, ValuesOf(king_pst_qside_pawns)},
    {94, "king safety pawn-shield vector", TERM_VECTOR, ValuesOf(king_safety_pawn_shield)},
    {95, "king safety tropism vector", TERM_VECTOR, ValuesOf(king_safety_tropism)},
    {96, "king safe open file [file]", TERM_VECTOR, ValuesOf(king_safe_open_file)},
    {97, "king safe half-open file [file]", TERM_VECTOR, ValuesOf(king_safe_half_open_file)},
    {98, "king king tropism (endgame)", TERM_SCALAR, ValuesOf(king_king_tropism)},
    {99, "king safety trojan horse threat", TERM_SCALAR, ValuesOf(king_safety_trojan_threat)},

    {110, "development scoring"},
    {111, "development thematic", TERM_SCALAR, ValuesOf(development_thematic)},
    {112, "development losing castle rights", TERM_SCALAR, ValuesOf(development_losing_castle)},
    {113, "development not castled", TERM_SCALAR, ValuesOf(development_not_castled)},
};

std::array<EvalTerm, EVAL_TERM_ROWS> BuildEvalTerms() {
    // Value-initialised, so a number without a row ends up as a heading with an empty description,
    // no values and a size of 0.
    std::array<EvalTerm, EVAL_TERM_ROWS> terms{};
    for (const Row& row : rows) {
        EvalTerm& term = terms[row.number];
        term.description = row.description;
        // This pads a short label, but would also cut one longer than the width.
        term.description.resize(TERM_DESCRIPTION_WIDTH, ' ');
        term.type = row.type;
        // A scalar gets 0 although its span holds one value, so whether a row can be set has to be
        // judged by the span and not by the size. A {mg, eg} row gets 2.
        term.size = row.type == TERM_HEADING || row.type == TERM_SCALAR
                        ? 0
                        : static_cast<int>(row.values.size());
        // Copying a span copies a pointer and a length, so the term still refers to the live
        // variable.
        term.values = row.values;
        term.lowest = row.bounds.lowest;
        term.highest = row.bounds.highest;
    }
    return terms;
}

constexpr int BOARD_FILES = 8;
constexpr int BOARD_SQUARES = 64;

void AppendValues(std::string& text, std::span<const Score> values) {
    // Three places and a blank, so 5 takes four characters and eight such values take 32. A number
    // of four characters, such as -100, pushes the rest of its line one to the right.
    for (const Score value : values) text += Format("%3d ", value);
}

constexpr std::string_view PHASE_HEADERS =
    "    ----------- Middlegame -----------       ------------- Endgame -----------\n";

std::string TermArray(std::span<const Score> values) {
    std::string text = "   ";
    AppendValues(text, values);
    return text + "\n";
}

// Eight values of each.
std::string TermPairs8(std::span<const Score> first, std::span<const Score> second) {
    std::string text(PHASE_HEADERS);
    text += "    ";
    // Each span may run on past its eight values, as the caller passes the rest of the table, but
    // neither may be shorter.
    AppendValues(text, first.first(BOARD_FILES));
    text += "  |     |  ";
    AppendValues(text, second.first(BOARD_FILES));
    return text + "\n";
}

// Two boards side by side, each of 64 values from a1 on, drawn with rank 8 on top.
std::string TermBoards(std::span<const Score> first, std::span<const Score> second) {
    std::string text(PHASE_HEADERS);
    // Values are stored from rank 1 up but printed from rank 8 down. The top line has rank = 7 and
    // starts at 7 * 8 = 56, which is a8; the last starts at 0, which is a1.
    for (int rank = RANK_8; rank >= RANK_1; --rank) {
        text += "    ";
        AppendValues(text, first.subspan(rank * BOARD_FILES, BOARD_FILES));
        text += Format("  |  %d  |  ", rank + 1);
        AppendValues(text, second.subspan(rank * BOARD_FILES, BOARD_FILES));
        text += "\n";
    }
    return text +
           "    ----------------------------------       ---------------------------------\n"
           "      a   b   c   d   e   f   g   h              a   b   c   d   e   f   g   h\n";
}

}  // namespace

// Has to stay below the list of rows: objects in one source file are initialised in the order of
// their definitions, and this one reads that list.
const std::array<EvalTerm, EVAL_TERM_ROWS> eval_terms = BuildEvalTerms();

// The term is const, yet its values can be written, since a const span still gives access to
// elements that are not const. An empty list given for a heading matches its size of 0 and
// succeeds without storing anything.
bool SetTermValues(const EvalTerm& term, std::span<const Score> values) {
    if (values.size() != term.values.size()) return false;
    const auto in_bounds = [&](Score value) {
        return term.lowest <= value && value <= term.highest;
    };
    // All values are checked before the first is stored, so a refused list never leaves a row half
    // changed.
    if (!std::ranges::all_of(values, in_bounds)) return false;
    std::ranges::copy(values, term.values.begin());
    return true;
}

std::string FormatTermValues(const EvalTerm& term) {
    const std::span<const Score> values = term.values;
    switch (term.type) {
        case TERM_VECTOR: return TermArray(values);
        // Black's middlegame and endgame ranks.
        case TERM_RANK_TABLE: return TermPairs8(values, values.subspan(2 * BOARD_FILES));
        // Black's board on the left, White's on the right, whatever the headers say.
        case TERM_SQUARE_TABLE: return TermBoards(values, values.subspan(BOARD_SQUARES));
        // White's middlegame and endgame boards.
        case TERM_PST:
            // The boards lie in the order Black middlegame, White middlegame, Black endgame, White
            // endgame, so White's start at 64 and 3 * 64 = 192.
            return TermBoards(values.subspan(BOARD_SQUARES, BOARD_SQUARES),
                              values.subspan(3 * BOARD_SQUARES, BOARD_SQUARES));
        // Headings, scalars and the two-value shapes have no array layout and give an empty
        // string.
        default: return "";
    }
}
