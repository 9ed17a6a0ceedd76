#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "gfx/Color.h"
#include "kit/Flags.h"
#include "kit/Geometry.h"
#include "kit/Responder.h"

namespace gfx {
class Canvas;
}

namespace kit {

class GestureRecognizer;
class Layer;
class ViewController;
class Window;

enum class ContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Redraw,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight
};

enum class AutoresizingMask : unsigned {
    None = 0,
    FlexibleLeftMargin = 1u << 0,
    FlexibleWidth = 1u << 1,
    FlexibleRightMargin = 1u << 2,
    FlexibleTopMargin = 1u << 3,
    FlexibleHeight = 1u << 4,
    FlexibleBottomMargin = 1u << 5,
};
template <>
struct IsFlagSet<AutoresizingMask> : std::true_type {};

// A rectangle on screen with subviews, as the platform's view.
//
// Geometry: `center` in the superview's coordinates, `bounds` (its origin is the scroll
// offset of the content) and `transform` about the centre; `frame` is derived from them.
// Hierarchy: a view owns its subviews (front = last); the superview is a non-owning
// back-reference, cleared when the superview goes. Adding a view that already has a superview
// moves it; re-adding it to the same superview brings it to the front.
//
// Layout: `setNeedsLayout` marks the view; the window's update pass (posted on the main run
// loop) or `layoutIfNeeded` calls `layoutSubviews`, top-down. Autoresizing masks follow size
// changes of the superview (flexible width and height keep a subview filling its superview,
// the "fill the superview" constraint).
//
// Drawing: `drawRect` is called with GraphicsContext::current() at the first display and
// after `setNeedsDisplay`, by the window's update pass or `displayIfNeeded` (tests may force it);
// what it draws is cached as the layer's contents. It may change properties or build subviews.
//
// Touches: hidden views, views with user interaction off (and their subviews) and views with
// alpha below 0.01 take no touches; front subviews are tried first; nothing outside a view's
// bounds reaches its subviews.
class View : public Responder {
public:
    explicit View(const Rect& frame = Rect());
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Geometry
    Rect frame() const;
    void setFrame(const Rect& frame);
    const Rect& bounds() const { return bounds_; }
    void setBounds(const Rect& bounds);
    Point center() const { return center_; }
    void setCenter(Point center);
    const AffineTransform& transform() const { return transform_; }
    void setTransform(const AffineTransform& transform);

    // Hierarchy
    std::shared_ptr<View> superview() const;
    View* superviewPointer() const { return superview_; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    virtual void addSubview(const std::shared_ptr<View>& view);
    virtual void insertSubview(const std::shared_ptr<View>& view, int index);
    void insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void bringSubviewToFront(const std::shared_ptr<View>& view);
    void sendSubviewToBack(const std::shared_ptr<View>& view);
    void removeFromSuperview();
    bool isDescendantOfView(const View* view) const;
    std::shared_ptr<Window> window() const;
    // The view itself when it has the tag, else the first descendant with it, depth-first
    // in subview order.
    std::shared_ptr<View> viewWithTag(long tag);

    virtual void willMoveToSuperview(View* newSuperview) {}
    virtual void didMoveToSuperview() {}
    virtual void didMoveToWindow() {}

    // Appearance and interaction
    long tag() const { return tag_; }
    void setTag(long tag) { tag_ = tag; }
    bool isHidden() const { return hidden_; }
    virtual void setHidden(bool hidden);
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    std::optional<gfx::Color> backgroundColor() const;
    virtual void setBackgroundColor(const std::optional<gfx::Color>& color);
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
    void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }
    bool clipsToBounds() const;
    void setClipsToBounds(bool clips);
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode);
    // Own tint, else the superview's, else the system blue.
    gfx::Color tintColor() const;
    void setTintColor(const std::optional<gfx::Color>& color);
    const std::optional<gfx::Color>& ownTintColor() const { return tintColor_; }
    AutoresizingMask autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(AutoresizingMask mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool autoresizes) { autoresizesSubviews_ = autoresizes; }
    Layer& layer() const { return *layer_; }

    // Layout
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Lays out this view and its subtree where marked.
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    virtual Size sizeThatFits(Size size) const;
    void sizeToFit();

    // Drawing
    void setNeedsDisplay();
    bool needsDisplay() const { return needsDisplay_; }
    // Runs the drawing hook of every marked view of this subtree.
    void displayIfNeeded();
    virtual void drawRect(const Rect& rect) {}
    // What built-in views draw every frame without a drawing hook (images, bars), in the view's
    // own coordinates (those of its subviews' frames), over the background and under the
    // subviews; and what they draw over their subviews (separators). Called by the renderer.
    virtual void drawOwnContent(gfx::Canvas& canvas) const {}
    virtual void drawOverlay(gfx::Canvas& canvas) const {}
    // Whether what lies under the view cannot be read through it although its background is
    // not opaque (a bar frosts it).
    virtual bool hidesWhatIsUnder() const { return false; }
    // What it hides of what lies under it, in its own coordinates: its bounds, or more where it
    // draws past them (a bar's backdrop reaches up under the status bar).
    virtual Rect hiddenBounds() const { return bounds(); }
    // Where the view's own drawing (background, edges, own content, overlay) can leave ink, in its
    // own coordinates: its bounds with a point round them for edge lines, or more; none when it
    // cannot tell (it draws past its bounds by an amount it does not know). The renderer sizes a
    // faded view's group by it.
    virtual std::optional<Rect> ownInkBounds() const { return bounds().insetBy(-1, -1); }

    // Resigns the first responder when it is this view or inside it; `force` skips its
    // should-end question. Returns whether no first responder is left inside.
    bool endEditing(bool force);

    // Touches
    virtual std::shared_ptr<View> hitTest(Point point, const Event* event);
    virtual bool pointInside(Point point, const Event* event) const;
    std::shared_ptr<Responder> nextResponder() const override;

    // Coordinates; a null view means the window (the root of the hierarchy).
    Point convertPoint(Point point, const View* toView) const;
    Point convertPointFrom(Point point, const View* fromView) const;
    Rect convertRect(const Rect& rect, const View* toView) const;
    Rect convertRectFrom(const Rect& rect, const View* fromView) const;

    // Gestures
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

    // The controller whose root view this is.
    std::shared_ptr<ViewController> viewController() const { return controller_.lock(); }
    void setViewController(const std::weak_ptr<ViewController>& controller) { controller_ = controller; }

protected:
    // Called when the bounds size changed (after autoresizing the subviews).
    virtual void boundsSizeChanged() {}
    // Called when the bounds origin (the content offset) changed.
    virtual void boundsOriginChanged() {}
    // Draws the layer contents with GraphicsContext::current() set; the default runs drawRect.
    virtual void drawContents(const Rect& bounds) { drawRect(bounds); }

private:
    friend class Window;

    Point toSuperview(Point p) const;
    Point fromSuperview(Point p) const;
    Point fromRoot(Point p) const;
    void attach(const std::shared_ptr<View>& view, std::size_t index);
    void autoresize(Size oldSize);
    void layoutSubtree();
    void notifyWindowChange();
    void scheduleWindowUpdate() const;
    void display();

    Point center_;
    Rect bounds_;
    AffineTransform transform_;
    View* superview_ = nullptr;
    std::vector<std::shared_ptr<View>> subviews_;
    std::shared_ptr<Layer> layer_;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    std::weak_ptr<ViewController> controller_;
    std::optional<gfx::Color> tintColor_;
    long tag_ = 0;
    double alpha_ = 1;
    bool hidden_ = false;
    bool userInteractionEnabled_ = true;
    bool multipleTouchEnabled_ = false;
    bool opaque_ = true;
    bool autoresizesSubviews_ = true;
    bool needsLayout_ = true;
    bool needsDisplay_ = true;
    bool drawsContent_ = false;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    AutoresizingMask autoresizingMask_ = AutoresizingMask::None;
};

}  // namespace kit
