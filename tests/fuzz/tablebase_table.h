// The table whose file the tablebase target is given: a small one, so that the file holds few
// blocks.
#pragma once

#include <algorithm>
#include <string_view>

#include "tablebase/descriptors.h"

inline const TbDescriptor& FUZZED_TABLE =
    *std::find_if(tb_descriptors.begin(), tb_descriptors.end(),
                  [](const TbDescriptor& table) { return std::string_view(table.name) == "krk"; });
