/*
 * Rewrites the move operands of a record in place. Each opcode in RULES has a function that treats
 * its operands as alternatives, as a single move or as a line of play. All of them pass through
 * RepairOperand, which reads a text against the legal moves of a position and writes it back in
 * the default style.
 */
#include "epd/kit/repair.h"

#include "epd/kit/legality.h"
#include "epd/kit/san.h"

namespace {

// The move is returned as well, so that EPDRepairVariation can play it.
std::optional<EPDMove> RepairOperand(const EPDMoveList& legal_moves, EPDOperand& operand) {
    const auto move = EPDSANDecode(legal_moves, operand.text);
    if (move) operand.text = EPDSANEncode(*move);
    return move;
}

void EPDRepairMoves(const EPDPosition& position, EPDOperation& operation) {
    // The moves are alternatives in the same position, so one list serves them all.
    const EPDMoveList legal_moves = EPDGenerateLegal(position);
    for (EPDOperand& operand : operation.operands) RepairOperand(legal_moves, operand);
}

void EPDRepairMove(const EPDPosition& position, EPDOperation& operation) {
    if (operation.operands.empty()) return;
    RepairOperand(EPDGenerateLegal(position), operation.operands.front());
}

void EPDRepairVariation(const EPDPosition& start, EPDOperation& operation) {
    EPDPosition position = start;
    for (EPDOperand& operand : operation.operands) {
        // Every move is read in the position that the ones before it lead to. After a text that
        // names no move that position is unknown, so the loop has to stop.
        const auto move = RepairOperand(EPDGenerateLegal(position), operand);
        if (!move) return;
        position = EPDExecute(position, *move);
    }
}

constexpr struct {
    std::string_view opcode;
    void (*repair)(const EPDPosition&, EPDOperation&);
} RULES[] = {
    {"am", EPDRepairMoves},      // moves to avoid
    {"bm", EPDRepairMoves},      // best moves
    {"pm", EPDRepairMove},       // predicted move
    {"pv", EPDRepairVariation},  // predicted variation
    {"sm", EPDRepairMove},       // supplied move
    {"sv", EPDRepairVariation},  // supplied variation
};

}  // namespace

bool EPDRepairRecord(EPDRecord& record) {
    const EPDPosition position = EPDRealize(record);
    // Tested before any rule runs, because the rules generate moves and the generator takes only
    // positions that pass.
    if (!EPDIsLegal(position)) return false;
    for (const auto& rule : RULES) {
        if (EPDOperation* operation = EPDFindOperation(record, rule.opcode)) {
            rule.repair(position, *operation);
        }
    }
    return true;
}
