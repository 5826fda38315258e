// The test that a position from outside must pass before moves are generated for it.
#pragma once

#include "epd/kit/position.h"

bool EPDIsLegal(const EPDPosition& position);
