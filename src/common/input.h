// The one way in for command lines. They come from the innermost open command file or, when there
// is none, from standard input. Each source has a buffer of its own, so no line is lost or joined
// to another when the source changes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// A longer line is reported and skipped.
constexpr std::size_t MAX_LINE_LENGTH = 4095;

inline bool batch_mode = false;  // input waits until a search has ended

// Waits for the next line. Nothing means that standard input has ended.
std::optional<std::string> ReadLine();

// The next line if it has arrived in full; never waits.
std::optional<std::string> ReadLineIfReady();

// Makes a line the next one to be read again.
void UnreadLine(const std::string& line);

// Forgets the lines of standard input that have arrived and were not yet taken.
void ClearPendingInput();

// Whether lines may interrupt a search. Those of a script may not: they were written in advance and
// are meant for the time after it.
bool InputIsPolled();

// Has a line or the end of the input arrived? As configured, only input that is polled counts; a
// search that nothing else can end polls always, and then also the lines of a script.
enum class Polling { AsConfigured, Always };
bool InputPending(Polling polling = Polling::AsConfigured);

bool InputEnded();   // standard input is at its end, and no line of any source is left
bool InputFailed();  // it ended with a read error

enum class CommandFileStatus { Opened, Missing, AlreadyOpen };

// The file's lines come next. A file that is being read already is refused: it would never end.
CommandFileStatus OpenCommandFile(const std::string& path);

// Drops what is left of the innermost command file, if one is open.
void LeaveCommandFile();

// The number of command files that are open.
std::size_t CommandFileDepth();

// The next line of the file that was opened at this depth, or of one that it opened in turn.
// Nothing means that it has ended or was left.
std::optional<std::string> ReadCommandFileLine(std::size_t depth);
