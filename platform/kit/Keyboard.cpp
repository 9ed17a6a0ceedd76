/*
 * Routes key presses to the text input that has the focus. `show` records the client weakly,
 * resets the key layout and lets the manager move the screen; `hide` undoes this. The typing calls
 * look the client up through `client` and return false when there is none, so visibility and
 * typing follow the same test.
 */
#include "kit/Keyboard.h"

#include "kit/KeyboardLayout.h"
#include "kit/KeyboardManager.h"
#include "kit/Responder.h"
#include "kit/Screen.h"
#include "kit/TextInput.h"
#include "kit/View.h"
#include "kit/detail/Utf8.h"

namespace kit {

namespace {

std::weak_ptr<Responder>& current() {
    static std::weak_ptr<Responder> client;
    return client;
}

TextInput* input(const std::shared_ptr<Responder>& responder) {
    return dynamic_cast<TextInput*>(responder.get());
}

}  // namespace

bool Keyboard::isVisible() {
    return client() != nullptr;
}

Rect Keyboard::frame() {
    if (!isVisible()) return Rect();
    Rect screen = Screen::bounds();
    return Rect(0, screen.height() - kHeight, screen.width(), kHeight);
}

std::shared_ptr<Responder> Keyboard::client() {
    auto c = current().lock();
    // A recorded client that has lost first responder status counts as no keyboard, even before
    // `hide` is called.
    if (c && !c->isFirstResponder()) return nullptr;
    return c;
}

bool Keyboard::isReturnKeyEnabled() {
    auto c = client();
    auto* in = input(c);
    return in && (!in->traits().enablesReturnKeyAutomatically || in->hasText());
}

bool Keyboard::type(const std::string& text) {
    auto c = client();
    if (!input(c)) return false;
    for (const auto& character : detail::characters(text)) {
        if (character == "\n") {
            pressReturn();
        } else if (auto* in = input(client())) {
            // The client is looked up again for each character, because a key press may move the
            // focus or end editing; later characters then go to the new client or are dropped.
            in->insertText(character);
        }
    }
    return true;
}

bool Keyboard::paste(const std::string& text) {
    auto c = client();
    auto* in = input(c);
    if (!in) return false;
    // Line breaks in the text are inserted as they are, without the return key's enabled check.
    in->insertText(text);
    return true;
}

bool Keyboard::deleteBackward() {
    auto c = client();
    auto* in = input(c);
    if (!in) return false;
    in->deleteBackward();
    return true;
}

bool Keyboard::pressReturn() {
    auto c = client();
    // False also when there is no client, so the cast on the next line cannot give null.
    if (!isReturnKeyEnabled()) return false;
    input(c)->insertText("\n");
    return true;
}

void Keyboard::show(const std::shared_ptr<Responder>& client) {
    current() = client;
    if (auto* in = input(client)) KeyboardLayout::reset(in->traits().keyboardType);
    if (auto* view = dynamic_cast<View*>(client.get())) KeyboardManager::shared().keyboardWillShow(*view);
}

void Keyboard::hide(const Responder& client) {
    // When focus passes from one field to another, a late `hide` from the old one must not close
    // the new one's keyboard.
    if (current().lock().get() != &client) return;
    current().reset();
    KeyboardLayout::reset();
    KeyboardManager::shared().keyboardWillHide();
}

void Keyboard::reset() {
    current().reset();
    KeyboardLayout::reset();
}

}  // namespace kit
