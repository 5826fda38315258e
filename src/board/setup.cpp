/*
 * Fills a search block from a parsed FEN and derives all else in its position from the board
 * array. Text goes through the parser to Install, which sets up the block and then the global side
 * to move. DeriveBitboards reads the board and the status of the game ply, so both must be stored
 * before it runs. A played move takes the root block on from there, and a copy for display follows
 * it.
 */
#include "board/setup.h"

#include "board/diagram.h"
#include "board/make_move.h"
#include "board/notation.h"
#include "common/game.h"
#include "common/history.h"
#include "common/output.h"
#include "common/text.h"

namespace {

void Install(SearchBlock& block, const FenPosition& fen) {
    SetupPosition(block, fen);
    wtm = fen.side;
}

// The report of a bad FEN quotes the text named.
bool InstallOrFallBack(SearchBlock& block, std::string_view fen, std::string_view quoted) {
    if (const auto position = ParseFen(fen)) {
        Install(block, *position);
        LogText(BoardDiagram(block.position));
        return true;
    }
    PrintMasked(SHOW_ALWAYS, "bad string = \"%s\"\n", quoted);
    SetupStandardPosition(block);
    PrintMasked(SHOW_ALWAYS, "Illegal position, using normal initial chess position\n");
    return false;
}

}  // namespace

Position DerivePosition(const BySquare<Man>& board, const PlyStatus& status) {
    Position position{};
    for (Square square = A1; square <= H8; ++square) {
        if (board[square] == NO_MAN) continue;
        const Colour side = ColourOf(board[square]);
        const PieceType type = TypeOf(board[square]);
        AddMan(position, side, type, square);
        position.hash_key ^= zobrist_piece_square[side][type][square];
        if (type == PAWN) position.pawn_hash_key ^= zobrist_piece_square[side][type][square];
    }
    position.hash_key ^= zobrist_enpassant[status.enpassant];
    for (const Colour side : COLOURS) {
        for (const CastlingRight wing : WINGS) {
            // A right that is lost adds its key, so with every right intact castling leaves the
            // hash as it was.
            if (!status.may_castle(side, wing)) position.hash_key ^= zobrist_castle[side][wing];
        }
    }
    return position;
}

void DeriveBitboards(SearchBlock& block) {
    // The board passed in belongs to the position being replaced, which works because the result
    // is built apart and assigned when complete.
    block.position = DerivePosition(block.position.board, block.status[GAME_PLY]);
    block.status[ROOT_PLY] = block.status[GAME_PLY];
    block.rep_index = {0, 0};
}

void SetupPosition(SearchBlock& block, const FenPosition& fen) {
    block.position.board = fen.board;
    block.status[GAME_PLY] = fen.status;
    DeriveBitboards(block);
}

void SetupStandardPosition(SearchBlock& block) {
    // Parsed at the first call and kept. The dereference relies on STANDARD_FEN being valid.
    static const FenPosition standard = *ParseFen(STANDARD_FEN);
    Install(block, standard);
}

void SetupInitialPosition(SearchBlock& block) {
    if (initial_position.empty()) {
        SetupStandardPosition(block);
    } else {
        InstallOrFallBack(block, initial_position, initial_position);
    }
}

bool LoadFen(SearchBlock& block, std::string_view fen) {
    block.killers = {};
    block.pv[0].clear();
    last_pv.clear();
    previous_search_value = 0;
    moves_out_of_book = 0;
    const Words fields = TokenizeLine(fen, FEN_DELIMITERS);
    return InstallOrFallBack(block, fen, fields.empty() ? "" : fields[0]);
}

void PlayGameMove(Move move) {
    // The notation needs the board as it stands before the move, and wtm names the mover until the
    // turn passes.
    WriteHistoryRecord(GamePly(), MoveToSan(root_block, move, GAME_PLY, wtm));
    MakeGameMove(root_block, move, wtm);
    PassTurn();
    RefreshDisplayPosition();
}

void RefreshDisplayPosition() {
    display_position = {root_block.position.board, root_block.status[GAME_PLY], wtm};
}
