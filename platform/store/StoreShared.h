#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "store/Model.h"

namespace store {

// What every context and object of one store shares. Objects hold it but not the file, so an
// object kept after the store is gone does not keep the file open.
struct StoreShared {
    StoreShared(Model model, std::int64_t largestKey) : model(std::move(model)), lastKey(largestKey) {}

    const Model model;
    // One lock for the bookkeeping of every context and the values of every object. It is held
    // only for short in-memory work, never across SQL or user code, so a child's save (which
    // writes into its parent) and a fetch on another queue (which reads its parents' pending
    // changes) cannot deadlock.
    std::mutex mutex;
    std::uint64_t generation = 0;  // under mutex; orders the changes recorded in contexts
    std::atomic<std::int64_t> lastKey;
};

}  // namespace store
