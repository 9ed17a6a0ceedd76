/*
 * Fills a gallery page with three captioned groups: labels, buttons and a text field, in the order
 * of the calls. Most controls are configured first and then handed to append with a height, while
 * the booking button goes through appendButton. The heights are fixed numbers except for the story
 * paragraph, which is measured.
 */
#include "shell/gallery/TextPage.h"

#include "gfx/Font.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/TextField.h"
#include "kit/Toast.h"

namespace ravo::shell {

namespace {

std::shared_ptr<kit::Label> makeLabel(const std::string& text, const gfx::Font& font,
                                      const gfx::Color& colour) {
    auto label = std::make_shared<kit::Label>();
    label->setText(text);
    label->setFont(font);
    label->setTextColor(colour);
    return label;
}

}  // namespace

void TextPage::build() {
    appendCaption("标签");
    append(makeLabel("欢迎登上海上假日号", gfx::Font::boldSystemFont(22), gfx::Color::black()), 30);
    auto story = makeLabel(
        "上海出发，途经济州岛与福冈，五晚六天。每一段航程都有中文服务与专属管家，"
        "甲板上看日落，剧院里看演出，海上假期从这里启程。",
        gfx::Font::systemFont(15), gfx::Color::white(0.3));
    // Zero lifts the line limit. It has to be set before the text is measured, because the height
    // for contentWidth() depends on how many lines the label may use.
    story->setNumberOfLines(0);
    append(story, story->sizeThatFits({contentWidth(), 0}).height);
    auto price = makeLabel("¥ 3,999 起", gfx::Font::boldSystemFont(20), gfx::Color::orange());
    price->setTextAlignment(gfx::TextAlignment::Right);
    append(price, 26);
    auto clipped = makeLabel("一行放不下的长标题会在末尾截断，后面的文字不再显示出来",
                             gfx::Font::systemFont(15), gfx::Color::black());
    append(clipped, 20);

    appendCaption("按钮");
    // The action holds the page weakly: the page's view holds the button, so a strong capture
    // would close a cycle. A tap after the page is gone does nothing.
    auto weakSelf = kit::weakOf(this);
    appendButton("立即预订", [weakSelf] {
        if (auto self = weakSelf.lock()) kit::Toast::show("已加入预订", self->view());
    });
    auto system = std::make_shared<kit::Button>(kit::ButtonType::System);
    system->setTitle("查看行程详情", kit::ControlState::Normal);
    append(system, 32);
    auto soldOut = std::make_shared<kit::Button>();
    soldOut->setTitle("已售罄", kit::ControlState::Normal);
    // This colour shows only because setEnabled(false) below puts the button in the Disabled
    // state.
    soldOut->setTitleColor(gfx::Color::white(0.6), kit::ControlState::Disabled);
    soldOut->setBackgroundColor(gfx::Color::white(0.88));
    soldOut->layer().setCornerRadius(6);
    soldOut->setEnabled(false);
    append(soldOut, 40);

    appendCaption("输入框");
    auto field = std::make_shared<kit::TextField>();
    field->setPlaceholder("请输入出发城市");
    field->setBorderStyle(kit::TextBorderStyle::RoundedRect);
    field->setBackgroundColor(gfx::Color::whiteColor());
    append(field, 36);
}

}  // namespace ravo::shell
