#include "search/eval/terms.h"

#include <algorithm>

#include "board/material.h"

namespace {

constexpr int RANKS = RANK_8 + 1;

template <auto& variable>
int& Only(int) {
    return variable;
}

template <auto& array>
int& Element(int index) {
    return array[index];
}

template <auto& pair>
int& Phase(int index) {
    return index == 0 ? pair.mg : pair.eg;
}

template <auto& table>
int& PhaseColourSquare(int index) {
    PhaseScore& score = table[index / SQUARES % 2][index % SQUARES];
    return index < 2 * SQUARES ? score.mg : score.eg;
}

template <auto& table>
int& ColourSquare(int index) {
    return table[index / SQUARES][index % SQUARES];
}

template <auto& table>
int& PhaseColourRank(int index) {
    PhaseScore& score = table[index / RANKS % 2][index % RANKS];
    return index < 2 * RANKS ? score.mg : score.eg;
}

template <PieceType Type>
int& PieceValue(int index) {
    return signed_piece_value[Type][index];
}

constexpr int W = MAX_WEIGHT;

constexpr EvalTerm Heading(int row, std::string_view description) {
    return {row, description, TermType::Heading, 0, nullptr, 0, 0};
}

template <auto& variable>
constexpr EvalTerm Scalar(int row, std::string_view description, int least = -W, int most = W) {
    return {row, description, TermType::Scalar, 0, Only<variable>, least, most};
}

template <auto& pair>
constexpr EvalTerm MgEg(int row, std::string_view description) {
    return {row, description, TermType::MgEg, 2, Phase<pair>, -W, W};
}

template <auto& table>
constexpr EvalTerm Pst(int row, std::string_view description) {
    return {row, description, TermType::PieceSquares, 4 * SQUARES, PhaseColourSquare<table>, -W, W};
}

template <auto& table>
constexpr EvalTerm Squares(int row, std::string_view description) {
    return {row, description, TermType::Squares, 2 * SQUARES, ColourSquare<table>, -W, W};
}

template <auto& table>
constexpr EvalTerm Ranks(int row, std::string_view description) {
    return {row, description, TermType::Ranks, 4 * RANKS, PhaseColourRank<table>, -W, W};
}

template <auto& array>
constexpr EvalTerm Vector(int row, std::string_view description, int least = -W, int most = W) {
    constexpr int size = std::tuple_size_v<std::remove_cvref_t<decltype(array)>>;
    return {row, description, TermType::Vector, size, Element<array>, least, most};
}

template <PieceType Type>
constexpr EvalTerm PieceValueTerm(int row, std::string_view description) {
    return {row, description, TermType::ColourPair, 2, PieceValue<Type>, -W, W};
}

// A king safety grade raises the danger by a percentage, and two of them multiply; a few hundred
// percent is already fatal, while much more would overflow the evaluation.
constexpr int LEAST_SAFETY_PERCENT = -100;
constexpr int MOST_SAFETY_PERCENT = 1000;

// clang-format off
constexpr EvalTerm eval_terms[] = {
    Heading(0, "search options"),
    Scalar<check_extension>(1, "check extension", 0, MAX_CHECK_EXTENSION),
    Scalar<null_move_reduction>(2, "null-move reduction", 0, MAX_REDUCTION),
    Scalar<lmr_min_distance>(3, "LMR min distance to frontier", 0, MAX_REDUCTION),
    Scalar<lmr_reduction>(4, "LMR reduction", 0, MAX_REDUCTION),
    Scalar<prune_depth>(5, "prune depth", 0, MAX_PRUNE_DEPTH),
    Vector<prune_margin>(6, "prune margin"),

    Heading(10, "raw piece values"),
    PieceValueTerm<PAWN>(11, "pawn value"),
    PieceValueTerm<KNIGHT>(12, "knight value"),
    PieceValueTerm<BISHOP>(13, "bishop value"),
    PieceValueTerm<ROOK>(14, "rook value"),
    PieceValueTerm<QUEEN>(15, "queen value"),

    Heading(20, "miscellaneous scoring values"),
    Scalar<bad_trade>(21, "bad trade bonus/penalty"),
    MgEg<wtm_bonus>(22, "wtm bonus"),
    Scalar<draw_score_setting>(23, "draw score"),
    Scalar<skill>(24, "skill level setting", 0, FULL_SKILL),

    Heading(30, "pawn evaluation"),
    Pst<pawn_pst>(31, "pawn piece/square table (white)"),
    MgEg<connected_passed_pawn>(32, "connected passed pawn [rank]"),
    Ranks<passed_pawn>(33, "passed pawn [rank]"),
    Ranks<blockading_passed_pawn>(34, "blockading a passed pawn [rank]"),
    MgEg<pawn_duo>(35, "pawn duo"),
    MgEg<pawn_isolated>(36, "pawn isolated"),
    MgEg<pawn_weak>(37, "pawn weak"),
    Scalar<pawn_can_promote>(38, "pawn can promote"),
    MgEg<outside_passed_pawn>(39, "outside passed pawn"),
    MgEg<hidden_passed_pawn>(40, "hidden passed pawn"),
    MgEg<doubled_pawn>(41, "doubled pawn"),

    Heading(50, "knight scoring"),
    Pst<knight_pst>(51, "knight piece/square table (white)"),
    Squares<knight_outpost>(52, "knight outpost [square]"),
    Vector<knight_king_tropism>(53, "knight king tropism [distance]"),
    Vector<knight_mobility>(54, "knight mobility"),

    Heading(60, "bishop scoring"),
    MgEg<bishop_pair>(61, "bishop pair"),
    Pst<bishop_pst>(62, "bishop piece/square table (white)"),
    Vector<bishop_king_tropism>(63, "bishop king tropism [distance]"),
    Vector<bishop_mobility>(64, "bishop mobility/square table"),
    MgEg<bishop_wing_pawns>(65, "bishop with wing pawns"),
    Scalar<bishop_trapped>(66, "bishop trapped"),

    Heading(70, "rook scoring"),
    MgEg<rook_open_file>(71, "rook open file"),
    Vector<rook_king_tropism>(72, "rook king tropism [distance]"),
    Vector<rook_mobility>(73, "rook mobility/square table"),
    MgEg<rook_half_open_file>(74, "rook half open file"),
    MgEg<rook_on_7th>(75, "rook on 7th"),
    MgEg<rook_behind_passed_pawn>(76, "rook behind passed pawn"),
    Scalar<rook_trapped>(77, "rook trapped"),

    Heading(80, "queen scoring"),
    Pst<queen_pst>(81, "queen piece/square table (white)"),
    Vector<queen_king_tropism>(82, "queen king tropism [distance]"),

    Heading(90, "king scoring"),
    Squares<king_pst_normal>(91, "king piece/square normal"),
    Squares<king_pst_kside_pawns>(92, "king piece/square kside pawns"),
    Squares<king_pst_qside_pawns>(93, "king piece/square qside pawns"),
    Vector<king_safety_pawn_shield>(94, "king safety pawn-shield vector",
                                    LEAST_SAFETY_PERCENT, MOST_SAFETY_PERCENT),
    Vector<king_safety_tropism>(95, "king safety tropism vector",
                                LEAST_SAFETY_PERCENT, MOST_SAFETY_PERCENT),
    Vector<king_safe_open_file>(96, "king safe open file [file]"),
    Vector<king_safe_half_open_file>(97, "king safe half-open file [file]"),
    Scalar<king_king_tropism>(98, "king king tropism (endgame)"),
    Scalar<king_safety_trojan_threat>(99, "king safety trojan horse threat"),

    Heading(110, "development scoring"),
    Scalar<development_thematic>(111, "development thematic"),
    Scalar<development_losing_castle>(112, "development losing castle rights"),
    Scalar<development_not_castled>(113, "development not castled"),
};
// clang-format on

static_assert(std::ranges::is_sorted(eval_terms, {}, &EvalTerm::row));
static_assert(eval_terms[std::size(eval_terms) - 1].row < EVAL_TERM_ROWS);

}  // namespace

std::span<const EvalTerm> EvalTerms() {
    return eval_terms;
}

const EvalTerm* FindSettableTerm(int row) {
    const auto* term = std::ranges::find(eval_terms, row, &EvalTerm::row);
    if (term == std::end(eval_terms) || term->type == TermType::Heading) return nullptr;
    return term;
}

std::vector<int> TermValues(const EvalTerm& term) {
    std::vector<int> values;
    for (int i = 0; i < term.values(); ++i) values.push_back(term.at(i));
    return values;
}

bool SetTermValues(const EvalTerm& term, std::span<const int> values) {
    const auto in_range = [&](int value) { return value >= term.least && value <= term.most; };
    if (std::ssize(values) != term.values() || !std::ranges::all_of(values, in_range)) return false;
    for (int i = 0; i < term.values(); ++i) term.at(i) = values[i];
    return true;
}
