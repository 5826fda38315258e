/*
 * Turns bytes from standard input and from a stack of command files into lines. ReadInputChunk
 * fetches bytes, Append and EndLine cut them into the source's queue, and TakeLine hands out the
 * front. The innermost file is drained and popped before the source below it goes on. Standard
 * input is read directly until StandardInputHasBytes finds that it cannot be polled; a LineReader
 * then supplies it for good.
 */
#include "common/input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <memory>

#include "common/line_reader.h"
#include "common/output.h"
#include "platform/console.h"
#include "platform/files.h"

namespace {

struct Source {
    std::string path;
    File file;                      // none for standard input
    std::deque<std::string> lines;  // complete, and not yet taken
    std::string pending_input;      // the beginning of the next one
    bool ended = false;
};

Source standard_input;
std::deque<Source> command_files;
bool input_failed = false;

// Standard input, once it has turned out to be a stream that cannot be asked whether a line waits.
// From then on every byte of it comes through this reader.
std::unique_ptr<LineReader> standard_input_reader;

Source& CurrentSource() {
    return command_files.empty() ? standard_input : command_files.back();
}

// The buffer is emptied in both cases, so the line after a rejected one starts afresh.
void EndLine(Source& source) {
    if (source.pending_input.size() > MAX_LINE_LENGTH) {
        PrintMasked(SHOW_ALWAYS, "ERROR.  input line longer than %d characters ignored.\n",
                    MAX_LINE_LENGTH);
    } else {
        source.lines.push_back(source.pending_input);
    }
    source.pending_input.clear();
}

void Append(Source& source, char c) {
    if (c == '\n') {
        // The buffer may grow to 4096 characters, one above the limit. That extra one is how
        // EndLine knows an overlong line; what follows up to the line feed is dropped.
        EndLine(source);
    } else if (source.pending_input.size() <= MAX_LINE_LENGTH) {
        source.pending_input += c == '\r' || c == '\0' ? ' ' : c;
    }
}

// An unreadable source ends all input, and with it the program.
void GiveUpOnInput() {
    PrintMasked(SHOW_ALWAYS, "ERROR!  input I/O stream is unreadable, exiting.\n");
    input_failed = true;
    // This destroys the Source that a caller may hold by reference, so callers return at once and
    // look at the stack again.
    command_files.clear();
    standard_input.lines.clear();
    standard_input.ended = true;
}

void EndSource(Source& source) {
    source.ended = true;
    // A last line without a line feed still counts.
    if (!source.pending_input.empty()) EndLine(source);
}

// A line from the reader completes what the reads before it began may have left unfinished.
void TakeReadersLine(Source& source) {
    if (const auto line = standard_input_reader->Take()) {
        for (const char c : *line) Append(source, c);
        Append(source, '\n');
    } else if (standard_input_reader->Failed()) {
        GiveUpOnInput();
    } else {
        EndSource(source);
    }
}

void ReadInputChunk(Source& source) {
    if (!source.file && standard_input_reader) return TakeReadersLine(source);
    // One read may bring several lines, or just a part of one, which then waits in
    // `pending_input`.
    std::array<char, MAX_LINE_LENGTH + 1> chunk;
    const auto count = ReadUnbuffered(source.file ? source.file.get() : stdin, chunk);
    if (!count) return GiveUpOnInput();
    for (const char c : std::span(chunk).first(*count)) Append(source, c);
    if (*count == 0) EndSource(source);
}

std::optional<std::string> TakeLine(Source& source) {
    if (source.lines.empty()) return std::nullopt;
    std::string line = std::move(source.lines.front());
    source.lines.pop_front();
    return line;
}

bool StandardInputHasBytes() {
    if (!xboard_mode && StandardInputIsTerminal()) return KeyboardHit();
    if (!standard_input_reader) {
        // An empty answer means that the stream cannot be polled, and the switch to the reader
        // follows.
        if (const auto ready = StandardInputReady()) return *ready;
        standard_input_reader = std::make_unique<LineReader>(
            [](std::span<char> bytes) { return ReadUnbuffered(stdin, bytes); }, MAX_LINE_LENGTH);
    }
    return standard_input_reader->Ready();
}

}  // namespace

// With three files open and depth 2, the third is read to its end, then the second. Once one file
// is left the loop stops, and that file's lines stay untouched.
std::optional<std::string> ReadCommandFileLine(std::size_t depth) {
    while (!command_files.empty() && command_files.size() >= depth) {
        Source& source = command_files.back();
        if (auto line = TakeLine(source)) return line;
        // Tested after TakeLine, because a source that has ended may still hold lines.
        if (source.ended) {
            command_files.pop_back();
        } else {
            ReadInputChunk(source);
        }
    }
    return std::nullopt;
}

std::optional<std::string> ReadLine() {
    if (auto line = ReadCommandFileLine(1)) return line;
    while (standard_input.lines.empty() && !standard_input.ended) ReadInputChunk(standard_input);
    return TakeLine(standard_input);
}

std::optional<std::string> ReadLineIfReady() {
    if (auto line = ReadCommandFileLine(1)) return line;
    // At most one read is made. If it completes no line, the result is empty and the part is kept
    // for the next call.
    if (standard_input.lines.empty() && !standard_input.ended && StandardInputHasBytes()) {
        ReadInputChunk(standard_input);
    }
    return TakeLine(standard_input);
}

void UnreadLine(const std::string& line) {
    // A file stays on the stack after its last line is taken, until the next read. The line thus
    // returns to its own source, unless a file was opened or left in between.
    CurrentSource().lines.push_front(line);
}

// The reader's lines have arrived as well: without it they would have been read into the source.
void ClearPendingInput() {
    standard_input.lines.clear();
    standard_input.pending_input.clear();
    if (standard_input_reader) standard_input_reader->Clear();
}

bool InputIsPolled() {
    return !batch_mode && command_files.empty() && (xboard_mode || StandardInputIsTerminal());
}

bool InputPending(Polling polling) {
    if (polling == Polling::Always && !command_files.empty()) return true;
    // The end of input counts as pending, so a caller that waits for input wakes up. The stream
    // itself is asked last, when the queue and the flag have not settled it.
    return (polling == Polling::Always || InputIsPolled()) &&
           (!standard_input.lines.empty() || standard_input.ended || StandardInputHasBytes());
}

bool InputEnded() {
    return command_files.empty() && standard_input.ended && standard_input.lines.empty();
}

bool InputFailed() {
    return input_failed;
}

CommandFileStatus OpenCommandFile(const std::string& path) {
    const auto is_same = [&](const Source& open) { return SameFile(open.path, path); };
    // Looks through the whole stack, so a file that opens itself by way of another is refused too.
    if (std::ranges::any_of(command_files, is_same)) return CommandFileStatus::AlreadyOpen;
    File file = OpenFile(path, FileMode::Read);
    if (!file) return CommandFileStatus::Missing;
    command_files.push_back({path, std::move(file), {}, {}});
    return CommandFileStatus::Opened;
}

void LeaveCommandFile() {
    if (!command_files.empty()) command_files.pop_back();
}

std::size_t CommandFileDepth() {
    return command_files.size();
}
