/*
 * Keeps a tree of rectangles that store centre, bounds and transform and compute their frame on
 * demand. A size change moves the subviews by their masks and marks layout. Layout and drawing
 * marks stay on the view that set them, while the request for an update climbs to the root and
 * takes effect if that is a Window; later top-down passes clear the marks. A view gains a new
 * superview through attach, which detaches it from the old one before linking it and sending
 * notices. Touches and coordinate conversion follow the same superview links.
 */
#include "kit/View.h"

#include <algorithm>
#include <cmath>

#include "gfx/Image.h"
#include "gfx/ImageOps.h"
#include "kit/Animation.h"
#include "kit/GestureRecognizer.h"
#include "kit/GraphicsContext.h"
#include "kit/Layer.h"
#include "kit/Screen.h"
#include "kit/ViewController.h"
#include "kit/Window.h"
#include "sys/Log.h"

namespace kit {

namespace {

// The platform's default tint (iOS 7 blue).
const gfx::Color kSystemTint = gfx::Color(0, 122.0 / 255, 1);

// Undoes the size part of frame(). For a quarter turn (a = d = 0, b and c of size 1) a 100 x 40
// box gives det = -1, width (0 - 40) / -1 = 40 and height (0 - 100) / -1 = 100.
Size sizeForFrame(Size box, const AffineTransform& t) {
    // The box of a w x h rectangle under t is (|a|w + |c|h) x (|b|w + |d|h); solve for w, h.
    double a = std::abs(t.a), b = std::abs(t.b), c = std::abs(t.c), d = std::abs(t.d);
    double det = a * d - b * c;
    // At 45 degrees the four magnitudes are equal, so the two equations coincide and give no
    // single size; the box itself is used instead of dividing by almost zero.
    if (std::abs(det) < 1e-12) return box;
    return {(d * box.width - c * box.height) / det, (a * box.height - b * box.width) / det};
}

}  // namespace

// The fields are set directly, not through the setters, so building a view notes no animation
// change and runs no hooks.
View::View(const Rect& frame) : layer_(std::make_shared<Layer>(this)) {
    center_ = {frame.midX(), frame.midY()};
    bounds_ = Rect(0, 0, frame.width(), frame.height());
}

// Subviews and recognizers are shared and may outlive this view, so their links back to it are cut
// here.
View::~View() {
    for (auto& sub : subviews_) sub->superview_ = nullptr;
    for (auto& recognizer : recognizers_) recognizer->attach(nullptr);
}

// Geometry

Rect View::frame() const {
    double w = bounds_.width(), h = bounds_.height();
    if (transform_.isIdentity()) return Rect(center_.x - w / 2, center_.y - h / 2, w, h);
    Point corners[] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}};
    // The limits start inverted so that the first corner replaces all four. A 40 x 100 view
    // centred at (50, 50) and turned a quarter has corners at x = -50..50 and y = -20..20, so its
    // frame is (0, 30, 100, 40).
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (Point p : corners) {
        Point q = transform_.apply(p);
        // The translation is taken off each corner and added once to the origin below, so it moves
        // the box without affecting its size.
        q.x -= transform_.tx;
        q.y -= transform_.ty;
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    return Rect(center_.x + transform_.tx + x0, center_.y + transform_.ty + y0, x1 - x0, y1 - y0);
}

void View::setFrame(const Rect& frame) {
    Size size = transform_.isIdentity() ? frame.size : sizeForFrame(frame.size, transform_);
    Point center{frame.midX(), frame.midY()};
    // frame() adds the translation to the centre, so it is subtracted here: with a frame centred
    // at x = 50 and tx = 10, center_.x becomes 40 and frame() reads 50 again.
    if (!transform_.isIdentity()) {
        center.x -= transform_.tx;
        center.y -= transform_.ty;
    }
    setCenter(center);
    // The bounds origin is passed through unchanged, so a new frame does not disturb the scroll
    // offset.
    setBounds(Rect(bounds_.origin, size));
}

void View::setBounds(const Rect& bounds) {
    if (bounds == bounds_) return;
    Size oldSize = bounds_.size;
    bool originChanged = bounds.origin != bounds_.origin;
    // Noted before the assignment, as in the other animated setters, so the old value is still in
    // place during the call. A change of origin alone is not noted.
    if (oldSize != bounds.size) Animation::noteChange(*layer_, "bounds");
    bounds_ = bounds;
    if (oldSize != bounds.size) {
        // Subviews are resized before boundsSizeChanged() runs, so an override of that hook sees
        // them in their new frames.
        if (autoresizesSubviews_) autoresize(oldSize);
        setNeedsLayout();
        if (drawsContent_ || contentMode_ == ContentMode::Redraw) setNeedsDisplay();
        boundsSizeChanged();
    }
    if (originChanged) boundsOriginChanged();
}

void View::setCenter(Point center) {
    if (center == center_) return;
    Animation::noteChange(*layer_, "position");
    center_ = center;
}

void View::setTransform(const AffineTransform& transform) {
    if (transform == transform_) return;
    Animation::noteChange(*layer_, "transform");
    transform_ = transform;
}

// Expects bounds_ to hold the new size already; the old one is passed in because the margins must
// be measured against it.
void View::autoresize(Size oldSize) {
    double dw = bounds_.width() - oldSize.width, dh = bounds_.height() - oldSize.height;
    for (auto& sub : subviews_) {
        auto mask = sub->autoresizingMask_;
        if (mask == AutoresizingMask::None) continue;
        Rect f = sub->frame();
        // Share the change among the flexible parts in proportion to their sizes.
        auto distribute = [](double delta, double before, double size, double after, bool flexBefore,
                             bool flexSize, bool flexAfter, double& outBefore, double& outSize) {
            // Example: a superview grows from 100 to 140 around a subview with x = 20 and width
            // 60, leaving 20 after it. With flexible width and right margin the total is 80, so
            // the width gains 40 * 60 / 80 = 30 and the margin the other 10; x stays 20.
            double total = (flexBefore ? before : 0) + (flexSize ? size : 0) + (flexAfter ? after : 0);
            int count = int(flexBefore) + int(flexSize) + int(flexAfter);
            outBefore = before;
            outSize = size;
            // With nothing flexible on this axis, position and size stay, and the far margin takes
            // up the whole change.
            if (count == 0) return;
            auto share = [&](bool flex, double part) {
                if (!flex) return 0.0;
                // When the flexible parts add up to zero or less, as for a subview reaching past
                // the edge, there is no usable proportion and the change is split evenly.
                return total > 0 ? delta * part / total : delta / count;
            };
            outBefore += share(flexBefore, before);
            outSize += share(flexSize, size);
        };
        double x, w, y, h;
        distribute(dw, f.x(), f.width(), oldSize.width - f.maxX(),
                   hasAny(mask, AutoresizingMask::FlexibleLeftMargin),
                   hasAny(mask, AutoresizingMask::FlexibleWidth),
                   hasAny(mask, AutoresizingMask::FlexibleRightMargin), x, w);
        distribute(dh, f.y(), f.height(), oldSize.height - f.maxY(),
                   hasAny(mask, AutoresizingMask::FlexibleTopMargin),
                   hasAny(mask, AutoresizingMask::FlexibleHeight),
                   hasAny(mask, AutoresizingMask::FlexibleBottomMargin), y, h);
        // A large shrink can push a size below zero, so it stops at zero.
        sub->setFrame(Rect(x, y, std::max(0.0, w), std::max(0.0, h)));
    }
}

// Hierarchy

std::shared_ptr<View> View::superview() const {
    return superview_ ? sharedOf(superview_) : nullptr;
}

void View::addSubview(const std::shared_ptr<View>& view) {
    if (!view) return;
    if (view->superview_ == this) {
        bringSubviewToFront(view);
        return;
    }
    attach(view, subviews_.size());
}

void View::insertSubview(const std::shared_ptr<View>& view, int index) {
    if (!view) return;
    if (view->superview_ == this) {
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        subviews_.erase(it);
        // The index is applied after the erase, so it counts the other subviews: moving A to 1 in
        // [A, B, C] gives [B, A, C]. Negative values mean the back, values past the end the front.
        std::size_t at = std::clamp<std::size_t>(index < 0 ? 0 : std::size_t(index), 0, subviews_.size());
        subviews_.insert(subviews_.begin() + long(at), view);
        return;
    }
    std::size_t at = index < 0 ? 0 : std::min<std::size_t>(std::size_t(index), subviews_.size());
    attach(view, at);
}

void View::attach(const std::shared_ptr<View>& view, std::size_t index) {
    // A cycle must never form, because window(), tintColor() and the other loops over superview_
    // end only on reaching a null superview.
    if (view.get() == this || isDescendantOfView(view.get())) {
        sys::Log::system("kit: a view cannot become a subview of itself or of its own subview");
        return;
    }
    // Read before the view is detached, as that cuts its path to the old root.
    auto oldWindow = view->window();
    if (view->superview_) view->removeFromSuperview();
    view->willMoveToSuperview(this);
    // The hooks run above may have changed subviews_, and inserting past its end would be
    // undefined, so the index is limited again.
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + long(index), view);
    view->superview_ = this;
    view->didMoveToSuperview();
    if (view->window() != oldWindow) view->notifyWindowChange();
    setNeedsLayout();
    view->setNeedsLayout();
    // A display mark set outside a window could not schedule anything at the time, so the request
    // is made now.
    if (view->needsDisplay_) scheduleWindowUpdate();
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling) {
    if (!sibling || sibling->superview_ != this) {
        addSubview(view);
        return;
    }
    if (view && view->superview_ == this) {
        subviews_.erase(std::find(subviews_.begin(), subviews_.end(), view));
        // Looked up after the erase, which invalidates iterators and may shift the sibling. The
        // move is a pure reordering, so no hooks run.
        auto at = std::find(subviews_.begin(), subviews_.end(), sibling);
        subviews_.insert(at, view);
        return;
    }
    auto at = std::find(subviews_.begin(), subviews_.end(), sibling);
    // Taking the sibling's own index puts the view just behind it: V below B in [A, B] goes to 1
    // and gives [A, V, B].
    attach(view, std::size_t(at - subviews_.begin()));
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling) {
    if (!sibling || sibling->superview_ != this) {
        addSubview(view);
        return;
    }
    // Taken out first so that the index below fits the shortened list: V above A in [V, A, B]
    // leaves [A, B], index 1, and ends as [A, V, B].
    if (view && view->superview_ == this)
        subviews_.erase(std::find(subviews_.begin(), subviews_.end(), view));
    auto at = std::find(subviews_.begin(), subviews_.end(), sibling);
    std::size_t index = std::size_t(at - subviews_.begin()) + 1;
    // The erase above left superview_ alone, so this still recognises a view that was already here
    // and puts it back without move notices.
    if (view && view->superview_ == this) {
        subviews_.insert(subviews_.begin() + long(index), view);
        return;
    }
    attach(view, index);
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    subviews_.erase(it);
    subviews_.push_back(view);
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    subviews_.erase(it);
    subviews_.insert(subviews_.begin(), view);
}

void View::removeFromSuperview() {
    View* parent = superview_;
    if (!parent) return;
    auto it = std::find_if(parent->subviews_.begin(), parent->subviews_.end(),
                           [this](const auto& v) { return v.get() == this; });
    if (it == parent->subviews_.end()) return;
    auto keep = *it;  // this view may lose its last owner here
    bool wasInWindow = window() != nullptr;
    // Focus held by this view or by anything inside it is given up while the view is still in its
    // tree, so hooks that run on resigning can still reach the window.
    if (auto responder = Responder::firstResponder()) {
        auto* focused = dynamic_cast<View*>(responder.get());
        if (focused && focused->isDescendantOfView(this)) responder->forceResignFirstResponder();
    }
    willMoveToSuperview(nullptr);
    // Searched again because resigning and willMoveToSuperview() run other code that may have
    // changed the list and invalidated the iterator.
    it = std::find(parent->subviews_.begin(), parent->subviews_.end(), keep);
    if (it != parent->subviews_.end()) parent->subviews_.erase(it);
    // Cleared before the notices, so didMoveToSuperview() and didMoveToWindow() see the view
    // already detached.
    superview_ = nullptr;
    didMoveToSuperview();
    if (wasInWindow) notifyWindowChange();
    parent->setNeedsLayout();
}

// A view counts as its own descendant; removeFromSuperview() and endEditing() rely on this to
// cover the view itself.
bool View::isDescendantOfView(const View* view) const {
    for (const View* v = this; v; v = v->superview_) {
        if (v == view) return true;
    }
    return false;
}

std::shared_ptr<Window> View::window() const {
    const View* root = this;
    while (root->superview_) root = root->superview_;
    auto* window = dynamic_cast<const Window*>(root);
    return window ? sharedOf(const_cast<Window*>(window)) : nullptr;
}

void View::notifyWindowChange() {
    didMoveToWindow();
    // Iterates over a copy, because didMoveToWindow() may add or remove subviews; the copy also
    // keeps each child alive during its call.
    auto children = subviews_;
    for (auto& child : children) child->notifyWindowChange();
}

std::shared_ptr<View> View::viewWithTag(long tag) {
    if (tag_ == tag) return sharedOf(this);
    for (auto& sub : subviews_) {
        if (auto found = sub->viewWithTag(tag)) return found;
    }
    return nullptr;
}

// Appearance

void View::setHidden(bool hidden) {
    hidden_ = hidden;
    scheduleWindowUpdate();
}

void View::setAlpha(double alpha) {
    // Limited before the comparison, so 1.5 on a view already at 1 counts as no change and notes
    // no animation.
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha == alpha_) return;
    Animation::noteChange(*layer_, "opacity");
    alpha_ = alpha;
}

std::optional<gfx::Color> View::backgroundColor() const {
    return layer_->backgroundColor();
}

void View::setBackgroundColor(const std::optional<gfx::Color>& color) {
    layer_->setBackgroundColor(color);
}

bool View::clipsToBounds() const {
    return layer_->masksToBounds();
}

void View::setClipsToBounds(bool clips) {
    layer_->setMasksToBounds(clips);
}

void View::setContentMode(ContentMode mode) {
    contentMode_ = mode;
    if (mode == ContentMode::Redraw) setNeedsDisplay();
}

gfx::Color View::tintColor() const {
    for (const View* v = this; v; v = v->superview_) {
        if (v->tintColor_) return *v->tintColor_;
    }
    return kSystemTint;
}

void View::setTintColor(const std::optional<gfx::Color>& color) {
    tintColor_ = color;
    setNeedsDisplay();
}

// Layout

void View::scheduleWindowUpdate() const {
    const View* root = this;
    while (root->superview_) root = root->superview_;
    // Outside a window nothing is scheduled, but the marks stay set, and attach() asks again once
    // the view joins one.
    if (auto* window = dynamic_cast<const Window*>(root)) const_cast<Window*>(window)->scheduleUpdate();
}

void View::setNeedsLayout() {
    needsLayout_ = true;
    scheduleWindowUpdate();
}

void View::layoutIfNeeded() {
    layoutSubtree();
}

void View::layoutSubtree() {
    if (needsLayout_) {
        // Cleared before the hooks run, so a setNeedsLayout() made during layout survives and
        // brings another pass.
        needsLayout_ = false;
        auto controller = viewController();
        if (controller) controller->layoutContainedViews();
        if (controller) controller->viewWillLayoutSubviews();
        layoutSubviews();
        if (controller) controller->viewDidLayoutSubviews();
    }
    // Children are visited even if this view was not marked, since a mark is not copied to the
    // superviews. The list is copied because layout may change it, and the check below skips
    // children removed meanwhile.
    auto children = subviews_;
    for (auto& child : children) {
        if (child->superview_ == this) child->layoutSubtree();
    }
}

Size View::sizeThatFits(Size) const {
    return bounds_.size;
}

void View::sizeToFit() {
    Size size = sizeThatFits(bounds_.size);
    Rect f = frame();
    setFrame(Rect(f.origin, size));
}

// Drawing

void View::setNeedsDisplay() {
    needsDisplay_ = true;
    scheduleWindowUpdate();
}

void View::displayIfNeeded() {
    if (needsDisplay_) {
        // Cleared before drawing, so a setNeedsDisplay() made while drawing is kept for the next
        // pass.
        needsDisplay_ = false;
        if (bounds_.isEmpty()) {
            layer_->setContents(nullptr);
            drawsContent_ = false;
        } else {
            display();
        }
    }
    auto children = subviews_;
    for (auto& child : children) {
        if (child->superview_ == this) child->displayIfNeeded();
    }
}

void View::display() {
    GraphicsContext context(bounds_.size, Screen::scale());
    {
        // The inner block confines the scope to the drawing, so it has ended before the image is
        // taken.
        GraphicsContext::Scope scope(context);
        // The rectangle starts at zero whatever the bounds origin is, so drawing does not depend
        // on the scroll offset.
        drawContents(Rect(0, 0, bounds_.width(), bounds_.height()));
    }
    drawsContent_ = context.hasDrawn();
    auto drawn = context.takeImage();
    if (!drawn) {
        layer_->setContents(nullptr);
        return;
    }
    // Only the part with ink is kept: a cell that draws a rule holds a strip, not its whole size.
    Rect part;
    auto kept = gfx::ImageOps::inked(drawn, part);
    const double w = drawn->pixelWidth(), h = drawn->pixelHeight();
    // The kept part is passed as fractions of the full image: a full-width strip 2 pixels high at
    // y = 98 of 100 becomes (0, 0.98, 1, 0.02).
    layer_->setContents(std::move(kept),
                        Rect(part.x() / w, part.y() / h, part.width() / w, part.height() / h));
}

// Editing

bool View::endEditing(bool force) {
    auto responder = Responder::firstResponder();
    auto* focused = dynamic_cast<View*>(responder.get());
    // The cast also gives null for a focused responder that is not a view, so that case, like no
    // focus at all, reports success.
    if (!focused || !focused->isDescendantOfView(this)) return true;
    if (force) {
        responder->forceResignFirstResponder();
        return true;
    }
    return responder->resignFirstResponder();
}

// Touches

std::shared_ptr<View> View::hitTest(Point point, const Event* event) {
    if (hidden_ || !userInteractionEnabled_ || alpha_ < 0.01) return nullptr;
    if (!pointInside(point, event)) return nullptr;
    // Walked backwards because the last subview is in front. A subview that answers null lets the
    // ones behind it try, and this view takes the touch if none does.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        const auto& sub = *it;
        if (auto hit = sub->hitTest(sub->fromSuperview(point), event)) return hit;
    }
    return sharedOf(this);
}

bool View::pointInside(Point point, const Event*) const {
    return bounds_.contains(point);
}

// A controller's root view passes events to its controller, which continues with that view's
// superview, so the controller sits between the two.
std::shared_ptr<Responder> View::nextResponder() const {
    if (auto controller = controller_.lock()) return controller;
    return superview();
}

// Coordinates

Point View::toSuperview(Point p) const {
    // The middle of the bounds lands on center_. With bounds (0, 100, 200, 200) and centre (100,
    // 100), the point (50, 150) is (-50, -50) from the middle and maps to (50, 50), which is how
    // the origin scrolls content.
    Point local{p.x - (bounds_.origin.x + bounds_.width() / 2),
                p.y - (bounds_.origin.y + bounds_.height() / 2)};
    Point t = transform_.isIdentity() ? local : transform_.apply(local);
    return {center_.x + t.x, center_.y + t.y};
}

// Takes the steps of toSuperview() in reverse: centre off, transform undone, bounds middle added.
Point View::fromSuperview(Point p) const {
    Point d{p.x - center_.x, p.y - center_.y};
    Point l = transform_.isIdentity() ? d : transform_.inverted().apply(d);
    return {l.x + bounds_.origin.x + bounds_.width() / 2, l.y + bounds_.origin.y + bounds_.height() / 2};
}

// Recurses up to the root first, then converts downwards one level at a time as the calls return.
Point View::fromRoot(Point p) const {
    if (!superview_) return p;
    return fromSuperview(superview_->fromRoot(p));
}

// Goes up to the root and down again, so both views must share a root for the result to have
// meaning.
Point View::convertPoint(Point point, const View* toView) const {
    Point p = point;
    for (const View* v = this; v->superview_; v = v->superview_) p = v->toSuperview(p);
    return toView ? toView->fromRoot(p) : p;
}

Point View::convertPointFrom(Point point, const View* fromView) const {
    if (!fromView) return fromRoot(point);
    return fromView->convertPoint(point, this);
}

Rect View::convertRect(const Rect& rect, const View* toView) const {
    Point a = convertPoint(rect.origin, toView);
    Point b = convertPoint({rect.maxX(), rect.maxY()}, toView);
    // Flips and quarter turns can swap the order of the two corners, so the smaller coordinates
    // become the origin and the differences are made positive.
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

Rect View::convertRectFrom(const Rect& rect, const View* fromView) const {
    if (fromView) return fromView->convertRect(rect, this);
    Point a = fromRoot(rect.origin);
    Point b = fromRoot({rect.maxX(), rect.maxY()});
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// Gestures

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    if (!recognizer) return;
    // A recognizer serves one view at a time, so it leaves its old view before it is attached
    // here.
    if (auto old = recognizer->view(); old && old.get() != this) old->removeGestureRecognizer(recognizer);
    if (std::find(recognizers_.begin(), recognizers_.end(), recognizer) != recognizers_.end()) return;
    recognizers_.push_back(recognizer);
    recognizer->attach(this);
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    auto it = std::find(recognizers_.begin(), recognizers_.end(), recognizer);
    if (it == recognizers_.end()) return;
    (*it)->attach(nullptr);
    recognizers_.erase(it);
}

}  // namespace kit
