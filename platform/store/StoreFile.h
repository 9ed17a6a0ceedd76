#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "store/Database.h"
#include "store/FetchRequest.h"
#include "store/Model.h"

namespace store {

// An object's row: its values, or (in a context's pending changes) its deletion.
struct Row {
    std::int64_t key = 0;
    bool deleted = false;
    std::vector<std::optional<std::string>> values;
};

struct RowChange {
    const Entity* entity = nullptr;
    Row row;
};

// The store's SQLite file, behind two connections: the writer, used only on the writer
// context's queue, and a reader shared by every other fetch under a lock. The file runs in WAL
// mode, so reads never wait for a write and see only committed saves; with synchronous=FULL a
// save reported done survives a crash, and a process killed mid-save leaves the last committed
// state (the uncommitted tail of the log is ignored when the file is next opened).
class StoreFile {
public:
    // Both connections wait up to `busyTimeout` for another connection's lock, then fail with Busy.
    static Result<std::unique_ptr<StoreFile>> open(const Model& model, const std::filesystem::path& file,
                                                   std::chrono::milliseconds busyTimeout);

    // The largest object key in the file when it was opened.
    std::int64_t largestKey() const { return largestKey_; }

    // The rows of `request`, as the file holds them with `pending` laid over it (rows changed or
    // deleted in memory but not yet written).
    Result<std::vector<Row>> select(const Entity& entity, const FetchRequest& request,
                                    const std::vector<Row>& pending);
    // The values of one row, or none when the file has no such row.
    Result<std::optional<Row>> lookup(const Entity& entity, std::int64_t key);

    // Writes every change in one transaction: all of them or, with the error, none.
    std::optional<Error> write(const std::vector<RowChange>& changes);

private:
    StoreFile(Database writer, Database reader, std::int64_t largestKey)
        : writer_(std::move(writer)), reader_(std::move(reader)), largestKey_(largestKey) {}

    std::optional<Error> layOver(const Entity& entity, const std::vector<Row>& pending);
    std::optional<Error> writeOne(const RowChange& change);

    Database writer_;
    std::mutex readMutex_;
    Database reader_;
    std::int64_t largestKey_;
};

}  // namespace store
