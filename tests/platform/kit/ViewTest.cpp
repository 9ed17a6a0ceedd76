/*
 * Checks the view tree, view geometry, the link between a view and its layer, class queries, and
 * the routing of touches to views. The plain tests build small trees without a window and read
 * back parents, order and frames. The hit-testing tests need a window, because they send points
 * and taps through it and look at which view receives them. Expected numbers are worked out by
 * hand from the frames given in each test.
 */
#include <cmath>
#include <numbers>

#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/Transform3D.h"
#include "kit/View.h"
#include "kit/Window.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"

namespace {

using kit::Rect;
using kit::View;
using ravo::test::UiTest;

// Tests that look only at the tree pass an empty frame; the tag matters only to the lookup by tag.
std::shared_ptr<View> makeView(Rect frame, long tag = 0) {
    auto v = std::make_shared<View>(frame);
    v->setTag(tag);
    return v;
}

TEST(ViewHierarchy, AddingMovesToFrontAndTakesTheViewFromItsOldParent) {
    auto parent = makeView({0, 0, 100, 100});
    auto other = makeView({0, 0, 100, 100});
    auto a = makeView({}), b = makeView({});
    parent->addSubview(a);
    parent->addSubview(b);
    parent->addSubview(a);  // re-adding brings it to the front
    ASSERT_EQ(parent->subviews().size(), 2u);
    EXPECT_EQ(parent->subviews().back(), a);

    other->addSubview(a);
    EXPECT_EQ(parent->subviews().size(), 1u);
    EXPECT_EQ(a->superview(), other);

    auto white = makeView({});
    other->insertSubview(white, 0);
    EXPECT_EQ(other->subviews().front(), white);
    // Takes `b` out of its old parent as addSubview does. The order in `other` is now white, b, a,
    // from back to front.
    other->insertSubviewAbove(b, white);
    EXPECT_EQ(other->subviews()[1], b);
    EXPECT_EQ(parent->subviews().size(), 0u);

    a->removeFromSuperview();
    EXPECT_EQ(a->superview(), nullptr);
    EXPECT_EQ(other->subviews().size(), 2u);
}

// The forbidden call is simply ignored: it leaves both views as they were. A cycle would give
// walks up or down the tree no end, and parents that own their subviews would keep each other
// alive.
TEST(ViewHierarchy, AViewCannotContainItsOwnAncestor) {
    auto root = makeView({}), child = makeView({});
    root->addSubview(child);
    child->addSubview(root);
    EXPECT_EQ(root->superview(), nullptr);
    EXPECT_TRUE(child->subviews().empty());
}

TEST(ViewHierarchy, SuperviewIsClearedWhenTheParentGoes) {
    // Held outside the inner block so that it outlives its parent. The link upwards must neither
    // keep the parent alive nor point at it once it is gone.
    auto child = makeView({});
    {
        auto parent = makeView({});
        parent->addSubview(child);
    }
    EXPECT_EQ(child->superview(), nullptr);
}

TEST(ViewHierarchy, ViewWithTagTestsItselfThenDescendantsDepthFirstInSubviewOrder) {
    auto root = makeView({}, 7);
    // Two views share tag 5 on purpose: `deep` is lower in the tree but in the earlier branch, so
    // a search level by level would find `second` instead.
    auto first = makeView({}, 1), deep = makeView({}, 5), second = makeView({}, 5);
    root->addSubview(first);
    first->addSubview(deep);
    root->addSubview(second);
    EXPECT_EQ(root->viewWithTag(7), root);
    EXPECT_EQ(root->viewWithTag(5), deep);  // the earlier-added branch first
    EXPECT_EQ(root->viewWithTag(9), nullptr);
}

TEST(ViewGeometry, FrameFollowsCentreBoundsAndTransform) {
    auto v = makeView({10, 20, 100, 40});
    EXPECT_EQ(v->center(), (kit::Point{60, 40}));
    EXPECT_EQ(v->bounds(), Rect(0, 0, 100, 40));

    v->setTransform(kit::AffineTransform::rotation(std::numbers::pi / 2));
    // The turn is about the centre (60, 40), which stays put. A box of 100 by 40 becomes 40 by
    // 100, so its corner is at 60 - 20 = 40 and 40 - 50 = -10.
    EXPECT_EQ(v->frame(), Rect(40, -10, 40, 100));
    v->setTransform(kit::AffineTransform::rotation(-std::numbers::pi / 2));
    EXPECT_EQ(v->frame(), Rect(40, -10, 40, 100));

    // A frame set under a quarter turn sizes the bounds the other way round.
    v->setFrame(Rect(0, 0, 30, 80));
    // On screen the view is 30 by 80, so unturned it is 80 by 30. Its centre has moved to (15,
    // 40).
    EXPECT_EQ(v->bounds().size, (kit::Size{80, 30}));
    v->setTransform(kit::AffineTransform::identity());
    // Without the turn the frame is laid out around that centre: 15 - 40 = -25 and 40 - 15 = 25.
    EXPECT_EQ(v->frame(), Rect(-25, 25, 80, 30));
}

TEST(ViewGeometry, PointsConvertThroughOffsetsAndScrollOrigins) {
    auto root = makeView({0, 0, 320, 480});
    auto scroller = makeView({10, 20, 100, 100});
    auto inner = makeView({5, 200, 50, 50});
    root->addSubview(scroller);
    scroller->addSubview(inner);
    // Moving the bounds origin shifts what is shown inside without touching the subviews' own
    // frames.
    scroller->setBounds(Rect(0, 180, 100, 100));  // scrolled down 180
    // Across, 5 + 10 = 15; down, 200 - 180 + 20 = 40. A null target stands for the top of the
    // tree, and the next line undoes the same steps.
    EXPECT_EQ(inner->convertPoint({0, 0}, nullptr), (kit::Point{15, 40}));
    EXPECT_EQ(root->convertPoint({15, 40}, inner.get()), (kit::Point{0, 0}));
    EXPECT_EQ(inner->convertRect(Rect(0, 0, 10, 10), root.get()), Rect(15, 40, 10, 10));
}

TEST(ViewGeometry, AutoresizingFillsTheSuperviewAndKeepsFixedMargins) {
    auto parent = makeView({0, 0, 200, 100});
    auto fill = makeView({0, 0, 200, 100});
    fill->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth | kit::AutoresizingMask::FlexibleHeight);
    auto pinned = makeView({150, 10, 40, 20});
    pinned->setAutoresizingMask(kit::AutoresizingMask::FlexibleLeftMargin);
    parent->addSubview(fill);
    parent->addSubview(pinned);
    parent->setFrame(Rect(0, 0, 300, 150));
    EXPECT_EQ(fill->frame(), Rect(0, 0, 300, 150));
    // The right margin, 200 - 150 - 40 = 10, is fixed and the left one gives way, so x becomes 300
    // - 40 - 10 = 250. Nothing vertical is flexible, so y and height stay.
    EXPECT_EQ(pinned->frame(), Rect(250, 10, 40, 20));
}

TEST(ViewLayer, BackgroundIsTheLayerBackgroundAndClippingIsMasking) {
    auto v = makeView({0, 0, 10, 10});
    v->layer().setBackgroundColor(gfx::Color::black().withAlpha(0.5));
    // A translucent background is a property of the colour alone and must not fade the view with
    // its content.
    EXPECT_EQ(v->alpha(), 1.0);
    EXPECT_EQ(v->backgroundColor(), gfx::Color::black().withAlpha(0.5));
    v->setClipsToBounds(true);
    EXPECT_TRUE(v->layer().masksToBounds());
    EXPECT_EQ(v->layer().frame(), v->frame());
}

TEST(ViewLayer, ScaleThenTranslateMovesByATranslationActingFirst) {
    double w = 320;
    // The translation is applied to the point before the scale: 0 goes to -160 and then to -80,
    // which is -w/4. Applied last, it would not be halved and would give -160.
    auto t = kit::Transform3D::makeScale(0.5, 0.5, 0.5).translated(-w / 2, 0, 0);
    kit::Point p = t.apply({0, 0});
    EXPECT_DOUBLE_EQ(p.x, -w / 4);  // half size, W/4 left of rest
    EXPECT_DOUBLE_EQ(t.apply({10, 0}).x, -w / 4 + 5);
}

TEST(ClassTests, ExactClassAndKindOfDiffer) {
    struct FancyLabel : kit::Label {};
    auto plain = std::make_shared<kit::Label>();
    auto fancy = std::make_shared<FancyLabel>();
    EXPECT_TRUE(kit::isMemberOf<kit::Label>(plain.get()));
    EXPECT_FALSE(kit::isMemberOf<kit::Label>(fancy.get()));
    EXPECT_TRUE(kit::isKindOf<kit::Label>(fancy.get()));
    EXPECT_FALSE(kit::isKindOf<kit::Button>(plain.get()));
    EXPECT_EQ(plain->className(), "Label");
    // The name comes without its namespace, and for a local struct without the function around it.
    EXPECT_EQ(fancy->className(), "FancyLabel");
}

class HitTestingTest : public UiTest {};

TEST_F(HitTestingTest, HiddenTransparentAndInteractionOffSubtreesTakeNoTouches) {
    auto root = makeView({0, 0, 375, 667});
    window()->addSubview(root);
    struct Case {
        const char* name;
        // Applied to the sheet only, while the point tested also lies inside its subview. Getting
        // `root` back shows that the whole subtree is skipped, not just the sheet.
        std::function<void(View&)> spoil;
    };
    const Case cases[] = {
        {"hidden", [](View& v) { v.setHidden(true); }},
        {"alpha 0", [](View& v) { v.setAlpha(0); }},
        {"alpha 0.009", [](View& v) { v.setAlpha(0.009); }},
        {"interaction off", [](View& v) { v.setUserInteractionEnabled(false); }},
    };
    for (const auto& c : cases) {
        auto sheet = makeView({0, 0, 375, 667});
        auto inner = makeView({10, 10, 50, 50});
        sheet->addSubview(inner);
        root->addSubview(sheet);
        c.spoil(*sheet);
        EXPECT_EQ(window()->hitTest({20, 20}, nullptr), root) << c.name;
        // Clears the way so that the next case meets only its own sheet.
        sheet->removeFromSuperview();
    }
    auto shown = makeView({0, 0, 375, 667});
    // The smallest alpha tested that still takes touches; 0.009 above does not.
    shown->setAlpha(0.01);
    root->addSubview(shown);
    EXPECT_EQ(window()->hitTest({20, 20}, nullptr), shown);
}

TEST_F(HitTestingTest, FrontSubviewsWinAndNothingOutsideAParentReachesItsSubviews) {
    auto back = makeView({0, 0, 100, 100});
    auto front = makeView({50, 50, 100, 100});
    auto overhang = makeView({90, 0, 50, 20});  // sticks out of `back`
    back->addSubview(overhang);
    window()->addSubview(back);
    window()->addSubview(front);
    // The point lies in both views, and the one added later is in front.
    EXPECT_EQ(window()->hitTest({60, 60}, nullptr), front);
    EXPECT_EQ(window()->hitTest({95, 10}, nullptr), overhang);
    // The point is inside the overhanging view, which reaches x = 140, but outside its parent,
    // which ends at 100. The parent is ruled out first, so the subview is not considered.
    EXPECT_EQ(window()->hitTest({120, 10}, nullptr), window());  // beyond back's bounds
}

TEST_F(HitTestingTest, UnhandledTouchesClimbAndDisabledControlsLetTouchesThrough) {
    struct Recorder : View {
        using View::View;
        int began = 0;
        // Counts the touch and does not pass it on, so a touch that gets here stops climbing.
        void touchesBegan(const kit::TouchSet&, const kit::Event&) override { ++began; }
    };
    auto row = std::make_shared<Recorder>(Rect(0, 0, 375, 44));
    auto label = std::make_shared<kit::Label>(Rect(0, 0, 100, 44));
    label->setUserInteractionEnabled(true);  // takes the touch but does not handle it
    auto button = std::make_shared<kit::Button>(Rect(200, 0, 100, 44));
    button->setEnabled(false);
    int pressed = 0;
    button->addTarget(kit::ControlEvent::TouchUpInside, [&] { ++pressed; });
    row->addSubview(label);
    row->addSubview(button);
    window()->addSubview(row);
    EXPECT_TRUE(ravo::test::ui::tap(label));
    ravo::test::ui::tap(button);
    EXPECT_EQ(pressed, 0);
    // One touch climbed from the label, which had no use for it; the other went past the disabled
    // button to the row behind it.
    EXPECT_EQ(row->began, 2);
}

}  // namespace
