// The best-first searches' open list, ordered by (key, insertion number): a
// heap of any key, sorted buckets that give its order while keys stay within
// their reach, and per-key queues for whole keys that lie close together;
// then Dial's buckets for Dijkstra on the heap.
// Internal to the searches; inlined into their loops.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace search_internal {

// A min-heap on (key, insertion number), superseded entries skipped by the
// caller. Four children per entry, half the levels of a binary heap. Which
// child is least is a coin toss, so a pop picks it without a branch: slots
// past the last entry hold a sentinel that sorts after everything; the hole
// sinks to a leaf and the former last entry rises from there (not far).
template <typename Key>
class KeyedHeap {
public:
    struct Entry {
        Key key;
        uint64_t seq;
        int32_t node;
    };

    void clear() {
        std::fill(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(std::min(count, items.size())), kSentinel);
        count = 0;
    }
    bool empty() const { return count == 0; }
    std::size_t size() const { return count; }
    const Entry& top() const { return items[0]; }

    void push(const Entry& e) {
        // A pop reads up to three slots past the last entry.
        if (items.size() < count + 5) items.resize(2 * count + 64, kSentinel);
        std::size_t i = count++;
        while (i > 0) {
            const std::size_t parent = (i - 1) / 4;
            if (!less(e, items[parent])) break;
            items[i] = items[parent];
            i = parent;
        }
        items[i] = e;
    }

    Entry pop() {
        const Entry top = items[0];
        const Entry last = items[--count];
        items[count] = kSentinel;
        std::size_t i = 0;
        for (;;) {
            const std::size_t first = 4 * i + 1;
            if (first >= count) break;
            const std::size_t a = first + static_cast<std::size_t>(less(items[first + 1], items[first]));
            const std::size_t b = first + 2 + static_cast<std::size_t>(less(items[first + 3], items[first + 2]));
            const std::size_t child = less(items[b], items[a]) ? b : a;
            items[i] = items[child];
            i = child;
        }
        while (i > 0) {
            const std::size_t parent = (i - 1) / 4;
            if (!less(last, items[parent])) break;
            items[i] = items[parent];
            i = parent;
        }
        if (count > 0) items[i] = last;
        return top;
    }

private:
    static bool less(const Entry& a, const Entry& b) { return (a.key < b.key) | ((a.key == b.key) & (a.seq < b.seq)); }
    // After every entry, even one keyed at infinity.
    static constexpr Key kLast =
        std::numeric_limits<Key>::has_infinity ? std::numeric_limits<Key>::infinity() : std::numeric_limits<Key>::max();
    static constexpr Entry kSentinel{kLast, std::numeric_limits<uint64_t>::max(), -1};

    std::vector<Entry> items;
    std::size_t count = 0;
};

// The keyed heap's order without its sifting, while keys stay within reach:
// buckets `width` wide by key, the lowest one kept sorted by (key, insertion
// number) and each higher one sorted when the lowest empties into it.
// Rounding keeps the bucket of a key monotonic in the key, so the lowest
// bucket holds the lowest entries and pops come in exactly the order the heap
// gives the same pushes. A key below the lowest bucket joins it (a weight or
// an inconsistent heuristic lets a key drop) while the entries it moves aside
// stay within an allowance; one past the allowance, one beyond the largest
// ring, or no number, is refused.
class SortedBuckets {
public:
    using Entry = KeyedHeap<double>::Entry;
    static constexpr std::size_t kMaxBuckets = std::size_t{1} << 16;

    // False when the width is no positive number.
    bool reset(double firstKey, double width) {
        if (!(width > 0.0) || !(firstKey == firstKey) || !(1.0 / width < 1e300)) return false;
        base = firstKey;
        perWidth = 1.0 / width;
        if (buckets.empty()) buckets.resize(kFirstBuckets);
        // Only the buckets from the lowest up that still hold entries: the
        // ring may have grown large for an earlier search, and a short
        // search must not pay for clearing all of it.
        const auto end = low + static_cast<int64_t>(buckets.size());  // every waiting entry lies below
        for (int64_t b = low; waiting > 0 && b < end; ++b) {
            Bucket& k = buckets[static_cast<std::size_t>(b) & (buckets.size() - 1)];
            waiting -= k.size - (b == low ? head : 0);
            k.size = 0;
        }
        low = 0;
        head = 0;
        waiting = 0;
        pushes = 0;
        passed = 0;
        return true;
    }
    bool empty() const { return waiting == 0; }
    // The least entry; the caller knows one waits.
    const Entry& top() const { return lowest().items[head]; }

    // False, leaving every entry as it was, when the key lies beyond the
    // largest ring, is no number, or would overrun the lowest bucket's
    // allowance.
    __attribute__((always_inline)) bool push(const Entry& e) {
        const double at = (e.key - base) * perWidth;
        ++pushes;
        if (!(at < static_cast<double>(low) + static_cast<double>(buckets.size()) - 1.0) && !grow(at)) return false;
        if (at < static_cast<double>(low) + 1.0) {
            if (!insertLowest(e)) return false;
        } else if (waiting == 0) {
            low = static_cast<int64_t>(at);
            head = 0;
            lowest().add(e);
        } else {
            buckets[static_cast<std::size_t>(static_cast<int64_t>(at)) & (buckets.size() - 1)].add(e);
        }
        ++waiting;
        return true;
    }

    // Takes the least entry; the caller knows one waits.
    __attribute__((always_inline)) Entry pop() {
        Bucket& from = lowest();
        const Entry e = from.items[head++];
        if (head == from.size) {
            from.size = 0;
            head = 0;
            if (--waiting > 0) moveUp();
        } else {
            --waiting;
        }
        return e;
    }

    // Hands every entry to sink and empties the buckets.
    template <typename Sink>
    void drainInto(Sink&& sink) {
        for (Bucket& b : buckets) {
            for (uint32_t i = &b == &lowest() ? head : 0; i < b.size; ++i)
                sink(b.items[i]);
            b.size = 0;
        }
        head = 0;
        waiting = 0;
    }

private:
    static constexpr std::size_t kFirstBuckets = 1024;
    // Past this many entries moved aside per push (and a few to start), the
    // lowest bucket has become an insertion sort: keys keep dropping below
    // the rest, as a heuristic in pixels over unit steps makes them.
    static constexpr uint64_t kPassedPerPush = 8;
    static constexpr uint64_t kPassedAtFirst = 1024;
    // A bucket's entries in a plain array: a push is a store and a count
    // (a vector's insertion stayed out of line), growth kept out of the way.
    struct Bucket {
        std::unique_ptr<Entry[]> items;
        uint32_t size = 0;
        uint32_t capacity = 0;

        __attribute__((always_inline)) void add(const Entry& e) {
            if (size == capacity) widen();
            items[size++] = e;
        }
        __attribute__((noinline)) void widen() {
            capacity = std::max<uint32_t>(8, 2 * capacity);
            std::unique_ptr<Entry[]> wider(new Entry[capacity]);
            std::copy(items.get(), items.get() + size, wider.get());
            items.swap(wider);
        }
    };

    static bool less(const Entry& a, const Entry& b) {
        return (a.key < b.key) | ((a.key == b.key) & (a.seq < b.seq));
    }
    Bucket& lowest() { return buckets[static_cast<std::size_t>(low) & (buckets.size() - 1)]; }
    const Bucket& lowest() const { return buckets[static_cast<std::size_t>(low) & (buckets.size() - 1)]; }

    // The next bucket that holds entries becomes the lowest, sorted.
    __attribute__((noinline)) void moveUp() {
        do
            ++low;
        while (lowest().size == 0);
        Bucket& b = lowest();
        Entry* first = b.items.get();
        Entry* last = first + b.size;
        if (b.size > 16) {
            std::sort(first, last, less);
            return;
        }
        for (Entry* p = first + 1; p < last; ++p) {
            const Entry e = *p;
            Entry* at = p;
            for (; at != first && less(e, at[-1]); --at)
                *at = at[-1];
            *at = e;
        }
    }
    // Into the sorted lowest bucket, after every entry that sorts before it
    // (most often at its end: keys seldom drop). False, with nothing changed,
    // when the entries moved aside so far pass their allowance: then the
    // heap serves these keys better.
    __attribute__((always_inline)) bool insertLowest(const Entry& e) {
        Bucket& b = lowest();
        const Entry* const first = b.items.get() + head;
        const Entry* const end = b.items.get() + b.size;
        const Entry* at = end;
        for (; at != first && less(e, at[-1]); --at)
            ;
        const auto shift = static_cast<uint64_t>(end - at);
        if (passed + shift > kPassedPerPush * pushes + kPassedAtFirst) return false;
        passed += shift;
        const auto pos = at - b.items.get();
        b.add(e);  // may move the entries
        Entry* items = b.items.get();
        std::move_backward(items + pos, items + b.size - 1, items + b.size);
        items[pos] = e;
        return true;
    }
    // Room for a key `at` buckets past the base, every bucket kept; false
    // past the largest ring.
    __attribute__((noinline)) bool grow(double at) {
        if (!(at < static_cast<double>(low) + static_cast<double>(kMaxBuckets) - 1.0)) return false;
        const std::size_t size = buckets.size();
        std::size_t count = size;
        while (static_cast<double>(low) + static_cast<double>(count) - 1.0 <= at)
            count *= 2;
        std::vector<Bucket> wider(count);
        for (std::size_t i = 0; i < size; ++i) {
            const auto b = static_cast<std::size_t>(low) + i;  // every waiting bucket lies in [low, low + size)
            std::swap(wider[b & (count - 1)], buckets[b & (size - 1)]);
        }
        buckets.swap(wider);
        return true;
    }

    std::vector<Bucket> buckets;
    double base = 0.0;
    double perWidth = 1.0;
    int64_t low = 0;
    uint32_t head = 0;  // the lowest bucket's entries before it are taken
    std::size_t waiting = 0;
    uint64_t pushes = 0;  // since the reset
    uint64_t passed = 0;  // entries moved aside by those into the lowest bucket
};

// The keyed heap's order while every key waiting is a whole number within
// kSpan of the others, as under unit steps without a heuristic in pixels
// (cosine similarity is -1, 0 or 1, and the path length grows by one per
// edge): one first-in-first-out level per key. A new node's entry carries the
// largest insertion number and goes at its level's end; a node whose cost
// drops keeps its number, and its entry goes among the others by it, so each
// level stays in insertion-number order. A key that is no whole number or
// would stretch the window past kSpan is refused.
class WholeKeyLevels {
public:
    using Entry = KeyedHeap<double>::Entry;
    static constexpr int64_t kSpan = 16;
    static constexpr double kFar = 1e15;  // keys beyond are refused, far inside int64_t

    void clear() {
        for (Level& level : levels) {
            level.items.clear();
            level.head = 0;
        }
        low = 0;
        waiting = 0;
    }
    bool empty() const { return waiting == 0; }
    // The least entry; the caller knows one waits.
    const Entry& top() const {
        int64_t f = low;
        while (levelOf(f).head == levelOf(f).items.size())
            ++f;
        return levelOf(f).items[levelOf(f).head];
    }

    __attribute__((always_inline)) bool push(const Entry& e) {
        if (!(e.key > -kFar && e.key < kFar)) return false;  // also no number
        const auto f = static_cast<int64_t>(e.key);
        if (!(static_cast<double>(f) == e.key)) return false;
        if (waiting == 0) {
            low = f;
        } else if (static_cast<uint64_t>(f - low) >= static_cast<uint64_t>(kSpan)) {
            if (std::max(highest(), f) - std::min(low, f) >= kSpan) return false;
            low = std::min(low, f);
        }
        Level& level = levelOf(f);
        std::size_t at = level.items.size();
        while (at > level.head && level.items[at - 1].seq > e.seq)
            --at;
        level.items.insert(level.items.begin() + static_cast<std::ptrdiff_t>(at), e);
        ++waiting;
        return true;
    }

    // Takes the least entry; the caller knows one waits.
    __attribute__((always_inline)) Entry pop() {
        while (levelOf(low).head == levelOf(low).items.size())
            ++low;
        Level& level = levelOf(low);
        const Entry e = level.items[level.head++];
        if (level.head == level.items.size()) {
            level.items.clear();
            level.head = 0;
        }
        --waiting;
        return e;
    }

    template <typename Sink>
    void drainInto(Sink&& sink) {
        for (Level& level : levels) {
            for (std::size_t i = level.head; i < level.items.size(); ++i)
                sink(level.items[i]);
            level.items.clear();
            level.head = 0;
        }
        waiting = 0;
    }

private:
    struct Level {
        std::vector<Entry> items;
        std::size_t head = 0;  // the entries before it are taken
    };
    Level& levelOf(int64_t f) { return levels[static_cast<std::size_t>(f & (kSpan - 1))]; }
    const Level& levelOf(int64_t f) const { return levels[static_cast<std::size_t>(f & (kSpan - 1))]; }
    // The largest key waiting (something waits).
    int64_t highest() const {
        int64_t f = low + kSpan - 1;
        while (levelOf(f).head == levelOf(f).items.size())
            --f;
        return f;
    }

    std::array<Level, kSpan> levels;
    int64_t low = 0;
    std::size_t waiting = 0;
};

// The best-first searches' open list: per-key levels while keys are whole
// and close together (when asked for), then the sorted buckets while keys
// stay in their reach, else the keyed heap, each handing its entries on.
// Pops come in (key, insertion number) order whichever serves.
class KeyedOpen {
public:
    // Levels first when wholeKeys; then buckets `width` wide from the first
    // key on; no positive width, the heap.
    void reset(double firstKey, double width, bool wholeKeys = false) {
        heap.clear();
        levels.clear();
        onLevels = wholeKeys;
        onHeap = !buckets.reset(firstKey, width);
    }
    bool empty() const { return onLevels ? levels.empty() : onHeap ? heap.empty() : buckets.empty(); }
    const SortedBuckets::Entry& top() const { return onLevels ? levels.top() : onHeap ? heap.top() : buckets.top(); }
    __attribute__((always_inline)) void push(const SortedBuckets::Entry& e) {
        if (onLevels) {
            if (!levels.push(e)) leaveLevels(e);
        } else if (onHeap || !buckets.push(e)) {
            pushOnHeap(e);
        }
    }
    __attribute__((always_inline)) SortedBuckets::Entry pop() {
        return onLevels ? levels.pop() : onHeap ? heap.pop() : buckets.pop();
    }
    bool usesHeap() const { return onHeap; }

private:
    __attribute__((noinline)) void pushOnHeap(const SortedBuckets::Entry& e) {
        if (!onHeap) {
            buckets.drainInto([this](const SortedBuckets::Entry& w) { heap.push(w); });
            onHeap = true;
        }
        heap.push(e);
    }
    // The levels hand every entry on, to the buckets or the heap.
    __attribute__((noinline)) void leaveLevels(const SortedBuckets::Entry& e) {
        onLevels = false;
        levels.drainInto([this](const SortedBuckets::Entry& w) { push(w); });
        push(e);
    }

    WholeKeyLevels levels;
    SortedBuckets buckets;
    KeyedHeap<double> heap;
    bool onLevels = false;
    bool onHeap = true;
};

// Dial's buckets for Dijkstra under a cost whose every step costs at least
// `width`: a node waits in bucket floor(cost / width), never below the bucket
// last taken from. Every node in the lowest waiting bucket has its final cost
// (a cheaper way to it would come from a node of that bucket or later, plus
// a step of at least `width`), so the nodes of one bucket come off in any
// order, here last in, first out: the keyed heap by bucket, newest first.
// Superseded entries stay and are skipped by the caller.
class DialBuckets {
public:
    // The most buckets a push may reach past the lowest; one further fails.
    static constexpr int64_t kMaxSpan = int64_t{1} << 20;

    // False when the width is not positive or the steps too unequal.
    bool reset(double cheapestStep, double dearestStep) {
        if (!(cheapestStep > 0.0) || !(dearestStep / cheapestStep <= 4096.0)) return false;
        perWidth = 1.0 / cheapestStep;
        heap.clear();
        low = 0;
        pushes = 0;
        return true;
    }
    bool empty() const { return heap.empty(); }
    int32_t top() const { return heap.top().node; }
    // False when the key lies further ahead than kMaxSpan buckets.
    bool push(double key, int32_t node) {
        const auto b = std::max(low, static_cast<int64_t>(key * perWidth));
        if (b - low + 2 > kMaxSpan) return false;
        heap.push({b, ~pushes++, node});
        return true;
    }
    // The lowest bucket's last entry; the caller knows one waits.
    int32_t pop() {
        const auto e = heap.pop();
        low = e.key;
        return e.node;
    }
    // A cost no waiting node is below (the lowest waiting bucket's start,
    // less one bucket for the rounding of the reciprocal).
    double lowerBound() {
        if (!heap.empty()) low = heap.top().key;
        return static_cast<double>(low - 1) / perWidth;
    }

private:
    KeyedHeap<int64_t> heap;
    double perWidth = 1.0;
    int64_t low = 0;
    uint64_t pushes = 0;
};

}  // namespace search_internal
