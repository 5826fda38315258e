/*
 * Turns one search report into up to two lines of output: a chat command for the server, filtered
 * by the kibitz level, and a tab-led line of plain numbers when post is set. The two are decided
 * independently, so either can appear without the other.
 */
#include "search/kibitz.h"

#include "common/formatters.h"
#include "common/game.h"
#include "common/output.h"
#include "common/text.h"

namespace {

bool ServerHears(KibitzType type) {
    // The whisper flag lies above the level, so the mask strips it before the comparison.
    return (kibitz_level & (KIBITZ_WHISPER - 1)) >= type;
}

std::string Addressee() {
    if (ics_channel == 0) return kibitz_level & KIBITZ_WHISPER ? "whisper" : "kibitz";
    if (ics_channel_title.empty()) return Format("tell %d", ics_channel);
    return Format("tell %d (%s) ", ics_channel, ics_channel_title);
}

}  // namespace

void KibitzSearchResult(KibitzType type, Colour side, int depth, Centiseconds time, Score value,
                        NodeCount nodes, NodeCount egtb_hits, std::string_view text) {
    if (puzzling) return;

    constexpr NodeCount WORTH_TELLING = 5000;
    // Reports of these types from 5000 nodes or fewer are held back from the server; the other
    // types pass whatever the count.
    const bool is_line = type == KIBITZ_PV || type == KIBITZ_ITERATION || type == KIBITZ_RESEARCH;
    if (ServerHears(type) && (!is_line || nodes > WORTH_TELLING)) {
        const std::string to = Addressee();
        const std::string score = FormatScore(value, side);
        // Time is in hundredths of a second: 50000 nodes in 250 give 20000 per second. At zero
        // time the bare count avoids a division by zero.
        const std::string speed = FormatCount(time > 0 ? nodes * 100 / time : nodes);
        const std::string clock = FormatClockShort(time);
        switch (type) {
            // Here the value is a signed number of moves, not a score: -3 prints "mated in 3
            // moves".
            case KIBITZ_MATE:
                if (value != 0)
                    Print("%s %s in %d moves.\n\n", to, value > 0 ? "mate" : "mated",
                          std::abs(value));
                break;
            case KIBITZ_RESULT:
                Print("%s ply=%d; eval=%s; nps=%s; time=%s; egtb=%d\n", to, depth, score, speed,
                      clock, egtb_hits);
                if (ServerHears(KIBITZ_PV)) Print("%s %s\n", to, text);
                break;
            case KIBITZ_PV:
            case KIBITZ_TEXT: Print("%s %s\n", to, text); break;
            case KIBITZ_ITERATION:
                Print("%s d%d-> %s/s %s %s %s %s\n", to, depth, speed, clock, score, text,
                      egtb_hits ? Format("egtb=%d", egtb_hits) : "");
                break;
            case KIBITZ_RESEARCH:
                Print("%s d%d+ %s/s %s %c(%s) %s <re-searching>\n", to, depth, speed, clock,
                      side == WHITE ? '>' : '<', score, text);
                break;
        }
    }
    if (post && type != KIBITZ_MATE) {
        constexpr std::size_t BOOK_HEADING = 10;  // "book moves"
        // The clamp matters because removing more characters than the view holds is undefined.
        if (Contains(text, "book")) text.remove_prefix(std::min(BOOK_HEADING, text.size()));
        Print("\t%2d  %5d %7d %6u %s\n", depth, ColourSign(side) * value, time, nodes, text);
    }
}
