// Costs of the object store: a sorted first-row fetch over the file alone and with unsaved
// changes laid over it, a background fetch delivered on main, and one save down to the disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "store/ObjectStore.h"
#include "sys/RunLoop.h"

namespace {

// Owns a temporary folder and an object store filled with the given number of saved rows. It also
// takes over the main run loop for its lifetime, since saves and background fetches report back
// there.
class BenchStore {
public:
    explicit BenchStore(int rows) {
        sys::RunLoop::main().adoptCurrentThread();
        // The process id keeps two runs at the same time out of each other's folder; the removal
        // below clears what an earlier process with the same id may have left.
        folder_ = std::filesystem::temp_directory_path() / ("ravo-bench-store-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        auto model = store::Model::make("BenchDB", {{"Item", {"name", "city", "rank"}}});
        auto opened = store::ObjectStore::open(*model, folder_ / "Bench.sqlite");
        store_ = std::move(*opened);
        for (int i = 0; i < rows; ++i) {
            auto item = store_->mainContext().insert("Item");
            // Scatters the names so that insertion order is not name order: with 1000 rows, i = 1,
            // 2, 3 give 919, 838, 757. As 7919 is prime, names stay distinct unless rows is a
            // multiple of it. The int product would overflow past about 271,000 rows.
            item->setValue("name", "name " + std::to_string(i * 7919 % rows));
            item->setValue("city", "city " + std::to_string(i % 50));
        }
        save();
    }
    ~BenchStore() {
        // The store goes first, while its run loop and files still exist; left to the member's own
        // destruction, it would close only after the folder was deleted.
        store_.reset();
        sys::RunLoop::main().reset();
        std::filesystem::remove_all(folder_);
    }

    store::ObjectStore& store() { return *store_; }

    // Makes the asynchronous save blocking by running the main loop until the callback sets the
    // flag. The callback's argument is ignored, so the outcome of the save is not checked.
    void save() {
        bool done = false;
        store_->save([&](auto) { done = true; });
        sys::RunLoop::main().runUntil([&] { return done; });
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<store::ObjectStore> store_;
};

const store::FetchRequest kFirstByName{"Item", std::nullopt, {{"name", true}}, 0, 1};

void BM_FetchFirstSorted(benchmark::State& state) {
    BenchStore bench(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(bench.store().mainContext().fetch(kFirstByName));
}
BENCHMARK(BM_FetchFirstSorted)->Arg(1)->Arg(1000);

void BM_FetchFirstSortedWithPendingChange(benchmark::State& state) {
    BenchStore bench(static_cast<int>(state.range(0)));
    auto first = bench.store().mainContext().fetch(kFirstByName).objects.at(0);
    // Changes a field that is not the sort key, so the same row stays first. It is not saved, so
    // every timed fetch has to take the pending change into account.
    first->setValue("rank", "changed");
    for (auto _ : state) benchmark::DoNotOptimize(bench.store().mainContext().fetch(kFirstByName));
}
BENCHMARK(BM_FetchFirstSortedWithPendingChange)->Arg(1)->Arg(1000);

void BM_FetchInBackground(benchmark::State& state) {
    BenchStore bench(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bool done = false;
        // Waiting for each delivery before the next request keeps one fetch in flight and the
        // captured flag alive.
        bench.store().fetchInBackground(kFirstByName, [&](store::FetchResult) { done = true; });
        sys::RunLoop::main().runUntil([&] { return done; });
    }
}
BENCHMARK(BM_FetchInBackground)->Arg(1)->Arg(1000);

void BM_SaveOneChangeToDisk(benchmark::State& state) {
    BenchStore bench(1);
    auto row = bench.store().mainContext().fetch(kFirstByName).objects.at(0);
    int i = 0;
    for (auto _ : state) {
        // A new value each time (1, 2, 3 and so on) gives every save a real change to write.
        row->setValue("rank", std::to_string(++i));
        bench.save();
    }
}
BENCHMARK(BM_SaveOneChangeToDisk);

}  // namespace
