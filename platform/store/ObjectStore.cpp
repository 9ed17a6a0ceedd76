/*
 * Sets up the chain of contexts over one store file and carries work between their queues and the
 * main loop. A save goes through the main context first, then the writer on its own queue, and its
 * outcome is posted back to the main loop. A background fetch runs on a private context, is cut
 * down to object ids there, and becomes main-context objects once back on the main loop. Queued
 * tasks capture the contexts they use by shared_ptr and not the store itself.
 */
#include "store/ObjectStore.h"

#include "store/StoreFile.h"
#include "store/StoreShared.h"
#include "sys/RunLoop.h"

namespace store {

Result<std::unique_ptr<ObjectStore>> ObjectStore::open(Model model, const std::filesystem::path& file,
                                                       std::chrono::milliseconds busyTimeout) {
    auto opened = StoreFile::open(model, file, busyTimeout);
    if (!opened) return opened.error();
    std::shared_ptr<StoreFile> storeFile = std::move(*opened);
    // The model can be moved only now, because StoreFile::open above still read it through a
    // reference.
    auto shared = std::make_shared<StoreShared>(std::move(model), storeFile->largestKey());
    auto writer = Context::make(shared, storeFile, nullptr, Context::Kind::Writer);
    auto main = Context::make(shared, storeFile, writer, Context::Kind::Main);
    // Uses plain new because the constructor is private, which std::make_unique cannot reach.
    return std::unique_ptr<ObjectStore>(
        new ObjectStore(std::move(shared), std::move(storeFile), std::move(writer), std::move(main)));
}

ObjectStore::ObjectStore(std::shared_ptr<StoreShared> shared, std::shared_ptr<StoreFile> file,
                         std::shared_ptr<Context> writer, std::shared_ptr<Context> main)
    : shared_(std::move(shared)),
      file_(std::move(file)),
      writer_(std::move(writer)),
      main_(std::move(main)) {}

// Finishes the writes already asked for, so the file is complete (and, unless a background fetch
// is still under way, closed) when the store is gone.
ObjectStore::~ObjectStore() {
    writer_->drain();
}

const Model& ObjectStore::model() const {
    return shared_->model;
}

std::shared_ptr<Context> ObjectStore::newPrivateContext() {
    return Context::make(shared_, file_, main_, Context::Kind::Private);
}

std::optional<Error> ObjectStore::save(SaveCompletion completion) {
    std::optional<Error> mainError = main_->save();
    // Queued even when the main context's save failed, so the writer still tries what it already
    // holds and the completion still runs. The two errors travel apart: the main context's by
    // return value, the writer's through the completion.
    writer_->perform([writer = writer_, completion = std::move(completion)] {
        std::optional<Error> error = writer->save();
        sys::RunLoop::main().post([completion, error] {
            if (completion) completion(error);
        });
    });
    return mainError;
}

void ObjectStore::fetchInBackground(Query query, FetchCompletion completion) {
    auto context = newPrivateContext();
    // The task captures its own context, since the local pointer is gone before the query runs on
    // the queue.
    context->perform([context, main = main_, query = std::move(query), completion = std::move(completion)] {
        FetchResult found = query(*context);
        std::vector<ObjectId> ids;
        for (const auto& object : found.objects) {
            if (object) ids.push_back(object->objectID());
        }
        std::optional<Error> error = std::move(found.error);
        sys::RunLoop::main().post([main, ids = std::move(ids), error = std::move(error), completion] {
            FetchResult result = error ? FetchResult{{}, error} : main->objects(ids);
            if (completion) completion(std::move(result));
        });
    });
}

void ObjectStore::fetchInBackground(FetchRequest request, FetchCompletion completion) {
    fetchInBackground([request = std::move(request)](Context& context) { return context.fetch(request); },
                      std::move(completion));
}

}  // namespace store
