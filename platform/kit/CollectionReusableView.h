#pragma once

#include <string>

#include "kit/View.h"

namespace kit {

// A view a collection view shows for an item or a supplementary element (a section header)
// and reuses by its identifier once it scrolls away.
class CollectionReusableView : public View {
public:
    explicit CollectionReusableView(const Rect& frame = Rect()) : View(frame) {}

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    // Set by the collection view on the views its registrations make.
    void setReuseIdentifier(const std::string& identifier) { reuseIdentifier_ = identifier; }

    // Called by the collection view before it hands out a reused view.
    virtual void prepareForReuse() {}

private:
    std::string reuseIdentifier_;
};

}  // namespace kit
