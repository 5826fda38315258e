/*
 * Checks that positions get their agreed numbers, that equivalent forms of a position share one,
 * that different positions do not, and that a table has just as many entries as its numbering
 * needs. Positions come from a fixed list, a seeded random generator or enumeration, and go to
 * IndexOf with the scheme that TbIndexFunction gives for a table and a side. That side is the one
 * to move as the table sees it, so a position in which Black has the table's first set of men is
 * passed with a flip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/endings.h"
#include "tablebase/index/index.h"

using namespace endings;

namespace {

const auto TABLES = std::span(tb_descriptors).subspan(1);

// Pawns decide how far the board may be turned: without them the first king is brought into the
// a1-d1-d4 triangle, with them only onto files a-d.
bool HasPawns(const TbDescriptor& table) {
    return std::ranges::count(table.name, 'p') > 0;
}

struct Example {
    // White's men are in capitals, and a star marks the en passant square.
    const char* table;
    const char* men;
    // For Ke1 Pe2 ke8 the board is mirrored to d1, d2 and d8, king pair 229. With White to move
    // its pawn placements begin at 10484 and d2 has number 3, which gives 10487. With Black to
    // move the board is turned upside down, so the pawn is on d7, number 43. The start is then
    // 10811, since a pawn may now be giving check, and the index is 10854.
    std::uint64_t indices[2];  // with White and with Black to move; 0 for none
    // True when Black has the men that the table names first. Under kpk, Kd1 kd8 pd7 with Black to
    // move has the same 10487 as Ke1 Pe2 ke8 with White to move.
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
    // One for each pattern and side that the numbers above leave out, worked out from the rules
    // of the numbering rather than taken from the code.
    {"knkn",   "Kh1 Ng4 kc3 nc1",             {53318}},        // kAkA
    {"knkn",   "Kg2 Nh6 kd6 ng4",             {0, 1464571}},   // kAkA
    {"kbkn",   "Ke4 Bf6 kh5 na6",             {1569527}},      // kAkB
    {"kbkn",   "Kc8 Bf7 kg8 nf4",             {0, 122618}},    // kAkB
    {"knpk",   "Ka8 Nc2 Pg6 ka6",             {4143280}},      // kApk
    {"knpk",   "Ka2 Nb8 Pd7 kg8",             {0, 313965}},    // kApk
    {"knpkb",  "Kg3 Nc1 Pb4 ke5 bb3",         {83484380}},     // kApkB
    {"knpkb",  "Kg2 Nh8 Pd3 kc7 be2",         {0, 250764443}}, // kApkB
    {"knnkp",  "Kd7 Ng1 Nb2 kf4 pf5",         {118230173}},    // kAAkp
    {"knnkp",  "Kb7 Nh5 Nf3 ke8 pa6",         {0, 15473164}},  // kAAkp
    {"knnkb",  "Ke5 Nb1 Nb5 ka2 bd2",         {44006930}},     // kAAkB
    {"knnkb",  "Ka5 Nf1 Nb8 ke3 bh1",         {0, 43907072}},  // kAAkB
    {"kbnkp",  "Kd8 Bh8 Nf8 kf4 pc2",         {286484018}},    // kABkp
    {"kbnkp",  "Ke6 Bc6 Na7 kh1 ph7",         {0, 262808931}}, // kABkp
    {"kbnkb",  "Kd1 Bg5 Nb8 kh7 bh5",         {39722437}},     // kABkA
    {"kbnkb",  "Ka1 Bb7 Nb1 kc3 be6",         {0, 74988840}},  // kABkA
    {"kbnkr",  "Ke2 Bd7 Nc6 ka6 ra3",         {66337522}},     // kABkC
    {"kbnkr",  "Kh2 Bd6 Nc8 kc7 rf8",         {0, 60577682}},  // kABkC
    {"kpppk",  "Kb4 Pe2 Pd3 Pe3 kb6",         {11090463}},     // kpppk
    {"kpppk",  "Kg2 Ph6 Pd7 Pf4 kd8",         {0, 3684567}},   // kpppk
    {"knppk",  "Kd1 Ne3 Pd6 Pe7 kc5",         {11948580}},     // kAppk
    {"knppk",  "Kf6 Nd6 Pa3 Pc5 kh3",         {0, 72577180}},  // kAppk
    {"knnpk",  "Ke2 Nh1 Nd8 Pd4 ka2",         {29673962}},     // kAApk
    {"knnpk",  "Ka8 Na5 Nc4 Pb2 ke3",         {0, 110675433}}, // kAApk
    {"knnnk",  "Kh1 Nf4 Nb6 Ne3 kh6",         {108988}},       // kAAAk
    {"knnnk",  "Kh6 Nf7 Ne4 Nf3 kc3",         {0, 14128056}},  // kAAAk
    {"kbnnk",  "Kd8 Bg3 Nf8 Ne8 kf3",         {17452712}},     // kABBk
    {"kbnnk",  "Kd5 Bh7 Na2 Ng7 ka8",         {0, 2068903}},   // kABBk
    {"kbbnk",  "Kd8 Bd1 Bd6 Nb8 kb5",         {16371107}},     // kAABk
    {"kbbnk",  "Kd7 Bb7 Bc8 Na8 kh2",         {0, 7459963}},   // kAABk
    {"knnknn", "Kc6 Nf3 Na6 kd8 nb8 nf8",     {983969557}},    // kAAkAA
    {"knnknn", "Kd7 Nc2 Nd4 kf2 ne4 nf3",     {0, 783094332}}, // kAAkAA
    {"kbnknn", "Ka5 Bd7 Nc6 kg3 nb6 nb8",     {0, 1616327286}}, // kABkBB
    {"kbbknn", "Kg4 Bb5 Bf5 kf8 nd3 nb8",     {0, 330815172}}, // kAAkBB
    {"kbbkbn", "Kg7 Bh2 Bh4 ke4 bd4 nc7",     {1346886964}},   // kAAkAB
    {"kbbkbn", "Ke4 Be5 Be7 kb6 be8 nd7",     {0, 1564476976}}, // kAAkAB
    {"krnkbb", "Kh3 Ra5 Nd4 kg8 bg4 bh8",     {593803191}},    // kABkCC
    {"krnkbb", "Kf6 Rb5 Nh1 kc7 be4 be1",     {0, 1510154795}}, // kABkCC
    {"krrkbn", "Kh1 Rf3 Rh7 kd2 bb3 nh2",     {51348828}},     // kAAkBC
    {"krrkbn", "Kb5 Re6 Rd2 ka8 bb3 ng1",     {0, 44209782}},  // kAAkBC
    {"krnkbn", "Ke4 Rc3 Nf3 kg7 bb7 ng4",     {5253253221}},   // kABkCB
    {"krnkbn", "Kh3 Rc6 Nh8 kc7 bg1 nh2",     {0, 3261073790}}, // kABkCB
    {"krbkbn", "Kd3 Re5 Ba6 kb1 bf2 nc5",     {4622419459}},   // kABkBC
    {"krbkbn", "Kc7 Rh4 Ba5 ke5 ba8 nc3",     {0, 5276959379}}, // kABkBC
    {"krbkrn", "Kh8 Rb2 Ba7 ke6 re4 ng1",     {169497140}},    // kABkAC
    {"krbkrn", "Kf2 Rf3 Bg3 kf5 rb4 ng2",     {0, 4639128654}}, // kABkAC
    {"kppkpp", "Kf5 Ph6 Ph3 kh7 pg4 pa3",     {1089400769}},   // kppkpp
    {"kppkpp", "Kc2 Pb3 Ph4 kf8 ph6 pg7",     {0, 175176472}}, // kppkpp
    {"kppkpp", "Kg4 Pf4 Pg6 kd7 pe4 pc6 *f3", {0, 1881328972}}, // kppkpp
    {"knpkpp", "Kc3 Ng6 Pc7 kd5 pa7 pa2",     {1658572594}},   // kApkpp
    {"knpknp", "Kd4 Ng4 Ph2 kd7 ne2 pa2",     {6347000472}},   // kApkAp
    {"knpknp", "Kf6 Nb2 Pe5 kd4 nh7 pd5 *d6", {12948077047}},  // kApkAp
    {"knpknp", "Kf7 Nf1 Pa7 kc1 nb4 pg7",     {0, 12153476726}}, // kApkAp
    {"knpknp", "Ke2 Nc3 Pa4 kf8 nc2 pb4 *a3", {0, 12897909982}}, // kApkAp
    {"knnkpp", "Ke2 Na6 Nh3 kb7 pe7 pg2",     {0, 602050294}}, // kAAkpp
    {"knnknp", "Ka2 Nb6 Nh6 kd3 nc8 ph4",     {1109658306}},   // kAAkAp
    {"knnknp", "Kc5 Nh5 Na7 kg3 nc6 pg7",     {0, 5521043716}}, // kAAkAp
    {"kbpknp", "Ka7 Bh5 Pf5 kf4 ne4 ph6",     {0, 7356093952}}, // kApkBp
    {"kbpknn", "Kb1 Bd7 Ph6 kb4 na5 nb2",     {0, 3325291435}}, // kApkBB
    {"kbnknp", "Kf4 Ba2 Ng6 kc1 ne1 pg5",     {7581132374}},   // kABkBp
    {"kbnknp", "Kh1 Bb1 Nh3 ka6 nc3 pb3",     {0, 4683414101}}, // kABkBp
    {"kbnkbp", "Kd3 Bb4 Na6 kg1 bc2 pc5",     {5991992455}},   // kABkAp
    {"kbbknp", "Ka5 Bf4 Bc1 kd4 ng3 pf2",     {4494868587}},   // kAAkBp
    {"kbbknp", "Kg4 Ba4 Bg7 kc3 nf5 pa3",     {0, 5797664567}}, // kAAkBp
    {"krpkbn", "Kb5 Ra1 Pa6 kc3 bg1 na3",     {9163251950}},   // kApkBC
    {"krpkbn", "Kh6 Rd2 Pb6 kf2 ba3 nc4",     {0, 3579876813}}, // kApkBC
    {"krnkbp", "Kh8 Rf7 Ng2 kb2 bg3 pa7",     {14977199044}},  // kABkCp
    {"krnkbp", "Kf4 Rc8 Ng4 ka7 be8 pa6",     {0, 2526443125}}, // kABkCp
    {"krbbkn", "Kd5 Rb3 Bg5 Ba5 kg4 nh2",     {2682072554}},   // kABBkC
    {"krbbkn", "Kd4 Rc8 Bh8 Bb8 kc6 nb4",     {0, 2227772894}}, // kABBkC
    {"krrbkn", "Kc6 Ra8 Rf6 Ba5 kb2 nf5",     {2092241105}},   // kAABkC
    {"krrbkn", "Kb5 Rh6 Rg7 Be7 kc3 nc8",     {0, 2179798801}}, // kAABkC
    {"kbnnkb", "Kd7 Bd8 Nb2 Nb3 kh6 bd1",     {1692826343}},   // kABBkA
    {"kbnnkb", "Kg4 Ba4 Nc8 Nb6 kc2 be4",     {0, 1643777458}}, // kABBkA
    {"kbbnkb", "Kc7 Bc3 Bd4 Na6 kf1 bd6",     {1653887958}},   // kAABkA
    {"kbbnkb", "Ka6 Bg3 Bf8 Nf2 kc8 be8",     {0, 643124636}}, // kAABkA
    {"krbnkb", "Kc5 Rd1 Bb1 Nf4 ke7 ba3",     {4651795415}},   // kABCkB
    {"krbnkb", "Kh3 Rg4 Be3 Nb5 ka3 bb2",     {0, 1818822038}}, // kABCkB
    {"knppkp", "Ka6 Nf7 Pc3 Pf2 kg4 pa7",     {3022059876}},   // kAppkp
    {"knppkp", "Kd5 Nc1 Ph7 Pa3 kg5 pf6",     {0, 2191707717}}, // kAppkp
    {"knnpkp", "Kg4 Nc5 Nb2 Pa5 ka2 pc2",     {2547235599}},   // kAApkp
    {"knnpkp", "Ka8 Na2 Na1 Pb5 kh3 pa5 *a6", {6151953677}},   // kAApkp
    {"knnpkp", "Kf6 Nf4 Nf8 Pc5 kd2 pf3",     {0, 5776041196}}, // kAApkp
    {"knnpkp", "Kh5 Nd7 Ng8 Pe4 kd5 pd4 *e3", {0, 6819199128}}, // kAApkp
    {"kbnnkp", "Kh7 Ba2 Ng6 Nb5 kh3 pe2",     {6174370851}},   // kABBkp
    {"kbnnkp", "Ke5 Bc4 Nd7 Ne3 kc6 pa3",     {0, 2881656680}}, // kABBkp
    {"kbbnkp", "Kf4 Bg7 Bh5 Nc1 kc5 pd7",     {3836239772}},   // kAABkp
    {"kbbnkp", "Ka2 Bc1 Bc8 Nb1 kg8 pf7",     {0, 538976097}}, // kAABkp: pair first
    {"krrnkp", "Kb3 Rb8 Rg4 Nb4 kg3 pf6",     {0, 5965660773}}, // kAABkp
    {"krrbkp", "Ka7 Rb6 Re2 Bg8 kc7 pf4",     {0, 1732101525}}, // kAABkp
    {"kqqnkp", "Kb1 Qf8 Qe2 Nh8 ka7 pf5",     {0, 1405867634}}, // kAABkp
    {"kqqbkp", "Kf2 Qh2 Qc6 Bd6 kh1 pc7",     {0, 7895036071}}, // kAABkp
    {"kqqrkp", "Ke7 Qf1 Qa1 Rg5 kh3 pc5",     {0, 5545556527}}, // kAABkp
    {"knppkn", "Kd8 Nh4 Pg3 Pc3 kc4 nb8",     {5963460866}},   // kAppkA
    {"knppkn", "Kg1 Ng2 Pg6 Pa4 kf6 nd4",     {0, 4699113191}}, // kAppkA
    {"knnpkn", "Kd5 Na3 Nd4 Ph7 kg4 nb4",     {4666014847}},   // kAApkA
    {"knnpkn", "Kb7 Na8 Nb3 Pc2 ka1 nd1",     {0, 215098082}}, // kAApkA
    {"kbppkn", "Ke2 Be1 Pa5 Pf5 kc2 na4",     {1436915941}},   // kAppkB
    {"kbnpkn", "Kg6 Bh8 Nd6 Pb3 ke1 ng7",     {10636696573}},  // kABpkB
    {"kbnpkn", "Kh3 Bh2 Ng8 Pb7 kh8 ne4",     {0, 15366060718}}, // kABpkB
    {"krbpkn", "Kc3 Rc8 Bh8 Pc2 kg8 nf4",     {0, 15990145733}}, // kABpkC
};
// clang-format on

// The forms of a position that must share its index, other than its colour-reversed twin.
std::vector<Ending> SameIndexForms(const Ending& ending, bool pawns) {
    Ending reordered = ending;
    // The kings hold the first two slots and have to stay there; the order of the other men must
    // not matter.
    std::reverse(reordered.men().begin() + 2, reordered.men().end());
    // Xor with 7 reverses the files, so a1 becomes h1; 56 below reverses the ranks.
    std::vector<Ending> forms = {reordered, Mirrored(ending, 7)};
    // Pawns move one way only, so a board with them cannot be turned upside down or reflected in a
    // diagonal.
    if (pawns) return forms;

    forms.push_back(Mirrored(ending, 56));
    // Tells whether both kings stand on the a1-h8 diagonal or, with mirror 7, on the a8-h1
    // diagonal, which mirroring lays onto the first: a8 is 56, and 56 ^ 7 = 63 is h8.
    const auto both_kings_on_diagonal = [&](int mirror) {
        return TbSideOfDiagonal(ending.slots[0].square ^ mirror) == 0 &&
               TbSideOfDiagonal(ending.slots[1].square ^ mirror) == 0;
    };
    // Kings that both stand on a diagonal stay put when the board is reflected in it, so they
    // cannot tell which of the two reflections is the standard one. The two may have different
    // numbers and are not compared.
    if (both_kings_on_diagonal(0) || both_kings_on_diagonal(7)) return forms;
    forms.push_back(ending);
    // Swaps file and rank, the reflection in the a1-h8 diagonal: b1 becomes 1 * 8 + 0 = 8, which
    // is a2. The loop changes the copy just added, not the ending passed in.
    for (Man& man : forms.back().men())
        man.square = TbFileOf(man.square) * 8 + TbRankOf(man.square);
    return forms;
}

// Numbers the positions of a table for both sides to move and marks each number as used. It relies
// on ForEachPosition to give only one of the forms that share a number, as a second one would
// count as a clash.
void ExpectOneIndexEach(const TbDescriptor& table) {
    for (const int side : {0, 1}) {
        const TbIndexFn scheme = TbIndexFunction(table.id, side);
        std::vector<bool> used(table.entries[side]);
        int clashes = 0;
        ForEachPosition(table, side, [&](const Ending& ending) {
            // A number beyond the table makes at() throw. With vector<bool>, auto is a proxy for
            // the bit and not a copy of it, so the assignment below marks the number as used.
            auto entry = used.at(IndexOf(ending, scheme));
            clashes += entry;
            entry = true;
        });
        EXPECT_EQ(clashes, 0) << table.name << side;
        // The last number has to be reached, or the table would be larger than its numbering
        // needs. Gaps below it are not reported.
        EXPECT_TRUE(used.back()) << table.name << side;
    }
}

}  // namespace

TEST(Index, KnownPositionsHaveTheirNumbers) {
    // A row worked through without pawns: in Kb2 Na3 kg7 the kings are pair 234, whose knight
    // placements begin at 13258. Square a3 is 16, less one for the king on b2, so the number with
    // White to move is 13258 + 15 = 13273.
    for (const Example& example : EXAMPLES) {
        for (const int to_move : {0, 1}) {
            // As 0 means that nothing is expected, a position whose number really is 0 cannot be
            // listed.
            if (example.indices[to_move] == 0) continue;
            const bool flip = example.black_is_first;
            // The scheme goes by the table's sides and not by colour: with Black first and Black
            // to move, 1 != true gives side 0.
            const auto scheme = TbIndexFunction(TableNamed(example.table).id, to_move != flip);
            EXPECT_EQ(IndexOf(Parse(example.men, to_move), scheme, flip), example.indices[to_move])
                << example.men;
        }
    }
}

// A square on which no pawn can capture must leave the number unchanged, or one and the same
// position would have two entries.
TEST(Index, AnEnPassantSquareWithoutACapturerIsNone) {
    const TbIndexFn scheme = TbIndexFunction(6, 0);
    // The pawns on h4 and a5, squares 31 and 32, are neighbours by number but not on the board,
    // and so are those on a6 and h5, 40 and 39. Those on f5 and d5 share a rank but are two files
    // apart.
    for (const char* men : {"Kc1 Ph4 kh8 pa5 *a6", "Kc1 Pa6 kh8 ph5 *h6", "Kc1 Pf5 kh8 pd5 *d6"}) {
        // The first 15 characters leave out the starred square.
        EXPECT_EQ(IndexOf(Parse(men, 0), scheme), IndexOf(Parse(std::string(men, 15), 0), scheme));
    }
}

// Compares random positions with their other forms, 200 for each side of a table. One seeded
// generator serves all tables in turn, so a change in the draws for one table also changes the
// positions tried in those after it.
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
            // The same scheme reads the reversed position, and the flip undoes the exchange of
            // sides, so the number has to come back unchanged.
            ASSERT_EQ(IndexOf(reversed, schemes[side], true), index) << Fen(ending);
            // In a table with this flag the reversed position is also an ordinary one with the
            // other side to move. Read without the flip, by that side's scheme, it must have the
            // same number.
            if (table.flags & TB_SYMMETRIC) {
                ASSERT_EQ(IndexOf(reversed, schemes[1 - side]), index) << Fen(ending);
            }
        }
    }
}

// The highest index has the last king pair and every man as far up the board as he can be.
TEST(Index, EveryEntryCountFollowsTheHighestIndex) {
    // The sets have a1 as bit 0, so each byte is a rank and its lowest bit the a-file: 0x78 in the
    // second byte from the top is d7-g7.
    constexpr Squares LAST_PIECE_SQUARES = 0xFF78000000000000;  // a8-h8, d7-g7
    constexpr Squares LAST_PAWN_SQUARES = 0x00F8000000000000;   // d7-h7
    // Both pawns of an en passant capture stand on rank 5 when White captures and on rank 4 when
    // Black does.
    constexpr Squares LAST_CAPTURE_SQUARES = 0xE0E0000000;      // f4-h4, f5-h5
    // Swapping the bytes swaps the ranks and keeps the files, so d7-h7 becomes d2-h2.
    const auto upside_down = [](Squares squares) { return __builtin_bswap64(squares); };

    for (const TbDescriptor& table : TABLES) {
        for (int side = 0; side <= table.stored_side(1); ++side) {
            const TbIndexFn scheme = TbIndexFunction(table.id, side);
            const bool captures = tb_index_schemes[table.id][side].has_en_passant;
            // With the compact part turned, the highest number may lie at either end of the board,
            // so both are tried. Schemes with en passant do without this: the listed captures are
            // numbered far above the same men without one, in kpkp 3840661 against 377954.
            const bool turned = tb_index_schemes[table.id][side].compact_part_turned && !captures;
            const auto candidates = [&](const Man& man) {
                // The king of the side to move comes first in the pair. He stands on d8 with pawns
                // or d4 without, against h8, and these are the last pairs, 1805 and 461.
                const int king = man.side != side ? 63 : HasPawns(table) ? 59 : 27;
                Squares squares = man.type == KING_TYPE ? Only(king)
                                  : man.type == TB_PAWN ? LAST_PAWN_SQUARES
                                                        : LAST_PIECE_SQUARES;
                // Ranks 4 and 5 are added and do not replace rank 7, since pawns that take no part
                // in the capture still belong as far up as they can go.
                if (captures && man.type == TB_PAWN) squares |= LAST_CAPTURE_SQUARES;
                return turned ? squares | upside_down(squares) : squares;
            };
            std::uint64_t highest = 0;
            // Trying the combinations of these few squares replaces a search of the whole table: a
            // piece has 12 squares to choose from, or 24 when turned, instead of 64.
            ForEachPlacement(MenOf(table, side), candidates, [&](const Ending& ending) {
                highest = std::max(highest, IndexOf(ending, scheme));
            });
            // Numbers start at 0, so the count is one more than the highest. A smaller count would
            // leave a position without an entry, a larger one would add entries at the end that no
            // position reaches.
            EXPECT_EQ(highest + 1, table.entries[side]) << table.name << side;
        }
    }
}

TEST(Index, DifferentPositionsHaveDifferentIndices) {
    // The last table, krrk, brings in two men of one kind, which have to be numbered as a pair
    // without an order.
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
