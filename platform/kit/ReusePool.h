#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kit {

class View;

// Views waiting to be reused, by reuse identifier, and the factories of the identifiers that
// were registered (tables' cells, and collection views' cells and supplementary views).
class ReusePool {
public:
    using Factory = std::function<std::shared_ptr<View>()>;

    void registerFactory(const std::string& identifier, Factory factory);
    bool isRegistered(const std::string& identifier) const;
    // A new view from the identifier's factory, or none.
    std::shared_ptr<View> make(const std::string& identifier) const;

    void enqueue(const std::string& identifier, std::shared_ptr<View> view);
    // A free view, or none.
    std::shared_ptr<View> dequeue(const std::string& identifier);
    // Takes `view` out of the free views (a data source handed out a view it kept).
    bool remove(const View* view);
    std::size_t freeCount(const std::string& identifier) const;
    void clear() { free_.clear(); }

private:
    std::map<std::string, std::vector<std::shared_ptr<View>>> free_;
    std::map<std::string, Factory> factories_;
};

}  // namespace kit
