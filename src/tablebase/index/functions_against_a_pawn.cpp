/*
 * Builds the index functions of tables 346 to 440 when compiled.
 */
#include "tablebase/index/index.h"

namespace tb_index {

constinit const std::array<Functions, TB_TABLES + 1 - AGAINST_A_PAWN_FIRST> against_a_pawn =
    FunctionsOf<AGAINST_A_PAWN_FIRST, TB_TABLES + 1 - AGAINST_A_PAWN_FIRST>();

}  // namespace tb_index
