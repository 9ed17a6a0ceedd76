#include "orders/RVToursNameInfoVC.h"

#include <string>

#include "foundation/ColorHelpers.h"
#include "kit/Label.h"
#include "kit/Nib.h"
#include "kit/Screen.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVToursNameInfoVC";

constexpr const char* kRules =
    "姓名填写说明\n\n"
    "1. 请填写与所持证件一致的姓名。\n\n"
    "2. 国内游使用身份证出行的旅客，请填写中文姓名，如：张三。\n\n"
    "3. 出境游使用护照或通行证出行的旅客，请按证件上的拼音填写，姓与名之间用“/”分隔，如：ZHANG/SAN。\n\n"
    "4. 姓名中含有生僻字的，可用拼音代替该字，如：王yan。\n\n"
    "5. 姓名过长的，请以证件为准，最多可填写26个字节。";

// The interface file: the rules as one text on the pale ground.
kit::Nib::Objects buildPage(const std::shared_ptr<kit::Object>&) {
    const kit::Rect frame = kit::Screen::applicationFrame();
    auto root = std::make_shared<kit::View>(kit::Rect(0, 0, frame.width(), frame.height() - 44));
    root->setBackgroundColor(ColorRGBWithString("#f5f5f5"));
    auto text = std::make_shared<kit::Label>(kit::Rect(15, 15, frame.width() - 30, 400));
    text->setNumberOfLines(0);
    text->setFont(gfx::Font::systemFont(14));
    text->setTextColor(ColorRGBWithString("#333333"));
    text->setText(kRules);
    // As tall as the rules: a label centres its text, and a taller one left a band above them.
    text->setFrame(kit::Rect(15, 15, frame.width() - 30, text->sizeThatFits({frame.width() - 30, 0}).height));
    root->addSubview(text);
    return kit::Nib::Objects{root};
}

}  // namespace

RVToursNameInfoVC::RVToursNameInfoVC() : RVBaseVC(std::string(kNibName)) {}

void RVToursNameInfoVC::registerNib() {
    kit::Nib::registerNib(kNibName, buildPage);
}

void RVToursNameInfoVC::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    setTitle("常用旅客");
}

}  // namespace ravo
