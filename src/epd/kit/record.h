// One line of an EPD file: a position, and operations that say something about it. Any opcode is
// carried along, known or not. Where one occurs twice, these functions mean the first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "epd/kit/position.h"

struct EPDOperand {
    std::string text;
    bool quoted = false;
};

struct EPDOperation {
    std::string opcode;
    std::vector<EPDOperand> operands{};
};

struct EPDRecord {
    EPDPosition position;  // its two counters are no part of the record: see EPDRealize
    std::vector<EPDOperation> operations{};
};

// Null when the record has no such operation.
const EPDOperation* EPDFindOperation(const EPDRecord& record, std::string_view opcode);
EPDOperation* EPDFindOperation(EPDRecord& record, std::string_view opcode);

std::optional<std::string> EPDFirstOperand(const EPDRecord& record, std::string_view opcode);
std::optional<std::int64_t> EPDIntegerOperand(const EPDRecord& record, std::string_view opcode);
bool EPDHasOperand(const EPDOperation& operation, std::string_view text);

void EPDDeleteOperation(EPDRecord& record, std::string_view opcode);

// These replace the operation that has the same opcode.
void EPDSetOperation(EPDRecord& record, EPDOperation operation);
void EPDSetOperationString(EPDRecord& record, std::string_view opcode, std::string_view text);
void EPDSetOperationInt(EPDRecord& record, std::string_view opcode, std::int64_t value);

// The canonical order: by opcode, and the moves of "am" and "bm", which are sets, by their text.
void EPDSortOperations(EPDRecord& record);

// The record's position, with the counters that its "hmvc" and "fmvn" operations give.
EPDPosition EPDRealize(const EPDRecord& record);
