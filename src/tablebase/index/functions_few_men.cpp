/*
 * Builds the index functions of tables 1 to 145 when compiled.
 */
#include "tablebase/index/index.h"

namespace tb_index {

constinit const std::array<Functions, TWO_AGAINST_TWO_FIRST - FEW_MEN_FIRST> few_men =
    FunctionsOf<FEW_MEN_FIRST, TWO_AGAINST_TWO_FIRST - FEW_MEN_FIRST>();

}  // namespace tb_index
