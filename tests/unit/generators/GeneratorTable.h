// The generators after depth-first search and Kruskal's, as the tests call
// them: name, plain and recorded form, and the layouts each takes.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "generators/AldousBroder.h"
#include "generators/BinaryTree.h"
#include "generators/Eller.h"
#include "generators/GenerationRecorder.h"
#include "generators/GrowingTree.h"
#include "generators/HuntAndKill.h"
#include "generators/Prim.h"
#include "generators/RecursiveDivision.h"
#include "generators/Sidewinder.h"
#include "generators/Wilson.h"

// Wraps generators with differing signatures into uniform entries, so a test can loop over them
// and call each one the same way. The growing tree takes an extra share argument, which is bound
// when its entry is made; the others are passed through as they are. Entries are put together by
// the two helper functions and collected in one table that is built on first use and shared by its
// callers. The plain and recorded forms in an entry stand for the same generator with the same
// settings.
struct GeneratorEntry {
    const char* name;
    std::function<std::shared_ptr<Graph>(std::shared_ptr<Graph>&, uint32_t)> plain;
    std::function<std::shared_ptr<Graph>(std::shared_ptr<Graph>&, uint32_t, GenerationRecorder&)> recorded;
    bool anyGraph;  // runs on every layout and graph; else the orthogonal grid only
    std::vector<int> layouts;
};

// The callables are captured by value, so an entry stays usable after the arguments are gone. The
// name is kept as a bare pointer and must outlive the entry, as a string literal does.
template <typename Plain, typename Recorded>
GeneratorEntry generatorEntry(const char* name, Plain plain, Recorded recorded, bool anyGraph) {
    // The layouts follow from anyGraph: true lists 0 to 4, false only 0, so the two fields cannot
    // disagree.
    return {
        name, [plain](std::shared_ptr<Graph>& g, uint32_t seed) { return plain(g, seed); },
        [recorded](std::shared_ptr<Graph>& g, uint32_t seed, GenerationRecorder& r) { return recorded(g, seed, r); },
        anyGraph, anyGraph ? std::vector<int>{0, 1, 2, 3, 4} : std::vector<int>{0}};
}

// Both lambdas hold their own copy of share, which keeps the plain and recorded forms at the same
// setting.
inline GeneratorEntry growingTreeEntry(const char* name, float share) {
    return generatorEntry(
        name, [share](std::shared_ptr<Graph>& g, uint32_t seed) { return generateGrowingTreeMaze(g, share, seed); },
        [share](std::shared_ptr<Graph>& g, uint32_t seed, GenerationRecorder& r) {
            return generateGrowingTreeMaze(g, share, seed, r);
        },
        true);
}

// The generators are overloaded on the recorder, and a bare overloaded name cannot be deduced as a
// template argument. Plain{...} and Recorded{...} pick the overload by its exact signature.
inline const std::vector<GeneratorEntry>& generatorTable() {
    using Plain = std::shared_ptr<Graph> (*)(std::shared_ptr<Graph>&, uint32_t);
    using Recorded = std::shared_ptr<Graph> (*)(std::shared_ptr<Graph>&, uint32_t, GenerationRecorder&);
    // A function-local static is initialised once, even with several threads calling, and because
    // the function is inline, all source files including this header share the one table.
    static const std::vector<GeneratorEntry> table = {
        generatorEntry("Prim's", Plain{generatePrimMaze}, Recorded{generatePrimMaze}, true),
        generatorEntry("Wilson's", Plain{generateWilsonMaze}, Recorded{generateWilsonMaze}, true),
        generatorEntry("Aldous-Broder", Plain{generateAldousBroderMaze}, Recorded{generateAldousBroderMaze}, true),
        generatorEntry("hunt-and-kill", Plain{generateHuntAndKillMaze}, Recorded{generateHuntAndKillMaze}, true),
        growingTreeEntry("growing tree newest", 1.0f),
        growingTreeEntry("growing tree mixed", 0.5f),
        growingTreeEntry("growing tree mostly random", 0.1f),
        growingTreeEntry("growing tree random", 0.0f),
        generatorEntry("Eller's", Plain{generateEllerMaze}, Recorded{generateEllerMaze}, false),
        generatorEntry("recursive division", Plain{generateRecursiveDivisionMaze},
                       Recorded{generateRecursiveDivisionMaze}, false),
        generatorEntry("binary tree", Plain{generateBinaryTreeMaze}, Recorded{generateBinaryTreeMaze}, false),
        generatorEntry("sidewinder", Plain{generateSidewinderMaze}, Recorded{generateSidewinderMaze}, false),
    };
    // The reference stays valid until static objects are destroyed at program exit, so callers may
    // hold on to entries without copying them.
    return table;
}
