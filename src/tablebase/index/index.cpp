/*
 * Finds a table's index function in four arrays that each cover a run of ids.
 */
#include "tablebase/index/index.h"

TbIndexFn TbIndexFunction(int id, int side) {
    using namespace tb_index;
    // The highest range is tested first: id 300 gives three_against_one[34].
    if (id >= AGAINST_A_PAWN_FIRST) return against_a_pawn[id - AGAINST_A_PAWN_FIRST][side];
    if (id >= THREE_AGAINST_ONE_FIRST) return three_against_one[id - THREE_AGAINST_ONE_FIRST][side];
    if (id >= TWO_AGAINST_TWO_FIRST) return two_against_two[id - TWO_AGAINST_TWO_FIRST][side];
    if (id >= FEW_MEN_FIRST) return few_men[id - FEW_MEN_FIRST][side];
    return nullptr;
}
