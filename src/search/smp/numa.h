// On a machine with several memory nodes, the helpers are dealt out to them in turn.
#pragma once

#include "platform/threads.h"

// Describes the machine and notes its nodes, that of the main thread first. Once, at start-up.
void ProbeNumaTopology(NumaTopology topology = QueryNumaTopology());

// The processors for a helper that is about to start; empty if any will do.
CpuSet PlaceHelper(int thread_id);
