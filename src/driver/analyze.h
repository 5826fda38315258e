// Analysis: the engine searches the position on the board without end and shows its lines, until
// it is told "exit". Between its searches it plays the moves and runs the commands it is given.
#pragma once

void Analyze();
