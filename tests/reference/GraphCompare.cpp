/*
 * Compares two graphs from coarse to fine, size first, then node by node the position, alive flag
 * and neighbour list, and stops at the first mismatch with both values in the text.
 */
#include "reference/GraphCompare.h"

#include <sstream>

namespace {
std::string listText(const NeighborList& l) {
    std::ostringstream out;
    out << "[";
    // The separator precedes each entry but the first, so an empty list prints as [].
    for (int i = 0; i < l.size(); ++i) out << (i ? ", " : "") << l[i];
    out << "]";
    return out.str();
}
}  // namespace

std::string describeGraphDifference(const Graph& a, const Graph& b) {
    std::ostringstream out;
    // Checked first because the loop below counts a's nodes and uses the same index on b.
    if (a.getRows() != b.getRows() || a.getCols() != b.getCols()) {
        out << "size " << a.getRows() << "x" << a.getCols() << " vs " << b.getRows() << "x" << b.getCols();
        return out.str();
    }
    for (int i = 0; i < a.getNodeCount(); ++i) {
        const Node& na = a.node(i);
        const Node& nb = b.node(i);
        if (na.getX() != nb.getX() || na.getY() != nb.getY() || na.isAlive() != nb.isAlive()) {
            out << "node " << i << ": (" << na.getX() << ", " << na.getY() << ", alive " << na.isAlive() << ") vs ("
                << nb.getX() << ", " << nb.getY() << ", alive " << nb.isAlive() << ")";
            return out.str();
        }
        if (!(a.neighbors(i) == b.neighbors(i))) {
            out << "list of " << i << ": " << listText(a.neighbors(i)) << " vs " << listText(b.neighbors(i));
            return out.str();
        }
    }
    return {};
}
