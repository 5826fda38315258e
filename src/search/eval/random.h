// The engine's only source of chance. Each thread has a generator of its own, and each of them
// gives the same numbers in every run.
#pragma once

#include <cstdint>

std::uint32_t RandomNext();
