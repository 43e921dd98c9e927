// What a search did, written down only when a recorder is passed in: every
// node put on the open list and every node taken off it to be expanded, in
// order. The search replay and the statistics read it; without a recorder
// the searches run their plain fast form.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <vector>

struct SearchEvent {
    enum Kind : uint8_t {
        Open,    // the node joined the open list (a node already on it whose cost drops is not listed again)
        Expand,  // the node was taken off the open list and its neighbours looked at
    };
    Kind kind;
    int32_t node;

    friend bool operator==(const SearchEvent&, const SearchEvent&) = default;
};

class SearchRecorder {
public:
    // keepEvents false only counts (expansions, largest frontier): the
    // figures without the cost of the event list.
    explicit SearchRecorder(bool keepEvents = true) : keep(keepEvents) {}

    void open(int node) {
        if (keep) list.push_back({SearchEvent::Open, node});
        ++openNow;
        if (openNow > widest) widest = openNow;
    }
    // open(node) when `joined`. Branch-free while only counting: the branch
    // free search loops ask this of every neighbour, and whether one joins
    // is a coin toss.
    void openIf(bool joined, int node) {
        if (keep && joined) list.push_back({SearchEvent::Open, node});
        openNow += static_cast<int>(joined);
        widest = std::max(widest, openNow);
    }
    void expand(int node) {
        if (keep) list.push_back({SearchEvent::Expand, node});
        --openNow;
        ++expansions;
    }

    // The wall follower came back to a corridor it had walked in the same
    // direction: it would go round for ever, so it stopped without a path.
    void stoppedInLoop() { loop = true; }
    bool stoppedInALoop() const { return loop; }

    // Room for this many events up front (a search of n nodes makes about 2n).
    void reserve(std::size_t events) { list.reserve(events); }

    const std::vector<SearchEvent>& events() const { return list; }
    // Expansions, counting a node again each time A* takes it off the list.
    int expandedCount() const { return expansions; }
    // The most nodes the open list held at once.
    int largestFrontier() const { return widest; }
    void clear() { *this = SearchRecorder{keep}; }

    bool keepsEvents() const { return keep; }
    // The figures of a search counted without this recorder (which keeps no
    // events), as if it had been told.
    void setCounts(int expanded, int largestOpen, bool stoppedInALoop) {
        expansions = expanded;
        widest = largestOpen;
        loop = stoppedInALoop;
        openNow = 0;
    }

private:
    std::vector<SearchEvent> list;
    bool keep = true;
    int openNow = 0;
    int widest = 0;
    int expansions = 0;
    bool loop = false;
};
