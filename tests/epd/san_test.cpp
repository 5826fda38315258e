/*
 * Checks the reading of move text against standard SAN, first with chosen spellings and then with
 * every style the encoder can produce for each legal move of three positions.
 */
#include "epd/kit/san.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "epd/kit_support.h"

namespace {

// Queens on a1, a3 and c1 all reach b2. The a-file fits two of them and the first rank fits two,
// so the one on a1 needs both coordinates, while 3 or c alone settles the others.
const std::string THREE_QUEENS = "8/7k/8/8/8/Q7/8/Q1Q1K3 w - -";
const std::string MATE_OR_STALEMATE = "k7/8/1K6/8/8/8/8/2Q5 w - -";

std::string Reading(const std::string& position, std::string_view text) {
    // An empty result stands for text that was refused.
    const auto move = EPDSANDecode(KitPosition(position), text);
    return move ? EPDSANEncode(*move) : "";
}

}  // namespace

TEST(KitSan, ReadsCommonSpellingsAndNothingElse) {
    // Missing capture, check or mate marks are forgiven, but a false one is not: Nf3+ and Nxf3 are
    // refused. A small b is read as the pawn where both fit, yet be2c4 can only be the bishop.
    const struct {
        std::string position;
        const char *texts, *standard;
    } cases[] = {
        {INITIAL, "e4 E4 e2e4 e2-e4 ee4 e24", "e4"},
        {INITIAL, "Ng1f3 Ng1-f3 N-f3 nf3 N1f3", "Nf3"},
        {INITIAL, "g1f3 Nf3+ Nxf3 e5 O-O e4e4e4e4e4e4e4e4e4", ""},
        {CROWDED, "bxc4 bc4 bc b*c4", "bxc4"},
        {CROWDED, "Bxc4 Bc4 be2c4", "Bxc4"},
        {CROWDED, "0-0 OO 00 o-o Kg1 Ke1-g1", "O-O"},
        {CROWDED, "0-0-0 OOO Kc1", "O-O-O"},
        {CROWDED, "exd6ep exd e:d6 e5-d6", "exd6"},
        {CROWDED, "g8=Q+ g8Q g8/Qch g8(Q) g8=q", "g8=Q+"},
        {CROWDED, "bxa8=N ba(N)", "bxa8=N"},
        {CROWDED, "g8 g8=K Qxf8 zz9", ""},
        {MATE_OR_STALEMATE, "Qc8 Qc8+ Qc8++ Qc8#", "Qc8#"},
        {MATE_OR_STALEMATE, "Qc7 Qc7=", "Qc7"},
        {THREE_QUEENS, "Qa1b2", "Qa1b2"},
        {THREE_QUEENS, "Q3b2 Qa3b2", "Q3b2"},
        {THREE_QUEENS, "Qcb2 Qc1b2", "Qcb2"},
        {THREE_QUEENS, "Qb2 Qab2 Q1b2", ""},
    };
    for (const auto& c : cases) {
        for (const std::string& text : EPDTokenize(c.texts)) {
            EXPECT_EQ(Reading(c.position, text), c.standard) << text;
        }
    }
}

TEST(KitSan, EveryStyleDecodesToItsMove) {
    for (const std::string& position : {CROWDED, THREE_QUEENS, MATE_OR_STALEMATE}) {
        std::set<std::string> texts;
        std::map<std::string, std::set<std::string>> meanings;  // by the text in lower case
        for (const EPDMove& move : EPDGenerateLegal(KitPosition(position))) {
            EXPECT_EQ(EPDSANDecode(KitPosition(position), EPDSANEncode(move)), move);
            EPDSANStyle style{};
            // The body runs before the first step, so the style with all fields zero is tried too.
            do {
                const std::string text = EPDSANEncodeStyled(move, style);
                texts.insert(text);
                // Folding case brings together texts that differ only there, such as bxc4 by the
                // pawn and Bxc4 by the bishop.
                meanings[EPDLowerCase(text)].insert(EPDSANEncode(move));
            } while (!EPDSANStyleNext(style, EPDSANRadices(move)));
        }
        // Only a bishop and a pawn of the b-file can share a text.
        for (const std::string& text : texts) {
            const auto& moves = meanings[EPDLowerCase(text)];
            // A refused text fails here as well, since the empty string is no move's SAN.
            EXPECT_TRUE(moves.contains(Reading(position, text))) << text;
            EXPECT_TRUE(moves.size() == 1 || EPDLowerCase(text[0]) == 'b') << text;
        }
    }
}
