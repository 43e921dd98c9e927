// Array allocations that C++20 spells as std::make_shared<T[]>(n) and
// std::make_unique_for_overwrite<T[]>(n). Some standard libraries the program
// is built with (the WebAssembly one among them) lack these two; there the
// same allocation is spelt out, so every caller writes one name on all of them.
#pragma once

#include <cstddef>
#include <memory>

// n value-initialised elements in one shared block.
template <typename T>
std::shared_ptr<T[]> makeSharedArray(std::size_t n) {
#if defined(__cpp_lib_shared_ptr_arrays) && __cpp_lib_shared_ptr_arrays >= 201707L
    return std::make_shared<T[]>(n);
#else
    return std::shared_ptr<T[]>(new T[n]());
#endif
}

// n default-initialised elements: storage that the caller writes before it reads.
template <typename T>
std::unique_ptr<T[]> makeUniqueForOverwrite(std::size_t n) {
#if defined(__cpp_lib_smart_ptr_for_overwrite) && __cpp_lib_smart_ptr_for_overwrite >= 202002L
    return std::make_unique_for_overwrite<T[]>(n);
#else
    return std::unique_ptr<T[]>(new T[n]);
#endif
}
