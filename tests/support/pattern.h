// A regular expression that means the same on every system. GoogleTest's own are POSIX ones, of
// which its Windows build knows only a small part: no brackets, no groups, no alternatives.
#pragma once

#include <gmock/gmock.h>

#include <regex>
#include <string>

MATCHER_P(ContainsPattern, pattern, "contains the pattern " + std::string(pattern)) {
    return std::regex_search(std::string(arg), std::regex(pattern));
}
