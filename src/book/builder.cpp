/*
 * Turns a PGN file into an opening book. Each game is replayed on a search block of the build's
 * own, and its moves become records for an external sort; the merge then passes them to the book
 * writer. Build carries the block, the sort and the counters through the parsing, and the summary
 * reads the counters. The steps run in a fixed order, and the first that fails ends the build, so
 * the new file takes the place of the old one after all the writing has succeeded.
 */
#include "book/builder.h"

#include <memory>
#include <utility>

#include "board/diagram.h"
#include "board/make_move.h"
#include "board/pgn.h"
#include "board/setup.h"
#include "book/learning.h"
#include "book/open_books.h"
#include "common/formatters.h"
#include "common/output.h"
#include "common/text.h"

namespace {

// Prints a dot now and then, or an "S" if a run was sorted since the last.
struct Progress {
    std::int64_t count = 0;
    std::size_t runs_shown = 0;

    void Step(std::size_t runs = 0) {
        constexpr int STEPS_A_MARK = 100'000;
        constexpr int STEPS_A_LINE = 60 * STEPS_A_MARK;
        if (++count % STEPS_A_MARK != 0) return;
        // The exchange stores the new run count and yields the old one, so an "S" appears once for
        // the runs added since the last mark. A caller that passes no count gets dots alone.
        PrintText(std::exchange(runs_shown, runs) < runs ? "S" : ".");
        // A line holds 60 marks, so the first one ends at 6,000,000 steps with "(6000k)".
        if (count % STEPS_A_LINE == 0) Print(" (%dk)\n", count / 1000);
    }
};

struct Build {
    const BookRecipe& recipe;
    std::unique_ptr<SearchBlock> block = std::make_unique<SearchBlock>();  // spares the game's own
    ExternalSort sort{};
    Progress parsed{};
    std::int64_t games = 0;
    std::int64_t errors = 0;
    std::int64_t too_deep = 0;
    int deepest_line = 0;
};

// A result that is missing or open, such as "*", counts as won by both sides. Screening doubts a
// move that its side has not won with, and an unknown result should not bring that about.
unsigned ResultFlags(std::string_view result) {
    if (Contains(result, "1-0")) return WHITE_WON;
    if (Contains(result, "0-1")) return BLACK_WON;
    return Contains(result, "1/2-1/2") ? DRAWN : WHITE_WON | BLACK_WON;
}

// Plays the move and hands it to the sort.
bool RecordMove(Build& build, Move move, Colour side, unsigned flags, int percent) {
    SearchBlock& block = *build.block;
    // The book key is made from the hashes on both sides of the move, so the first must be saved
    // before the board changes.
    const HashKey before = block.position.hash_key;
    MakeGameMove(block, move, side);

    SortRecord record{};
    record.set_key(BookKey(before, block.position.hash_key, side));
    record.status_flags = flags;
    record.percent =
        std::clamp(percent, 0, 100);  // a share of the games, whatever the comment said
    record.white_moved = side == WHITE;
    if (!build.sort.Add(record)) return false;
    build.parsed.Step(build.sort.run_count());
    return true;
}

// An error in the game ends only the game; false means that the build cannot go on.
bool ParseGame(Build& build, PgnReader& reader, const PgnGame& game) {
    const auto start = StartOfGame(game);
    if (!start) {
        ++build.errors;
        return true;
    }
    SearchBlock& block = *build.block;
    SetupPosition(block, *start);
    const unsigned result = ResultFlags(game.Tag("Result"));
    Colour side = start->side;
    int plies = 0;
    while (const auto token = reader.NextToken()) {
        const std::string_view text = token->text;
        const auto is_mark = [](char c) { return c == '?' || c == '!'; };
        // Splits "Nf3!?" into the move "Nf3" and the marks "!?", which become flags further down.
        // Without a mark the search ends at the end of the text, and the marks are empty.
        const std::string_view san =
            text.substr(0, std::ranges::find_if(text, is_mark) - text.begin());
        if (IsResultLike(san)) continue;
        // Reading goes on past the limit so that each move left out is counted: with a limit of
        // 60, a game of 80 plies adds 20. These moves are not tested for legality.
        if (plies >= build.recipe.max_plies) {
            ++build.too_deep;
            continue;
        }
        const Move move = PgnTokenToMove(block, san, side);
        if (!move) {
            ++build.errors;
            // Moves are numbered from the start of the game's own position. If Black begins, ply 0
            // gives (0 + 1) / 2 + 1 = 1 and ply 1 gives 2, as White's reply opens the next move.
            PrintMasked(SHOW_ALWAYS, "ERROR!  move %d: %s is illegal (line %d)\n",
                        (plies + (start->side == BLACK)) / 2 + 1, san, token->line);
            PrintText(BoardDiagram(block.position));
            // Later moves would be read against the wrong board. Those recorded before the error
            // stay in the sort.
            break;
        }
        const unsigned flags = result | AnnotationFlags(text.substr(san.size()));
        if (!RecordMove(build, move, side, flags, token->play_percent)) return false;
        side = Opponent(side);
        build.deepest_line = std::max(build.deepest_line, ++plies);
    }
    return true;
}

bool ParseGames(Build& build, PgnReader& reader) {
    while (const auto game = reader.NextGame()) {
        if (!game->tagged) continue;  // whatever stands before the first game
        // A game whose first token is "end" closes the input early. This counts as success, and
        // the game itself is not counted.
        if (reader.Peek().kind == PgnItem::Token && reader.Peek().text == "end") return true;
        ++build.games;
        if (!ParseGame(build, reader, *game)) return false;
    }
    PrintMasked(SHOW_ALWAYS, "end-of-file reached\n");
    return true;
}

bool SortMoves(Build& build, std::FILE* pgn) {
    if (!build.sort.Start(build.recipe.run_length)) return false;
    Print("parsing pgn move file (100k moves/dot)\n");
    PgnReader reader(FileSource(pgn));
    if (!ParseGames(build, reader) || !build.sort.EndInput()) return false;
    Print("S  <done>\n");

    // To a reader, a failed read can look like the end of the file, so the stream is asked before
    // the moves are accepted as complete.
    if (std::ferror(pgn)) {
        PrintMasked(SHOW_ALWAYS, "ERROR!  unable to read %s\n", build.recipe.pgn_path);
        return false;
    }
    if (build.parsed.count == 0) PrintMasked(SHOW_ALWAYS, "ERROR - empty input PGN file\n");
    // With no move recorded the build fails here, which keeps an empty book from replacing a good
    // one.
    return build.parsed.count > 0;
}

bool WriteMoves(ExternalSort& sort, BookWriter& writer) {
    Print("merging sorted files (%d) (100k/dot)\n", sort.run_count());
    Progress merged;
    const auto write = [&](const SortRecord& record) {
        merged.Step();
        return writer.Add(record);
    };
    return sort.Merge(write) && writer.Finish();
}

bool PutInUse(TemporaryFile& book, const std::string& name) {
    // Buffered data may reach the disk as late as the close, so a full disk must be noticed here,
    // before the old book is replaced.
    if (!CloseFile(book.file)) return ReportFullDisk();
    if (!ReplaceBook(book.path, name)) {
        PrintMasked(SHOW_ALWAYS, "ERROR!  unable to replace %s\n", name);
        return false;
    }
    book.path.clear();
    book_file = OpenBook(name, FileMode::Update);
    ForgetBookMoves();
    return true;
}

void PrintSummary(const Build& build, const BookWriter::Statistics& book, Centiseconds time) {
    const BookFilter& filter = build.recipe.filter;
    std::string text = Format("\n\nparsed %d moves (%d games).\n", build.parsed.count, build.games);
    text += Format("found %d errors during parsing.\n", build.errors);
    text += Format("discarded %d moves (maxply=%d).\n", build.too_deep, build.recipe.max_plies);
    text += Format("discarded %d moves (minplayed=%d).\n", book.too_rare, filter.min_played);
    // The filter holds a fraction, so 0.25 is shown as 25.0%.
    text += Format("discarded %d moves (win/lose=%.1f%%).\n", book.too_weak,
                   filter.min_win_ratio * 100);
    if (book.crowded_out) text += Format("discarded %d moves (cluster full).\n", book.crowded_out);
    text += Format("book contains %d unique positions.\n", book.written);
    text += Format("deepest book line was %d plies.\n", build.deepest_line);
    text += Format("longest cluster of moves was %d.\n", book.longest_cluster);
    text += Format("time used:  %s elapsed.\n", FormatClock(time));
    PrintMaskedText(SHOW_ALWAYS, text);
}

}  // namespace

bool BuildBook(const BookRecipe& recipe) {
    const File pgn = OpenFile(recipe.pgn_path, FileMode::Read);
    if (!pgn) {
        Print("file %s does not exist.\n", recipe.pgn_path);
        return false;
    }
    TemporaryFile book(recipe.name + ".tmp");
    // A recipe that names its own PGN file as the book is refused, as the finished book would
    // replace its source.
    if (!book.file || SameFile(recipe.name, recipe.pgn_path)) {
        PrintMasked(SHOW_ALWAYS, "ERROR!  unable to create %s\n", recipe.name);
        return false;
    }

    const Centiseconds start_time = ReadClockCentis();
    using Kind = BookWriter::Kind;
    const Kind kind = Contains(recipe.name, "book.bin") ? Kind::Main : Kind::Selection;
    BookWriter writer(book.file.get(), kind, recipe.filter);
    Build build{recipe};
    if (!SortMoves(build, pgn.get()) || !WriteMoves(build.sort, writer) ||
        !PutInUse(book, recipe.name)) {
        return false;
    }
    PrintSummary(build, writer.statistics(), ReadClockCentis() - start_time);
    return true;
}
