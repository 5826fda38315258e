#include "epd/kit/fatal.h"

#include <cstdio>
#include <cstdlib>

// Allocates nothing, since it may be out of memory that brought us here.
void EPDFatal(std::string_view name) {
    std::fprintf(stderr, "EPD Fatal error: %.*s.\n", static_cast<int>(name.size()), name.data());
    std::exit(1);
}
