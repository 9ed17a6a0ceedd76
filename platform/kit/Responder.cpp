/*
 * Keeps the focus in one pointer shared by the whole process and passes touches along the
 * responder chain. Each default touch method hands its touches to the next responder, until one
 * overrides the method or the chain ends.
 */
#include "kit/Responder.h"

namespace kit {

namespace {

// Weak, so the focus keeps nobody alive; once its holder is destroyed, there is no first
// responder.
std::weak_ptr<Responder>& focus() {
    static std::weak_ptr<Responder> current;
    return current;
}

}  // namespace

std::shared_ptr<Responder> Responder::firstResponder() {
    return focus().lock();
}

void Responder::setFirstResponder(const std::shared_ptr<Responder>& responder) {
    focus() = responder;
}

bool Responder::isFirstResponder() const {
    return firstResponder().get() == this;
}

bool Responder::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto self = sharedOf(this);
    if (!self) return false;
    // Comes after the checks on this responder, so a request that fails them leaves the focus
    // where it was. A holder that refuses to resign keeps it.
    if (auto current = firstResponder(); current && !current->resignFirstResponder()) return false;
    setFirstResponder(self);
    return true;
}

bool Responder::resignFirstResponder() {
    if (isFirstResponder()) setFirstResponder(nullptr);
    return true;
}

void Responder::forceResignFirstResponder() {
    if (isFirstResponder()) setFirstResponder(nullptr);
}

void Responder::touchesBegan(const TouchSet& touches, const Event& event) {
    if (auto next = nextResponder()) next->touchesBegan(touches, event);
}

void Responder::touchesMoved(const TouchSet& touches, const Event& event) {
    if (auto next = nextResponder()) next->touchesMoved(touches, event);
}

void Responder::touchesEnded(const TouchSet& touches, const Event& event) {
    if (auto next = nextResponder()) next->touchesEnded(touches, event);
}

void Responder::touchesCancelled(const TouchSet& touches, const Event& event) {
    if (auto next = nextResponder()) next->touchesCancelled(touches, event);
}

}  // namespace kit
