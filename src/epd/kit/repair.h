// Rewrites the moves of a record, in whatever style they came, in standard SAN.
#pragma once

#include "epd/kit/record.h"

// A text that names no legal move stays as it is, and so does the rest of its variation. False, and
// nothing changes, when the record's position is illegal.
bool EPDRepairRecord(EPDRecord& record);
