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
        Join,       // Kruskal's joins `from` and `to` by a corridor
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

    const std::vector<GenerationEvent>& events() const { return list; }
    void clear() { list.clear(); }

private:
    std::vector<GenerationEvent> list;
};
