#pragma once

#include <memory>

#include "kit/Object.h"
#include "kit/Touch.h"

namespace kit {

// Receives touches and keeps the first-responder (keyboard focus) role. Touches a responder
// does not handle climb to its next responder: a view's controller (for a controller's root
// view) or its superview, then the window.
class Responder : public Object {
public:
    virtual std::shared_ptr<Responder> nextResponder() const { return nullptr; }

    virtual bool canBecomeFirstResponder() const { return false; }
    // Takes the focus, asking the current first responder to give it up first.
    virtual bool becomeFirstResponder();
    // Gives the focus up; true when this responder does not hold it.
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    // Gives the focus up without asking (endEditing with force, removal from a window).
    virtual void forceResignFirstResponder();

    // The one responder that holds the focus, if any.
    static std::shared_ptr<Responder> firstResponder();
    // Forgets the first responder without telling it (test isolation).
    static void clearFirstResponder() { setFirstResponder(nullptr); }

    virtual void touchesBegan(const TouchSet& touches, const Event& event);
    virtual void touchesMoved(const TouchSet& touches, const Event& event);
    virtual void touchesEnded(const TouchSet& touches, const Event& event);
    virtual void touchesCancelled(const TouchSet& touches, const Event& event);

protected:
    // For subclasses that manage the focus themselves (text inputs).
    static void setFirstResponder(const std::shared_ptr<Responder>& responder);
};

}  // namespace kit
