#include "driver/commands/editor.h"

#include "board/castling.h"
#include "board/diagram.h"
#include "board/setup.h"
#include "board/validate.h"
#include "common/game.h"
#include "common/input.h"
#include "common/output.h"
#include "driver/commands/positions.h"

namespace {

// By the index of the letter halved: empty, pawn, knight, bishop, rook, queen, king. The colour is
// that of the editor, whatever the case.
constexpr std::string_view EDITOR_LETTERS = "xXPpNnBbRrQqKk";

constexpr std::array<PieceType, 8> BACK_RANK = {ROOK, KNIGHT, BISHOP, QUEEN,
                                                KING, BISHOP, KNIGHT, ROOK};

struct Editor {
    BySquare<Man> board;
    Colour colour = WHITE;
};

// "e4" names a square; "i1" and "e9" name none.
std::optional<Square> EditedSquare(std::string_view name) {
    const int file = name[0] - 'a';
    const int rank = name[1] - '1';
    if (OnBoard(file, rank)) return SquareAt(file, rank);
    return std::nullopt;
}

void Place(Editor& editor, const std::string& word, PieceType type, std::string_view square) {
    const auto target = EditedSquare(square);
    if (!target) return Print("unrecognized square %s\n", word);
    editor.board[*target] = type == EMPTY ? NO_MAN : ManOf(editor.colour, type);
}

// False when the editing is over.
bool Obey(Editor& editor, const std::string& word) {
    if (word == "white" || word == "black") {
        editor.colour = word == "white" ? WHITE : BLACK;
    } else if (word == "#") {
        editor.board.fill(NO_MAN);
    } else if (word == "c") {
        editor.colour = Opponent(editor.colour);
    } else if (word == "end" || word == ".") {
        return false;
    } else if (word == "d") {
        PrintText(BoardDiagram(DerivePosition(editor.board, {})));
    } else if (word.size() == 3) {
        const auto letter = EDITOR_LETTERS.find(word[0]);
        if (letter != EDITOR_LETTERS.npos) {
            Place(editor, word, static_cast<PieceType>(letter / 2), word.substr(1));
        }
    } else if (word.size() == 2) {
        Place(editor, word, PAWN, word);
    } else {
        Print("unrecognized piece %s\n", word);
    }
    return true;
}

bool RankIsFull(const BySquare<Man>& board, int rank) {
    for (int file = FILE_A; file <= FILE_H; ++file) {
        if (board[SquareAt(file, rank)] == NO_MAN) return false;
    }
    return true;
}

bool BackRankIsAtHome(const BySquare<Man>& board, Colour side) {
    for (int file = FILE_A; file <= FILE_H; ++file) {
        const Square square = RelativeSquare(side, SquareAt(file, RANK_1));
        if (board[square] != ManOf(side, BACK_RANK[file])) return false;
    }
    return true;
}

// A king and a rook at home may castle, unless all four outer ranks are filled in some other way
// than the usual array: then the men are likely to be anywhere but where they began.
PlyStatus InferCastlingRights(const BySquare<Man>& board) {
    PlyStatus status{};
    const bool filled = RankIsFull(board, RANK_1) && RankIsFull(board, RANK_2) &&
                        RankIsFull(board, RANK_7) && RankIsFull(board, RANK_8);
    if (filled && !(BackRankIsAtHome(board, WHITE) && BackRankIsAtHome(board, BLACK))) {
        return status;
    }
    for (const Colour side : COLOURS) {
        if (board[KingHome(side)] != ManOf(side, KING)) continue;
        for (const CastlingRight wing : WINGS) {
            if (board[RookHome(side, wing)] == ManOf(side, ROOK)) status.castle[side] |= wing;
        }
    }
    return status;
}

// The end of the input ends the editing too, so that the board is never left half made.
BySquare<Man> EditBoard() {
    Editor editor{root_block.position.board};
    while (true) {
        if (CommandFileDepth() == 0 && !xboard_mode) {
            Print("edit(%s): ", LowerCaseName(editor.colour));
        }
        const auto line = ReadLine();
        if (!line) break;
        const Words words = TokenizeLine(*line, " \t;");
        if (words.empty()) continue;
        if (xboard_mode) PrintMasked(SHOW_GENERAL, "edit.command:%s\n", words[0]);
        if (!Obey(editor, words[0])) break;
    }
    return editor.board;
}

}  // namespace

void EditPosition() {
    const BySquare<Man> board = EditBoard();
    SetupPosition(root_block, {board, InferCastlingRights(board), wtm});
    if (CheckPositionLegal(root_block.position, wtm)) {
        LogText(BoardDiagram(root_block.position));
        moves_out_of_book = 0;
    } else {
        SetupInitialPosition(root_block);
        PrintMasked(SHOW_ALWAYS, "Illegal position, using normal initial chess position\n");
    }
    StartGameFromBoard();
}
