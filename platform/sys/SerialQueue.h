#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace sys {

// A private serial queue on its own thread: tasks run one at a time, in the order they
// were added. Results go back to the main thread with RunLoop::main().post(...).
// Destruction runs the tasks already queued, then joins the thread.
class SerialQueue {
public:
    explicit SerialQueue(std::string name);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void async(std::function<void()> task);
    // Runs `task` on the queue and waits for it (never call from the queue itself).
    void sync(const std::function<void()>& task);

    const std::string& name() const { return name_; }
    bool isCurrent() const;
    // Tasks added to any queue of the process and not yet finished (a tour waits for none).
    static int busyCount();

private:
    void loop();

    std::string name_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace sys
