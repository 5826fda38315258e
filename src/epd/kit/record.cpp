/*
 * Finds, reads and changes the operations of a record, which lie in a plain vector searched from
 * the front by exact opcode. The readers build on one another, from operation to first operand to
 * integer. The setters all end in EPDSetOperation, which deletes and then appends, so the
 * canonical order holds again only after EPDSortOperations.
 */
#include "epd/kit/record.h"

#include <algorithm>

#include "epd/kit/text.h"

namespace {

// Far beyond any game, and far from overflowing as play goes on.
constexpr std::int64_t COUNTER_LIMIT = 32767;

// Serves const and mutable vectors alike, which is why the parameter is auto.
auto Find(auto& operations, std::string_view opcode) {
    return std::find_if(operations.begin(), operations.end(),
                        [&](const EPDOperation& operation) { return operation.opcode == opcode; });
}

int ReadCounter(const EPDRecord& record, std::string_view opcode, std::int64_t lowest) {
    // A counter that is missing or cannot be read takes the lowest value. Others are clamped: fmvn
    // 0 becomes 1, and hmvc 99999 becomes 32767.
    return std::clamp(EPDIntegerOperand(record, opcode).value_or(lowest), lowest, COUNTER_LIMIT);
}

}  // namespace

const EPDOperation* EPDFindOperation(const EPDRecord& record, std::string_view opcode) {
    const auto found = Find(record.operations, opcode);
    // The pointer leads into the vector, so adding or deleting operations can invalidate it.
    return found == record.operations.end() ? nullptr : &*found;
}

EPDOperation* EPDFindOperation(EPDRecord& record, std::string_view opcode) {
    const auto found = Find(record.operations, opcode);
    return found == record.operations.end() ? nullptr : &*found;
}

// Null both when the operation is missing and when it has no operands. The text is returned as a
// copy.
std::optional<std::string> EPDFirstOperand(const EPDRecord& record, std::string_view opcode) {
    const EPDOperation* operation = EPDFindOperation(record, opcode);
    if (!operation || operation->operands.empty()) return std::nullopt;
    return operation->operands.front().text;
}

std::optional<std::int64_t> EPDIntegerOperand(const EPDRecord& record, std::string_view opcode) {
    const auto text = EPDFirstOperand(record, opcode);
    if (!text) return std::nullopt;
    return EPDReadInteger(*text);
}

bool EPDHasOperand(const EPDOperation& operation, std::string_view text) {
    return std::any_of(operation.operands.begin(), operation.operands.end(),
                       [&](const EPDOperand& operand) { return operand.text == text; });
}

// Does nothing when the opcode is absent, and removes one operation at most.
void EPDDeleteOperation(EPDRecord& record, std::string_view opcode) {
    const auto found = Find(record.operations, opcode);
    if (found != record.operations.end()) record.operations.erase(found);
}

void EPDSetOperation(EPDRecord& record, EPDOperation operation) {
    EPDDeleteOperation(record, operation.opcode);
    record.operations.push_back(std::move(operation));
}

void EPDSetOperationString(EPDRecord& record, std::string_view opcode, std::string_view text) {
    EPDSetOperation(record, {std::string(opcode), {EPDOperand{std::string(text)}}});
}

void EPDSetOperationInt(EPDRecord& record, std::string_view opcode, std::int64_t value) {
    EPDSetOperationString(record, opcode, std::to_string(value));
}

void EPDSortOperations(EPDRecord& record) {
    // A stable sort keeps operations with the same opcode in their order, so the first one, which
    // the lookups mean, remains the first.
    std::ranges::stable_sort(record.operations, {}, &EPDOperation::opcode);
    for (EPDOperation& operation : record.operations) {
        // The operands of other opcodes, such as the moves of pv, may be a sequence and keep their
        // order.
        if (operation.opcode == "am" || operation.opcode == "bm") {
            std::ranges::stable_sort(operation.operands, {}, &EPDOperand::text);
        }
    }
}

// EPDDecode leaves the counters of the position at their defaults, so code that needs them must
// come through here.
EPDPosition EPDRealize(const EPDRecord& record) {
    EPDPosition position = record.position;
    position.halfmove_clock = ReadCounter(record, "hmvc", 0);
    position.fullmove_number = ReadCounter(record, "fmvn", 1);
    return position;
}
