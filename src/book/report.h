// What the choice of a book move tells the console, the log and the server.
#pragma once

#include <cstdint>
#include <string>

#include "book/candidates.h"

struct BookReport {
    BookReport(const BookCandidates& all, Colour side);

    void PrintScreening(const BookCandidates& moves) const;
    void PrintShares(const BookCandidates& moves) const;
    void PrintList(std::string_view title, const BookCandidates& moves) const;
    void PrintChoice(const BookCandidate& choice, Move reply) const;
    std::string KibitzText(const BookCandidates& moves) const;

private:
    std::string San(const BookCandidate& move) const;
    std::int64_t Percent(const BookCandidate& move) const;
    void PrintRow(const BookCandidate& move, std::string_view learned, bool is_favoured) const;

    Colour side_;
    std::int64_t total_played_ = 0;
};
