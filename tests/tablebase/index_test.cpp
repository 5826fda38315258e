#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/endings.h"
#include "tablebase/index/index.h"

using namespace endings;

namespace {

const auto TABLES = std::span(tb_descriptors).subspan(1);

bool HasPawns(const TbDescriptor& table) {
    return std::ranges::count(table.name, 'p') > 0;
}

struct Example {
    const char* table;
    const char* men;
    std::uint64_t indices[2];  // with White and with Black to move; 0 for none
    bool black_is_first = false;
};

// clang-format off
constexpr Example EXAMPLES[] = {
    {"kpk",    "Ke1 Pe2 ke8",                  {10487, 10854}},
    {"kpk",    "Kd1 kd8 pd7",                  {0, 10487}, true},
    {"knk",    "Kb2 Nc1 kg7",                  {13260}},
    {"knk",    "Kb2 Na3 kg7",                  {13273}},
    {"knk",    "Kb3 Nc1 kh8",                  {16519, 1795}},
    {"krk",    "Ka1 Rh1 kc3",                  {710, 21520}},
    {"kpkp",   "Kc1 Pe5 kh8 pd5 *d6",          {3840661}},
    {"kpkp",   "Kc1 Pe5 kh8 pd5",              {377954}},
    {"kpkp",   "Kc1 Pe4 kh8 pd4 *e3",          {0, 3860289}},
    {"kpkp",   "Kc1 Pe4 kh8 pd4",              {0, 124052}},
    {"knkp",   "Kd1 Ng1 kd8 pa2",              {623040, 641969}},
    {"kbnk",   "Kb1 Bc1 Nc3 kh7",              {271606, 312974}},
    {"knnk",   "Kb1 Nc1 Nc3 kh7",              {128235, 156141}},
    {"kppk",   "Ke1 Pa2 Ph2 ke8",              {234877, 250926}},
    {"kppkp",  "Kc1 Pc5 Pe5 kh8 pd5 *d6",      {83215039}},
    {"kppkp",  "Kc1 Pc5 Pe5 kh8 pd5",          {8276944}},
    {"kppkp",  "Kc1 Pe4 Pa3 kh8 pd4 *e3",      {0, 89250401}},
    {"kppkp",  "Kc1 Pe4 Pa3 kh8 pd4",          {0, 2852945}},
    {"knpkp",  "Kc1 Nf3 Pe5 kh8 pd5 *d6",      {218622386}},
    {"knpkp",  "Kc1 Nf3 Pe5 kh8 pd5",          {21391983}},
    {"knpkp",  "Kc1 Nf3 Pe4 kh8 pd4 *e3",      {0, 231573231}},
    {"knpkp",  "Kc1 Nf3 Pe4 kh8 pd4",          {0, 7442798}},
    {"krpkr",  "Ke1 Ra1 Pe5 ke8 rh8",          {36802313, 295260795}},
    {"kbnkn",  "Kb1 Bc1 Nc3 kh7 na8",          {16296412, 17109644}},
    {"kqqkq",  "Ka1 Qd1 Qd5 kh8 qh1",          {2907005, 3330450}},
    {"kppkn",  "Ke1 Pa2 Ph2 ke8 nb8",          {14092678, 112446957}},
    {"kbnpk",  "Ke1 Bc4 Nf3 Pd4 ke8",          {35097056, 39672377}},
    {"kbnpk",  "Ke1 ke8 bc5 nf6 pd5",          {39672377, 35097056}, true},
    {"krbnk",  "Kc3 Rh1 Bb2 Na4 kf5",          {72158547, 93746696}},
    {"kqrbk",  "Kd4 Qf8 Re8 Bg8 kh8",          {88557958}},
    {"kqrkbn", "Kb1 Qd4 Rh7 kf8 bc6 ng6",      {1011610503, 1739685394}},
    {"kbbknn", "Ke6 Bc4 Bd4 ka8 nb6 nh2",      {1162843176}},
    {"kbnkbn", "Kd4 Ba1 Nh5 kh8 bb7 nc8",      {5476379228, 273149902}},
    {"kbnknn", "Kd4 Bg8 Nf8 kh8 nd8 ne8",      {2744597399}},
    {"krpkbp", "Kf2 Rd4 Pg3 kc6 bh5 pb5",      {2824565675}},
    {"knpkpp", "Kc3 Ne5 Pf4 kg7 pa5 ph6",      {0, 903233865}},
    {"kbnkpp", "Kb1 Bd3 Ne2 ke5 pa6 pc4",      {0, 3184004048}},
    {"kbpknn", "Ke2 Nd1 Nf5 kg8 bc6 pb4",      {0, 502281544}, true},
    {"knnkpp", "Kc1 Nb5 Ng6 ke2 pa4 ph5",      {222463513}},
    {"kbnkpp", "Kd8 Bg8 Nf8 kh8 pg7 ph7",      {6838255223}},
    {"krrkpp", "Kd8 Rb8 Rc8 kh8 pg7 ph7",      {3428678951}},
    {"kqrkpp", "Kd8 Qc8 Rb8 kh8 pg7 ph7",      {6616853639}},
    {"krnkrp", "Kh1 Rg1 Nh8 kd1 rf1 ph2",      {0, 16919868905}},
    {"kppkpp", "Kb1 Pd5 Pf5 kh7 pe5 pa6 *e6",  {1872809929}},
    {"knpkpp", "Ka3 Nc2 Pb5 ke8 pa5 ph4 *a6",  {5042980383}},
    {"kbpkpp", "Kg1 Bc1 Pd4 kf6 pc4 pe4 *d3",  {0, 4946846686}},
    {"krpknp", "Kd1 Rh3 Pb5 kg7 nf6 pc5 *c6",  {13264364488}},
    {"kqpkrp", "Kb2 Re1 Ph5 kd8 qa4 pg5 *g6",  {13319794980}, true},
    {"kppkpp", "Kd8 Pf5 Ph7 kh8 pg5 pf7 *g6",  {1917741811}},
    {"krpkpp", "Kd8 Rc8 Pg5 kh8 ph5 pg7 *h6",  {5231873655}},
    {"kqpkpp", "Kd8 Qc8 Pg5 kh8 ph5 pg7 *h6",  {4962533663}},
    {"knnnkn", "Ka1 Nb1 Nc1 Nd1 kh8 nh1",      {53787176, 66941399}},
    {"knnnkn", "Ka1 Na2 Na3 Na4 kh8 na8",      {53898322, 65238333}},
    {"knnnkn", "Kb1 Nd6 Ne6 Nf6 kc3 ng7",      {77952442, 712903163}},
    {"knnnkn", "Kg8 Nb1 Nc1 Nd1 ke6 na8",      {80423968, 773027439}},
    {"kbnnkn", "Kc3 Bf6 Ng4 Nh5 ka5 nb7",      {1943757786, 1005703143}},
    {"kbbnkn", "Kc3 Bf6 Bg4 Nh5 ka5 nb7",      {2015098993, 1005706751}},
    {"knnnkb", "Ka1 Nb1 Nc1 Nd1 kh8 bh1",      {53787176, 69676639}},
    {"knnnkr", "Ka1 Nb1 Nc1 Nd1 kh8 rh1",      {53787176}},
    {"knnnkq", "Ka1 Nb1 Nc1 Nd1 kh8 qh1",      {53787176}},
    {"krrrkb", "Kf7 Rb1 Rd1 Re1 kc4 ba6",      {496698248, 878412228}},
    {"kqrrkr", "Ke2 Qa4 Rb6 Rc7 kg5 rh1",      {1742645004, 1977680529}},
    {"knnnkq", "Kh3 Nc4 Nd4 Ne4 kf1 qb6",      {173560407, 202950885}},
    {"krbnkn", "Ke6 Ra2 Bg7 Nc6 kb3 nf2",      {4799317522, 3251846969}},
    {"kqrbkn", "Kb2 Qe5 Rg6 Bh7 kd7 nc8",      {2540707228, 4066459373}},
    {"kqbnkq", "Kd6 Qh2 Bb8 Na3 kf3 qa8",      {4542326456, 4417059362}},
    {"kqqqkn", "Kd4 Qd8 Qe8 Qf8 kh8 ng8",      {736854362}},
    {"krbnkn", "Kd4 Rf8 Bg8 Ne8 kh8 nd8",      {5356454121}},
    {"krbnkn", "Kh8 Rf8 Be8 Nd8 kd4 ng8",      {0, 5675335079}},
    {"knnnkn", "Kh8 Nd8 Ne8 Nf8 kd4 ng8",      {0, 945889179}},
    {"kbnpkp", "Kb1 Bc4 Nf3 Pe2 ke8 pd7",      {820631510, 1768029506}},
    {"kbnpkp", "Ke1 Pd2 kg6 bc5 nf6 pe7",      {0, 4025525979}, true},
    {"knnnkp", "Ka1 Nc3 Nd4 Nh8 kf6 pg2",      {56320230, 1016957210}},
    {"knnnkp", "Kd8 Ne8 Nf8 Ng8 kh8 ph7",      {2531022143}},
    {"kqrbkp", "Kd3 Qa8 Rh1 Bc1 kg7 pf4",      {6161559189, 3220309684}},
    {"kpppkp", "Ke1 Pa2 Pb3 Pc4 kh8 ph7",      {152356042, 40847013}},
    {"kpppkp", "Kc1 Pd5 Pf5 Ph2 ka8 pe5 *e6",  {1175006694}},
    {"kpppkp", "Kc1 Pd4 Pb2 Pg6 kh8 pe4 *d3",  {0, 1345073312}},
    {"kbnpkp", "Kb1 Bc4 Nf3 Pe5 ke8 pd5 *d6",  {12899924597}},
    {"kbnpkp", "Kb1 Bc5 Nf3 Pe4 kh8 pd4 *e3",  {0, 13660318235}},
    {"knppkp", "Kf2 Nb1 Pc4 Pa3 kh8 pd4 *c3",  {0, 5263999329}},
    {"knppkp", "Kf2 Nb1 Pc5 Pa3 kh8 pd5 *d6",  {4747097136}},
    {"kpppkr", "Kf2 Pa3 Pg4 Ph5 kd6 rb8",      {329871771, 1323978942}},
    {"kbppkn", "Kc2 Ne1 kg7 bc5 pb4 pf5",      {5595853785}, true},
    {"kbbpkn", "Kh3 Bc1 Bf1 Pe4 ka8 nd5",      {2344554599, 7716492596}},
    {"kqnpkq", "Kb1 Qd4 Ne5 Pc6 kg8 qa7",      {986731738, 15456850885}},
    {"kpppkn", "Kd8 Pe7 Pf7 Ph7 kh8 ng8",      {1537640535}},
    {"kpppkr", "Kh8 Pf7 Pg7 Ph7 kd8 rc8",      {0, 1827875871}},
    {"kqrpkn", "Kd8 Qf8 Re8 Ph7 kh8 ng8",      {15660230818}},
};
// clang-format on

// The forms of a position that must share its index, other than its colour-reversed twin.
std::vector<Ending> SameIndexForms(const Ending& ending, bool pawns) {
    Ending reordered = ending;
    std::reverse(reordered.men().begin() + 2, reordered.men().end());
    std::vector<Ending> forms = {reordered, Mirrored(ending, 7)};
    if (pawns) return forms;

    forms.push_back(Mirrored(ending, 56));
    const auto both_kings_on_diagonal = [&](int mirror) {
        return TbSideOfDiagonal(ending.slots[0].square ^ mirror) == 0 &&
               TbSideOfDiagonal(ending.slots[1].square ^ mirror) == 0;
    };
    if (both_kings_on_diagonal(0) || both_kings_on_diagonal(7)) return forms;
    forms.push_back(ending);
    for (Man& man : forms.back().men())
        man.square = TbFileOf(man.square) * 8 + TbRankOf(man.square);
    return forms;
}

void ExpectOneIndexEach(const TbDescriptor& table) {
    for (const int side : {0, 1}) {
        const TbIndexFn scheme = TbIndexFunction(table.id, side);
        std::vector<bool> used(table.entries[side]);
        int clashes = 0;
        ForEachPosition(table, side, [&](const Ending& ending) {
            auto entry = used.at(IndexOf(ending, scheme));
            clashes += entry;
            entry = true;
        });
        EXPECT_EQ(clashes, 0) << table.name << side;
        EXPECT_TRUE(used.back()) << table.name << side;
    }
}

}  // namespace

TEST(Index, KnownPositionsHaveTheirNumbers) {
    for (const Example& example : EXAMPLES) {
        for (const int to_move : {0, 1}) {
            if (example.indices[to_move] == 0) continue;
            const bool flip = example.black_is_first;
            const auto scheme = TbIndexFunction(TableNamed(example.table).id, to_move != flip);
            EXPECT_EQ(IndexOf(Parse(example.men, to_move), scheme, flip), example.indices[to_move])
                << example.men;
        }
    }
}

TEST(Index, AnEnPassantSquareWithoutACapturerIsNone) {
    const TbIndexFn scheme = TbIndexFunction(6, 0);
    for (const char* men : {"Kc1 Ph4 kh8 pa5 *a6", "Kc1 Pa6 kh8 ph5 *h6", "Kc1 Pf5 kh8 pd5 *d6"}) {
        EXPECT_EQ(IndexOf(Parse(men, 0), scheme), IndexOf(Parse(std::string(men, 15), 0), scheme));
    }
}

TEST(Index, EveryTableKeepsItsSymmetries) {
    std::mt19937 random(1);
    for (const TbDescriptor& table : TABLES) {
        const TbIndexFn schemes[] = {TbIndexFunction(table.id, 0), TbIndexFunction(table.id, 1)};
        for (int round = 0; round < 400; ++round) {
            const int side = round % 2;
            const Ending ending = RandomPosition(table, side, random);
            const std::uint64_t index = IndexOf(ending, schemes[side]);
            ASSERT_LT(index, table.entries[side]) << Fen(ending);
            for (const Ending& form : SameIndexForms(ending, HasPawns(table))) {
                ASSERT_EQ(IndexOf(form, schemes[side]), index) << Fen(ending) << ", " << Fen(form);
            }
            const Ending reversed = ColoursReversed(ending);
            ASSERT_EQ(IndexOf(reversed, schemes[side], true), index) << Fen(ending);
            if (table.flags & TB_SYMMETRIC) {
                ASSERT_EQ(IndexOf(reversed, schemes[1 - side]), index) << Fen(ending);
            }
        }
    }
}

// The highest index has the last king pair and every man as far up the board as he can be.
TEST(Index, EveryEntryCountFollowsTheHighestIndex) {
    constexpr Squares LAST_PIECE_SQUARES = 0xFF78000000000000;  // a8-h8, d7-g7
    constexpr Squares LAST_PAWN_SQUARES = 0x00F8000000000000;   // d7-h7
    constexpr Squares LAST_CAPTURE_SQUARES = 0xE0E0000000;      // f4-h4, f5-h5
    const auto upside_down = [](Squares squares) { return __builtin_bswap64(squares); };

    for (const TbDescriptor& table : TABLES) {
        for (int side = 0; side <= table.stored_side(1); ++side) {
            const TbIndexFn scheme = TbIndexFunction(table.id, side);
            const bool captures = tb_index_schemes[table.id][side].has_en_passant;
            const bool turned = tb_index_schemes[table.id][side].compact_part_turned && !captures;
            const auto candidates = [&](const Man& man) {
                const int king = man.side != side ? 63 : HasPawns(table) ? 59 : 27;
                Squares squares = man.type == KING_TYPE ? Only(king)
                                  : man.type == TB_PAWN ? LAST_PAWN_SQUARES
                                                        : LAST_PIECE_SQUARES;
                if (captures && man.type == TB_PAWN) squares |= LAST_CAPTURE_SQUARES;
                return turned ? squares | upside_down(squares) : squares;
            };
            std::uint64_t highest = 0;
            ForEachPlacement(MenOf(table, side), candidates, [&](const Ending& ending) {
                highest = std::max(highest, IndexOf(ending, scheme));
            });
            EXPECT_EQ(highest + 1, table.entries[side]) << table.name << side;
        }
    }
}

TEST(Index, DifferentPositionsHaveDifferentIndices) {
    for (const char* name : {"kpk", "knk", "kbk", "krk", "kqk", "krrk"}) {
        ExpectOneIndexEach(TableNamed(name));
    }
}

// Too slow for every run. Ask for it with --gtest_also_run_disabled_tests.
TEST(Index, DISABLED_DifferentPositionsOfFourMenHaveDifferentIndices) {
    for (const TbDescriptor& table : TABLES) {
        if (table.men() == 4) ExpectOneIndexEach(table);
    }
}
