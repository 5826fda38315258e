/*
 * Builds the index functions of tables 146 to 265 when compiled.
 */
#include "tablebase/index/index.h"

namespace tb_index {

constinit const std::array<Functions, THREE_AGAINST_ONE_FIRST - TWO_AGAINST_TWO_FIRST>
    two_against_two =
        FunctionsOf<TWO_AGAINST_TWO_FIRST, THREE_AGAINST_ONE_FIRST - TWO_AGAINST_TWO_FIRST>();

}  // namespace tb_index
