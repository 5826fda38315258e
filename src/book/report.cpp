/*
 * Turns the candidates for a book move into text: tables of statistics, a titled list, the line
 * for the move chosen, and a message that is returned instead of printed. The total of plays is
 * summed once, from the candidates given at construction, and percentages refer to it even when a
 * later call passes a shorter list. SAN is worked out on root_block, which must therefore hold the
 * position that the moves belong to.
 */
#include "book/report.h"

#include "board/legality.h"
#include "board/notation.h"
#include "book/settings.h"
#include "common/formatters.h"
#include "common/output.h"

namespace {

template <typename Describe>
std::string CommaSeparated(const BookCandidates& moves, Describe describe) {
    std::string text;
    for (const BookCandidate& move : moves) text += (text.empty() ? "" : ", ") + describe(move);
    return text;
}

}  // namespace

BookReport::BookReport(const BookCandidates& all, Colour side) : side_(side) {
    for (const BookCandidate& move : all) total_played_ += move.played;
}

std::string BookReport::San(const BookCandidate& move) const {
    return MoveToSan(root_block, move.move, ROOT_PLY, side_);
}

// Rounded down, so shares need not add up to 100: three moves played once each show 33 apiece. The
// lower bound of 1 avoids a division by zero when no candidate was ever played.
std::int64_t BookReport::Percent(const BookCandidate& move) const {
    return std::int64_t{100} * move.played / std::max<std::int64_t>(total_played_, 1);
}

void BookReport::PrintRow(const BookCandidate& move, std::string_view learned,
                          bool is_favoured) const {
    // A move that the reject mask catches shows N even when favoured; is_favoured replaces only
    // the second test.
    const bool playable =
        !move.has(book_reject_mask) && (is_favoured || move.has(book_accept_mask | WonBy(side_)));
    PrintMasked(SHOW_GENERAL, "%6s%-2s   %6d  %3d%s%s %9.1f %3d  %c\n", San(move),
                AnnotationMark(move.flags), move.played, Percent(move),
                FormatScoreWide(move.static_score, side_), learned, move.sort_value,
                move.select_percent, playable ? 'Y' : 'N');
}

void BookReport::PrintScreening(const BookCandidates& moves) const {
    PrintMasked(SHOW_GENERAL,
                "  after screening, the following moves can be played\n"
                "  move     played    %%  score    learn    sortv   P%%  P\n");
    for (const BookCandidate& move : moves) {
        PrintRow(move, Format("%9.2f", move.learn / 100.0), move.has(GOOD_MARKS));
    }
}

void BookReport::PrintShares(const BookCandidates& moves) const {
    PrintMasked(SHOW_GENERAL, "  move     played    %%  score     sortv  P%%  P\n");
    // The empty text leaves out the learn column, which this heading lacks too.
    for (const BookCandidate& move : moves) PrintRow(move, "", false);
}

void BookReport::PrintList(std::string_view title, const BookCandidates& moves) const {
    PrintMasked(SHOW_GENERAL, "               %s {%s}\n", title,
                CommaSeparated(moves, [&](const BookCandidate& move) { return San(move); }));
}

void BookReport::PrintChoice(const BookCandidate& choice, Move reply) const {
    std::string line = San(choice).append(AnnotationMark(choice.flags & book_accept_mask));
    if (reply) {
        // SAN depends on the position, so the reply can be written only after the choice has been
        // made on the board. Taking it back leaves root_block as it was.
        MakeMove(root_block, ROOT_PLY, choice.move, side_);
        line += " " + MoveToSan(root_block, reply, ROOT_PLY + 1, Opponent(side_));
        UnmakeMove(root_block, ROOT_PLY, choice.move, side_);
    }
    PrintMasked(SHOW_GENERAL, "               book   0.0s    %3d%%    %s\n", Percent(choice), line);
}

std::string BookReport::KibitzText(const BookCandidates& moves) const {
    const auto with_percent = [&](const BookCandidate& move) {
        return Format("%s %d%%", San(move), Percent(move));
    };
    return Format("book moves (%s)\n", CommaSeparated(moves, with_percent));
}
