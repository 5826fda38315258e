// The text form of a record: placement, side to move, castling rights and en-passant square, then
// the operations, each an opcode with its operands and a closing semicolon.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "epd/kit/record.h"

// The most of a line that a reader of records takes at once; the rest of a longer line is read as
// a line of its own.
constexpr std::size_t EPD_LONGEST_READ = 4094;

// Judges only the form of the line, not the position or the meaning of the operations.
std::optional<EPDRecord> EPDDecode(std::string_view line);

// The canonical line, without a line end.
std::string EPDEncode(EPDRecord record);

// The four fields alone.
std::string EPDPositionText(const EPDPosition& position);
