/*
 * Runs the toolkit's commands that work on files of EPD records, one record to a line. Commands
 * that produce a file pass through CopyRecords, which decodes a line, hands the record to the
 * command's own work function and writes the encoded result. Commands that just report pass
 * through ForEachRecord, and the one that loads a record reads lines itself. Totals and counters
 * live in the command's function and are captured by reference, so they last for one run. Analysis
 * and loading also replace the engine's game position, and analysis reads its results from the
 * engine's globals after the search.
 */
#include <climits>
#include <functional>

#include "common/format.h"
#include "common/game.h"
#include "common/output.h"
#include "driver/commands/epd_glue.h"
#include "epd/kit/legality.h"
#include "epd/kit/line.h"
#include "epd/kit/repair.h"
#include "epd/kit/san.h"
#include "epd/kit/text.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "search/root_moves.h"

namespace {

// The least "ce" that stands for a forced mate.
constexpr std::int64_t CE_FORCED_MATE = 30720;

// Only some commands say which file they could not open.
enum class Messages { Quiet, Spoken };

// Returns the file even when it is null, so callers must test it. The message is an extra for
// Spoken commands and does not change the result.
File OpenOrSay(const std::string& path, FileMode mode, Messages messages) {
    File file = OpenFile(path, mode);
    if (!file && messages == Messages::Spoken) {
        const std::string_view purpose = mode == FileMode::Read ? "reading" : "writing";
        EPDPrint(Format("Can't open %s for %s\n", path, purpose));
    }
    return file;
}

// Works on a record before it is written. False ends the run with failure, without writing it.
using RecordWork = std::function<bool(EPDRecord& record)>;

// One record a line, from the input file to the output file. What was written before a failure
// stays. The output is written after every record, for the commands that take long over each.
bool CopyRecords(const std::string& input, const std::string& output, Messages messages,
                 const RecordWork& work) {
    const File in = OpenOrSay(input, FileMode::Read, messages);
    if (!in) return false;
    // This test stands before the output is opened, because opening the input's own file for
    // writing would destroy the records still to be read.
    if (SameFile(input, output)) {
        EPDPrint(Format("%s is the input file\n", output));
        return false;
    }
    File out = OpenOrSay(output, FileMode::Write, messages);
    if (!out) return false;
    bool good = true;
    while (good) {
        const auto line = ReadTextLine(in.get(), EPD_LONGEST_READ);
        // A missing line means either the end of the file or a read error, and ferror tells them
        // apart: the end leaves the run good, an error makes it fail.
        if (!line) {
            good = !std::ferror(in.get());
            break;
        }
        auto record = EPDDecode(*line);
        // The order of the chain matters. A line that did not decode must stop it before *record
        // is used, and work must succeed before the record is encoded, so a refused record leaves
        // no line in the output.
        good = record && work(*record) && WriteText(out.get(), EPDEncode(*record) + '\n') &&
               std::fflush(out.get()) == 0;
    }
    // The output is closed after a failed run too, and a failure to close counts against a run
    // that was good until then, since buffered text may be lost at that point.
    const bool written = CloseFile(out);
    if (!written) EPDPrint(Format("Can't write %s\n", output));
    return good && written;
}

// Changes nothing: for normalizing, the trip through EPDDecode and EPDEncode is the whole work.
bool Keep(EPDRecord&) {
    return true;
}

// Searching and counting need a position that can be played from.
std::optional<EPDPosition> LegalPosition(const EPDRecord& record) {
    const EPDPosition position = EPDRealize(record);
    if (!EPDIsLegal(position)) return std::nullopt;
    return position;
}

// EPDPrint goes to standard output alone, so text that the log should hold as well has to be sent
// twice.
void PrintAndLog(const std::string& text) {
    EPDPrint(text);
    LogText(text);
}

// The engine's line as SAN moves, played out in the kit.
EPDOperation LineOfSan(EPDPosition position, const PrincipalVariation& line) {
    // The position is a copy that moves forward with the line, because a move can be converted and
    // named only in the position where it is played. A line with pathl below ROOT_PLY gives a pv
    // without operands.
    EPDOperation pv{"pv"};
    for (int ply = ROOT_PLY; ply <= line.pathl; ++ply) {
        // The converted move lacks the flags that the kit's generator works out, so the matching
        // generated move is looked up and used for the SAN text and for the update.
        const EPDMove move = EPDGlueMoveFromEngine(position, line.path[ply]);
        const EPDMoveList legal_moves = EPDGenerateLegal(position);
        const EPDMove* found = EPDFindMove(legal_moves, move);
        // The kit ends the program at a move that it does not know.
        const EPDMove& known = found ? *found : move;
        pv.operands.push_back({EPDSANEncode(known)});
        position = EPDExecuteUpdate(position, known);
    }
    return pv;
}

// Searches the record's position and stores the findings in the record. An illegal position
// returns false before the count goes up, which ends the run in CopyRecords.
bool Analyze(EPDRecord& record, std::int64_t& count) {
    const auto position = LegalPosition(record);
    if (!position) return false;
    std::string progress = Format("PFGA: EPD record: %d", ++count);
    if (const auto id = EPDFirstOperand(record, "id")) progress += "   ID: " + *id;
    PrintAndLog(progress + '\n');

    EPDGlueToEngine(*position);
    // Cleared so that a search that finishes no iteration does not report the depth of the search
    // before it.
    iteration_depth = 0;
    ponder = false;
    const std::time_t start = TimeNow();
    const Score score = EPDGlueSearch();
    // Depth, nodes and seconds are stored as at least 1. A search that begins and ends within the
    // same clock second has a difference of 0 and is written as acs 1.
    const auto at_least_1 = [](std::int64_t value) { return value == 0 ? 1 : value; };
    EPDSetOperationInt(record, "acd", at_least_1(iteration_depth));
    EPDSetOperationInt(record, "acn",
                       at_least_1(static_cast<std::int64_t>(root_block.nodes_searched)));
    EPDSetOperationInt(record, "acs", at_least_1(TimeNow() - start));
    EPDSetOperationInt(record, "ce", EPDGlueScoreToCE(score));
    // Older results go first: the pushed pv would otherwise stand beside the old one, and a pm
    // left from earlier analysis could disagree with the new line.
    EPDDeleteOperation(record, "pm");
    EPDDeleteOperation(record, "pv");
    record.operations.push_back(LineOfSan(*position, root_block.pv[0]));
    return true;
}

// Counts the positions' lines to the given depth and adds the count to the caller's total. Here
// acs may be 0, unlike in Analyze, and PrintClassSums therefore tests the seconds before it
// divides.
bool Enumerate(EPDRecord& record, int depth, std::int64_t& total) {
    const auto position = LegalPosition(record);
    if (!position) return false;
    const std::time_t start = TimeNow();
    const std::int64_t count = EPDEnumerateDepth(*position, depth);
    total += count;
    EPDSetOperationInt(record, "acd", depth);
    EPDSetOperationInt(record, "acn", count);
    EPDSetOperationInt(record, "acs", TimeNow() - start);
    EPDSortOperations(record);
    return true;
}

// An opcode that the source lacks is passed over without an error, so the target just ends up with
// fewer operations.
void CopyOperation(const EPDRecord& from, EPDRecord& to, std::string_view opcode) {
    if (const EPDOperation* operation = EPDFindOperation(from, opcode)) {
        to.operations.push_back(*operation);
    }
}

// Each scan reads the file's lines as records; a line that is none fails it.
bool ForEachRecord(const std::string& path, Messages messages,
                   const std::function<void(const EPDRecord& record)>& work) {
    const File file = OpenOrSay(path, FileMode::Read, messages);
    if (!file) return false;
    while (const auto line = ReadTextLine(file.get(), EPD_LONGEST_READ)) {
        const auto record = EPDDecode(*line);
        // Records before the bad line have been worked on already. A caller that must not show
        // partial results has to hold them back until this function returns true, as EPDGlueScore
        // does.
        if (!record) return false;
        work(*record);
    }
    return !std::ferror(file.get());
}

// The opcodes whose sums the score report gives, in its order.
constexpr std::array<std::string_view, 3> SUMMED = {"acd", "acn", "acs"};
// The values index counts, sums and CLASS_NAMES, so their order must match the names. CLASSES
// comes last and serves as the size of those arrays.
enum Class { ALL, SOLVED, UNSOLVED, CLASSES };
constexpr std::array<std::string_view, CLASSES> CLASS_NAMES = {"total", "solve", "unsol"};

struct ScoreStats {
    std::array<bool, SUMMED.size()> present{true, true, true};  // in every record counted
    std::array<std::int64_t, CLASSES> counts{};
    std::array<std::array<std::int64_t, SUMMED.size()>, CLASSES> sums{};
};

// The move that the analysis found, from the most telling operation that the record has.
std::optional<std::string> ResultMove(const EPDRecord& record) {
    // The first opcode with an operand wins: a record with pv Nf3 and sm e4 gives Nf3.
    for (const std::string_view opcode : {"pv", "pm", "sv", "sm"}) {
        if (auto move = EPDFirstOperand(record, opcode)) return move;
    }
    return std::nullopt;
}

// Adds a record to the totals if it has am or bm and also a found move; others are left out of the
// counts altogether.
void ScoreRecord(const EPDRecord& record, ScoreStats& stats) {
    const EPDOperation* avoid = EPDFindOperation(record, "am");
    const EPDOperation* best = EPDFindOperation(record, "bm");
    const auto move = ResultMove(record);
    if ((!avoid && !best) || !move) return;
    // Solved means that the move is absent from am and present in bm, where an operation that is
    // missing makes no demand. With bm Nf3 Qd2 and am e4, a found Nf3 is solved, while e4 or h3 is
    // unsolved.
    const bool solved =
        (!avoid || !EPDHasOperand(*avoid, *move)) && (!best || EPDHasOperand(*best, *move));
    const Class kind = solved ? SOLVED : UNSOLVED;
    for (std::size_t i = 0; i < SUMMED.size(); ++i) {
        const auto value = EPDIntegerOperand(record, SUMMED[i]);
        // One counted record without the value drops that sum for good, since a mean over part of
        // the records would mislead. The test below also guards *value, which is reached only when
        // the value exists.
        if (!value) stats.present[i] = false;
        if (!stats.present[i]) continue;
        stats.sums[ALL][i] += *value;
        stats.sums[kind][i] += *value;
    }
    ++stats.counts[ALL];
    ++stats.counts[kind];
}

// Divides by the count of the class, so callers must not pass an empty class.
void PrintClassSums(const ScoreStats& stats, Class kind) {
    const std::int64_t count = stats.counts[kind];
    const auto& sums = stats.sums[kind];
    const std::string_view name = CLASS_NAMES[kind];
    for (std::size_t i = 0; i < SUMMED.size(); ++i) {
        if (!stats.present[i]) continue;
        EPDPrint(Format("%s %s: %d   mean %s %s: %.2f\n", name, SUMMED[i], sums[i], name, SUMMED[i],
                        static_cast<double>(sums[i]) / static_cast<double>(count)));
    }
    // Index 1 is acn and index 2 is acs, as SUMMED orders them. Sums of 6000 nodes and 4 seconds
    // print 1500.00 Hz.
    if (stats.present[1] && stats.present[2] && sums[2] != 0) {
        EPDPrint(Format("%s mean node frequency: %.2f Hz\n", name,
                        static_cast<double>(sums[1]) / static_cast<double>(sums[2])));
    }
}

void PrintScoreReport(const ScoreStats& stats) {
    const std::int64_t all = stats.counts[ALL];
    EPDPrint(Format("total: %d\n", all));
    // With nothing counted, the percentages and means below would divide by zero.
    if (all == 0) return;
    PrintClassSums(stats, ALL);
    for (const Class kind : {SOLVED, UNSOLVED}) {
        const std::int64_t count = stats.counts[kind];
        // Of 4 counted records with 3 solved, this prints 75.00 for solve and 25.00 for unsol.
        EPDPrint(Format("%s: %d   %s percent: %.2f\n", CLASS_NAMES[kind], count, CLASS_NAMES[kind],
                        100.0 * static_cast<double>(count) / static_cast<double>(all)));
        if (count != 0) PrintClassSums(stats, kind);
    }
}

// A parameter below the least number that makes sense is refused.
std::optional<std::int64_t> NumberAtLeast(const std::string& word, std::int64_t least,
                                          std::string_view what) {
    const std::int64_t number = EPDReadInteger(word);
    if (number >= least) return number;
    EPDPrint(Format("The %s must be at least %d.\n", what, least));
    return std::nullopt;
}

}  // namespace

bool EPDGlueNormalize(const EPDWords& words) {
    return CopyRecords(words[1], words[2], Messages::Quiet, Keep);
}

bool EPDGlueRepair(const EPDWords& words) {
    return CopyRecords(words[1], words[2], Messages::Quiet, EPDRepairRecord);
}

bool EPDGluePurge(const EPDWords& words) {
    // The opcode is the first parameter here, so the two file names move to words 2 and 3.
    const std::string& opcode = words[1];
    return CopyRecords(words[2], words[3], Messages::Quiet, [&](EPDRecord& record) {
        EPDDeleteOperation(record, opcode);
        return true;
    });
}

bool EPDGlueAnalyze(const EPDWords& words) {
    std::int64_t count = 0;
    return CopyRecords(words[1], words[2], Messages::Spoken,
                       [&](EPDRecord& record) { return Analyze(record, count); });
}

bool EPDGlueLocateCooks(const EPDWords& words) {
    std::int64_t number = 0;
    return ForEachRecord(words[1], Messages::Spoken, [&](const EPDRecord& record) {
        // Counted before the tests, so that the number printed is the record's place in the file
        // and not its place among the mates.
        ++number;
        const auto score = EPDIntegerOperand(record, "ce");
        const auto move = EPDFirstOperand(record, "pv");
        const EPDOperation* best = EPDFindOperation(record, "bm");
        // The null tests must come before the dereferences. Negative scores fall below the limit
        // too, so a mate suffered is not looked at. With ce 32000, pv Qh7 and bm Rd8, the record
        // is reported as a cook with Qh7.
        if (!score || *score < CE_FORCED_MATE || !move || !best || EPDHasOperand(*best, *move))
            return;
        std::string cook = Format("PFLC: record %d:   cook: %s", number, *move);
        if (const auto id = EPDFirstOperand(record, "id")) cook += "   ID: " + *id;
        EPDPrintLine(cook);
    });
}

bool EPDGlueScore(const EPDWords& words) {
    ScoreStats stats;
    if (!ForEachRecord(words[1], Messages::Quiet,
                       [&](const EPDRecord& record) { ScoreRecord(record, stats); })) {
        return false;
    }
    PrintScoreReport(stats);
    return true;
}

bool EPDGlueEnumerate(const EPDWords& words) {
    const auto depth = NumberAtLeast(words[1], 0, "depth");
    if (!depth) return false;
    std::int64_t total = 0;
    // Cut to the range of int before the cast, so that a depth of 3000000000 becomes INT_MAX and
    // cannot turn negative.
    const int plies = static_cast<int>(std::min<std::int64_t>(*depth, INT_MAX));
    if (!CopyRecords(words[2], words[3], Messages::Quiet,
                     [&](EPDRecord& record) { return Enumerate(record, plies, total); })) {
        return false;
    }
    EPDPrint(Format("Enumeration to depth %d totals %d\n", *depth, total));
    return true;
}

bool EPDGlueBookFix(const EPDWords& words) {
    return CopyRecords(words[1], words[2], Messages::Spoken, [](EPDRecord& record) {
        // Starts from the position alone and takes over the two wanted operations, ce before pv,
        // so whatever else the record held is dropped.
        EPDRecord fixed{record.position};
        CopyOperation(record, fixed, "ce");
        CopyOperation(record, fixed, "pv");
        record = std::move(fixed);
        return true;
    });
}

bool EPDGlueLoadRecord(const EPDWords& words) {
    const auto number = NumberAtLeast(words[2], 1, "line number");
    if (!number) return false;
    const File file = OpenFile(words[1], FileMode::Read);
    if (!file) return false;
    std::optional<std::string> line;
    // Lines before the wanted one are read but not decoded, so bad records among them do no harm.
    // For number 3 the loop reads three lines and keeps the third. NumberAtLeast has made sure of
    // at least one pass, so line is set when *line is used.
    for (std::int64_t i = 0; i < *number; ++i) {
        line = ReadTextLine(file.get(), EPD_LONGEST_READ);
        if (!line) return false;
    }
    const auto record = EPDDecode(*line);
    if (!record) return false;
    const auto position = LegalPosition(*record);
    if (!position) {
        EPDPrintLine("The record's position is illegal.");
        return false;
    }
    // Reached after every test has passed, so a failed load leaves the engine's position as it
    // was.
    EPDGlueToEngine(*position);
    return true;
}
