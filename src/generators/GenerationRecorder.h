// The steps of a static generator, written down only when a recorder is
// passed in: the generation replay plays them back. Without one the
// generators run their plain fast form.
#pragma once

#include <cstdint>
#include <vector>

struct GenerationEvent {
    enum Kind : uint8_t {
        Start,      // depth-first search begins at cell `to` (from is -1)
        Carve,      // depth-first search walks from `from` into the new cell `to`
        Backtrack,  // depth-first search steps back from `from` to `to` (a stack pop)
        Join,       // a corridor joins `from` and `to` (Kruskal's, Prim's, Wilson's, the row-wise
                    // generators, growing tree, the braid's extra corridors)
        Walk,       // a walker carves from `from` into `to` and stands on `to` (hunt-and-kill, Aldous-Broder)
        Wall,       // recursive division closes the corridor between `from` and `to`
    };
    Kind kind;
    int32_t from;
    int32_t to;

    friend bool operator==(const GenerationEvent&, const GenerationEvent&) = default;
};

class GenerationRecorder {
public:
    void start(int cell) { list.push_back({GenerationEvent::Start, -1, cell}); }
    void carve(int from, int to) { list.push_back({GenerationEvent::Carve, from, to}); }
    void backtrack(int from, int to) { list.push_back({GenerationEvent::Backtrack, from, to}); }
    void join(int a, int b) { list.push_back({GenerationEvent::Join, a, b}); }
    void walk(int from, int to) { list.push_back({GenerationEvent::Walk, from, to}); }
    void wall(int a, int b) { list.push_back({GenerationEvent::Wall, a, b}); }

    const std::vector<GenerationEvent>& events() const { return list; }
    void clear() { list.clear(); }

private:
    std::vector<GenerationEvent> list;
};

// Takes a generator's recorder calls when nothing records; they vanish at
// compile time, so the unrecorded form pays nothing for them.
struct NoGenerationRecorder {
    void start(int) {}
    void carve(int, int) {}
    void backtrack(int, int) {}
    void join(int, int) {}
    void walk(int, int) {}
    void wall(int, int) {}
};
