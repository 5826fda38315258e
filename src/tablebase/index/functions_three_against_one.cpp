/*
 * Builds the index functions of tables 266 to 345 when compiled.
 */
#include "tablebase/index/index.h"

namespace tb_index {

constinit const std::array<Functions, AGAINST_A_PAWN_FIRST - THREE_AGAINST_ONE_FIRST>
    three_against_one =
        FunctionsOf<THREE_AGAINST_ONE_FIRST, AGAINST_A_PAWN_FIRST - THREE_AGAINST_ONE_FIRST>();

}  // namespace tb_index
