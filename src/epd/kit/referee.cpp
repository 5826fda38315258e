/*
 * Holds the engine's end of a conversation over two files. EPDComm signs on, then reads a line at
 * a time, decodes it, hands its command to the handler and sends back a reply if the handler made
 * one. It keeps nothing from one line to the next, so the game itself is the handler's to look
 * after. The other functions read a command, build the reply record and take over game tags.
 */
#include "epd/kit/referee.h"

#include "epd/kit/line.h"
#include "epd/kit/san.h"
#include "epd/kit/text.h"
#include "platform/files.h"

namespace {

// In the order of EPDRefcom.
constexpr std::array<std::string_view, 7> REFCOM_NAMES = {
    "conclude", "disconnect", "execute", "fault", "inform", "respond", "reset"};

EPDRecord Request(const EPDPosition& position, std::string_view refreq) {
    EPDRecord record{position};
    EPDSetOperationString(record, "refreq", refreq);
    return record;
}

// The referee may be waiting for this very line.
bool Send(const File& pipe, const EPDRecord& record) {
    return WriteText(pipe.get(), EPDEncode(record) + '\n') && std::fflush(pipe.get()) == 0;
}

}  // namespace

std::optional<EPDRefcom> EPDRefcomOf(const EPDRecord& record) {
    const auto index = EPDIndexOf(REFCOM_NAMES, EPDFirstOperand(record, "refcom").value_or(""));
    if (!index) return std::nullopt;
    // The index is the value of the enum: execute stands at 2, as EPDRefcom::Execute does.
    return static_cast<EPDRefcom>(*index);
}

bool EPDComm(const std::string& base_name, const EPDRefereeHandler& handler) {
    // Opened both ways, a named pipe does not wait for its other end.
    const File output = OpenFile(base_name + ".pc0", FileMode::ReadAndAppend);
    if (!output) return false;
    const File input = OpenFile(base_name + ".pc1", FileMode::ReadAndAppend);
    if (!input || !Send(output, Request(EPDInitialPosition(), "sign_on"))) return false;

    while (const auto line = ReadTextLine(input.get(), EPD_LONGEST_READ)) {
        const auto record = EPDDecode(*line);
        // A line that cannot be decoded is treated like one without a command and ends the session
        // with failure.
        const auto command = record ? EPDRefcomOf(*record) : std::nullopt;
        std::optional<EPDRecord> reply;
        if (!command || !handler(*command, *record, reply)) return false;
        if (reply && !Send(output, *reply)) return false;
        // Tested after the handler has run, so the handler sees the disconnect as well and can
        // still make it fail.
        if (*command == EPDRefcom::Disconnect) return true;
    }
    return false;
}

// The record shows the position before the move. The move needs the flags from EPDGenerateLegal,
// as its SAN is written from them.
EPDRecord EPDReplyRecord(const EPDPosition& position, const std::optional<EPDMove>& move) {
    EPDRecord record = Request(position, "reply");
    if (move) EPDSetOperationString(record, "sm", EPDSANEncode(*move));
    return record;
}

void EPDGameTagsFromPTP(EPDGame& game, const EPDOperation& ptp) {
    // Operands are taken in pairs, name then value. A last name without a value is passed over.
    for (std::size_t i = 0; i + 1 < ptp.operands.size(); i += 2) {
        const auto tag = EPDTagIndex(ptp.operands[i].text);
        if (tag) game.tags[*tag] = ptp.operands[i + 1].text;
    }
    const std::string& result = game.tags[EPD_RESULT_TAG];
    // An empty tag counts as an unfinished game, and a text that names no result leaves the
    // earlier one in place.
    game.result = EPDResultNamed(result.empty() ? "*" : result).value_or(game.result);
}
