// Unpacks one block of a compressed file. Each symbol is either a byte or a match, which repeats
// earlier output from one of the file's 24 distances.
#pragma once

#include <cstdint>
#include <span>

#include "tablebase/compressed_file.h"

// Fills all of `output`. False when the block is visibly damaged: it ends too soon, or a match
// starts outside what has been unpacked.
bool DecodeLz(const CompressedFileInfo& info, std::span<const std::uint8_t> stored,
              std::span<std::uint8_t> output);
