// A position drawn in text.
#pragma once

#include <string>

#include "common/position.h"

std::string BoardDiagram(const Position& position);
