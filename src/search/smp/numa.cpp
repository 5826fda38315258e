/*
 * Keeps the processor sets of the memory nodes, the main thread's in front, and deals them to
 * helpers by thread number. With fewer than two nodes the list stays empty, and nothing is pinned.
 */
#include "search/smp/numa.h"

#include <algorithm>

#include "common/output.h"

namespace {

std::vector<CpuSet> numa_nodes;  // empty where placement does not matter

// For the printout only: processors from 64 up are left out, as the shift would be undefined. {0,
// 1, 65} gives 3.
std::int64_t MaskOfFirst64(const CpuSet& cpus) {
    std::uint64_t mask = 0;
    for (const int cpu : cpus) mask |= cpu < 64 ? std::uint64_t{1} << cpu : 0;
    return static_cast<std::int64_t>(mask);
}

}  // namespace

void ProbeNumaTopology(NumaTopology topology) {
    std::vector<CpuSet>& nodes = topology.nodes;
    numa_nodes.clear();
    Print("\nInitializing multiple threads.\n");
    if (nodes.size() < 2) return Print("System is SMP, not NUMA.\n");

    Print("System is NUMA. %d nodes reported by Windows\n", nodes.size());
    std::size_t home = 0;
    for (std::size_t node = 0; node < nodes.size(); ++node) {
        std::string list;
        for (const int cpu : nodes[node]) {
            list += Format("%d ", cpu);
            if (cpu == topology.current_cpu) home = node;
        }
        Print("Node %d CPUs: %s\n", node, list);
    }
    Print("Current ideal CPU is %u\n", topology.current_cpu);
    if (home != 0) {
        Print("Exchanging nodes 0 and %d\n", home);
        std::swap(nodes[0], nodes[home]);
    }
    // One node without processors rules out placement altogether, because an empty set tells the
    // caller that any processor will do.
    if (std::ranges::none_of(nodes, &CpuSet::empty)) numa_nodes = std::move(nodes);
}

CpuSet PlaceHelper(int thread_id) {
    if (numa_nodes.empty()) return {};
    PinThisThread(numa_nodes.front());
    // With two nodes, helpers 1, 2 and 3 go to nodes 1, 0 and 1.
    const std::size_t node = thread_id % numa_nodes.size();
    Print("Starting thread on node %d CPU mask %d\n", node, MaskOfFirst64(numa_nodes[node]));
    return numa_nodes[node];
}
