/*
 * Applies what a chess server or its interface says about the opponent to global settings that the
 * rest of the engine reads. EditPlayerList fills the player lists, and SetOpponentName looks the
 * opponent up in them and changes the kibitz level, the book width and the draw and resignation
 * settings, or loads a special book and personality. The lists therefore have to be filled before
 * the name arrives. SetRatings derives the score of a draw from the rating difference, but reads
 * the computer flag that a name lookup may have set, so the name should come before the ratings.
 */
#include "driver/commands/server.h"

#include <algorithm>
#include <cctype>

#include "book/learning.h"
#include "book/open_books.h"
#include "book/settings.h"
#include "common/game.h"
#include "common/output.h"
#include "common/paths.h"
#include "driver/commands/protocol.h"
#include "driver/game_control.h"
#include "driver/interpreter.h"
#include "search/eval/parameters.h"
#include "search/kibitz.h"
#include "search/time.h"

namespace {

// Compares names exactly, case included, and returns a pointer into the list itself, so a caller
// can edit the slot through it. An empty name finds the first free slot, which is how AddPlayer
// gets its place; null means no match.
PlayerSlot* FindPlayer(PlayerList& list, std::string_view name) {
    const auto found = std::ranges::find(list, name, &PlayerSlot::name);
    return found == list.end() ? nullptr : &*found;
}

std::string LowerCase(std::string text) {
    // std::tolower is undefined for negative values other than EOF, so a char with its top bit set
    // has to pass through unsigned char first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void PlayAgainstSpecialPlayer(const PlayerSlot& player) {
    PrintMasked(SHOW_GENERAL, "playing a special player!\n");
    if (!player.book.empty()) {
        if (Book book = OpenBook(player.book, FileMode::Read)) {
            // The selection book is replaced only once the new one has opened; after a failure the
            // previous one stays in place.
            book_select_file = std::move(book);
        } else {
            PrintMasked(SHOW_ALWAYS, "Error!  unable to open %s for player %s.\n", player.book,
                        player.name);
        }
    }
    if (!player.personality.empty()) {
        ExecuteCommand(Format("personality load %s", player.personality));
    }
}

// A name on several lists gets the settings of each, in the order of the lists.
void AdaptToOpponent(const std::string& name) {
    // Later blocks overwrite earlier ones: a name on both the AK and the GM list ends with kibitz
    // level 0, not 4, and one on both GM and IM gets book width 4 and resign count 5. The name
    // arrives in lower case, so it matches only entries stored that way.
    auto& lists = player_lists;
    if (FindPlayer(lists[AUTO_KIBITZ_LIST], name)) kibitz_level = 4;
    if (FindPlayer(lists[COMPUTER_LIST], name)) {
        PrintMasked(SHOW_GENERAL, "playing a computer!\n");
        time_usage_percent = 0;
        computer_opponent = true;
        book_width = 1;
    }
    if (FindPlayer(lists[GM_LIST], name)) {
        PrintMasked(SHOW_GENERAL, "playing a GM!\n");
        book_width = 3;
        accept_draws = true;
        // The minimum can make the engine resign sooner but never later: a threshold of 9 becomes
        // 6, and one of 4 stays. A threshold of 0, which turns resigning off, stays 0 too.
        resign_threshold = std::min(resign_threshold, 6);
        resign_count = 4;
        draw_count = 4;
        kibitz_level = 0;
    }
    if (FindPlayer(lists[IM_LIST], name)) {
        PrintMasked(SHOW_GENERAL, "playing an IM!\n");
        resign_count = 5;
        book_width = 4;
        resign_threshold = std::min(resign_threshold, 9);
        draw_count = 4;
        accept_draws = true;
        kibitz_level = 0;
    }
    // This list comes last, so the personality is loaded over whatever the blocks above have set.
    if (const PlayerSlot* player = FindPlayer(lists[SPECIAL_PLAYER_LIST], name)) {
        PlayAgainstSpecialPlayer(*player);
    }
}

void ShowPlayerList(std::string_view list_name, const PlayerList& list) {
    PrintMasked(SHOW_GENERAL, "%s List:\n", list_name);
    for (const PlayerSlot& player : list) {
        // Removing a player leaves a gap between the names, so a free slot is skipped and does not
        // end the list.
        if (player.name.empty()) continue;
        std::string line = player.name;
        if (!player.book.empty()) line += "  book=" + player.book;
        if (!player.personality.empty()) line += "  personality=" + player.personality;
        PrintMasked(SHOW_GENERAL, "%s\n", line);
    }
}

// Returns the filled slot so that the "book" and "personality" words that follow can complete it,
// or null when no slot is free.
PlayerSlot* AddPlayer(std::string_view list_name, PlayerList& list, const std::string& name) {
    if (FindPlayer(list, name)) {
        PrintMasked(SHOW_GENERAL, "Warning: %s is already in %s list.\n", name, list_name);
    }
    PlayerSlot* const slot = FindPlayer(list, "");
    if (!slot) {
        PrintMasked(SHOW_GENERAL, "ERROR!  %s list is full at %d entries\n", list_name,
                    list.size());
        return nullptr;
    }
    slot->name = name;
    PrintMasked(SHOW_GENERAL, "%s added to %s list.\n", name, list_name);
    return slot;
}

// The slot's next player must not inherit the book and the personality.
void RemovePlayer(std::string_view list_name, PlayerList& list, const std::string& name) {
    if (PlayerSlot* const player = FindPlayer(list, name)) {
        *player = {};
        PrintMasked(SHOW_GENERAL, "%s removed from %s list.\n", name, list_name);
    }
}

// The name of a file that must exist, with the suffix that it lacks.
std::string AttachedFile(std::string_view kind, const std::string& name, std::string_view suffix) {
    // With the suffix ".cpf", "careful" becomes "careful.cpf"; a name that already holds the
    // suffix is used as it stands.
    std::string path = Contains(name, suffix) ? name : name + std::string(suffix);
    // An empty name is tested on its own, since the suffix alone would still make a path. The
    // empty result tells EditPlayerList to stop.
    if (name.empty() || !FileExists(path)) {
        PrintMasked(SHOW_ALWAYS, "ERROR  %s file %s can not be opened\n", kind, path);
        return "";
    }
    return path;
}

}  // namespace

void SetOpponentName(const CommandLine& command) {
    if (command.size() < 2) return Print("usage:  name <name>\n");
    const std::string& name = command.args[1];
    const std::string engine = "Vantor " + std::string(version);
    // The opponent is taken to be the side to move when the command arrives: with White to move,
    // White gets the given name and Black the engine's.
    pgn_white = wtm == WHITE ? name : engine;
    pgn_black = wtm == WHITE ? engine : name;
    PrintMasked(SHOW_GENERAL, "Vantor %s vs %s\n", version, name);
    if (!tournament_mode) AdaptToOpponent(LowerCase(name));
    GreetChessServer();
}

// "list SP +name book wide personality careful -other clear": each word edits the list in turn.
void EditPlayerList(const CommandLine& line) {
    const CommandLine command = line.SplitAt(KEEP_PATH_LISTS);  // file names may hold a "/"
    const auto list_id = std::ranges::find(player_list_names, command[1]);
    if (list_id == player_list_names.end()) {
        return Print("usage:  list AK|B|C|GM|IM|SP [+name] [-name] [clear]\n");
    }
    const std::string_view list_name = *list_id;
    // The position in player_list_names is also the index into player_lists, so the names must
    // keep the order of PlayerListId.
    PlayerList& list = player_lists[list_id - player_list_names.begin()];
    if (command.size() == 2) return ShowPlayerList(list_name, list);

    const bool special = list_name == "SP";
    // Remembers the slot of the last "+name" on this line. After "+name", the words "book wide"
    // store book_path + "/wide.bin" there; without a successful "+name" before it, or on a list
    // other than SP, "book" ends in the error message.
    PlayerSlot* added = nullptr;
    for (int i = 2; i < command.size(); ++i) {
        const std::string& word = command.args[i];
        const std::string name = word.substr(1);
        // A bare sign is refused because an empty name would match the free slots in FindPlayer.
        if (word.starts_with('-') && !name.empty()) {
            RemovePlayer(list_name, list, name);
        } else if (word.starts_with('+') && !name.empty()) {
            added = AddPlayer(list_name, list, name);
        } else if (word == "clear") {
            list.fill({});
        } else if (special && added && word == "book") {
            added->book = AttachedFile("book", book_path + "/" + command[++i], ".bin");
            // A file that cannot be found ends the command: the edits made so far stand, and the
            // words after it are not read.
            if (added->book.empty()) return;
        } else if (special && added && word == "personality") {
            added->personality = AttachedFile("personality", command[++i], ".cpf");
            if (added->personality.empty()) return;
        } else {
            Print("error, name must be preceeded by +/- flag.\n");
        }
    }
}

void SetRatings(const CommandLine& command) {
    if (command.size() < 3) return Print("usage:  rating <Vantor> <opponent>\n");
    engine_rating = command.Number(1);
    opponent_rating = command.Number(2);
    // Two zeros select default ratings 200 points apart, which give a draw score of -20 unless the
    // opponent is a computer.
    if (engine_rating == 0 && opponent_rating == 0) {
        engine_rating = 2500;
        opponent_rating = 2300;
    }
    // Against a stronger player a draw is welcome, against a weaker one it is not.
    const std::int64_t difference = std::int64_t{engine_rating} - opponent_rating;
    // For a computer the ratings do not matter. Otherwise an engine at 2500 gets 1 against 2450,
    // 20 against 2600, -20 against 2300, -30 against 2100 and -50 against 2000. AnswerDrawOffer
    // uses the same setting as its limit for accepting a draw late in the game.
    if (computer_opponent || (difference >= 0 && difference < 100)) {
        draw_score_setting = 1;
    } else if (difference < 0) {
        draw_score_setting = 20;
    } else {
        draw_score_setting = difference < 300 ? -20 : difference < 500 ? -30 : -50;
    }
    Log("Vantor's rating: %d.\n", engine_rating);
    Log("opponent's rating: %d.\n", opponent_rating);
}

void SetKibitzLevel(const CommandLine& command) {
    if (command.size() < 2) return Print("usage:  kibitz <level>\n");
    kibitz_level = std::max(command.Number(1), 0);
}

void SetWhisperLevel(const CommandLine& command) {
    if (command.size() < 2) return Print("usage:  whisper <level>\n");
    // Whispering shares kibitz_level with SetKibitzLevel, and the added KIBITZ_WHISPER tells the
    // two apart, so the later command replaces the earlier one. Even "whisper 0" stores the
    // offset.
    kibitz_level = std::max(command.Number(1), 0) + KIBITZ_WHISPER;
}

// The title may hold "=" and "/"; a "*" in it is dropped.
void SetChannel(const CommandLine& command) {
    const CommandLine words = command.SplitAt(MOVE_DELIMITERS);
    if (words.size() < 2) return Print("usage:  channel <n> [title]\n");
    // A zero leaves the channel number as it was, so the title can be changed alone.
    if (words.Number(1) != 0) ics_channel = words.Number(1);
    ics_channel_title = words[2];
    std::erase(ics_channel_title, '*');
}
