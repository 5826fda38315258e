// A digit in a regular expression for GoogleTest's matchers. Its expressions are POSIX ones, of
// which its Windows build knows only a small part: no brackets, no groups and no alternatives, but
// a digit as "\d".
#pragma once

#ifdef _WIN32
#define DIGIT "\\d"
#else
#define DIGIT "[0-9]"
#endif
