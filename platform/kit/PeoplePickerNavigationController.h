#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "kit/NavigationController.h"
#include "kit/Person.h"

namespace kit {

class PeoplePickerNavigationControllerDelegate;

// The system's contact picker, presented modally by the app: the AddressBook's people ("通讯录",
// "取消" on the right), and for a person, the person's values of the displayed properties (the
// phone numbers, each with its label). Names show last name first, as written in Chinese.
//
// Tapping a person: from version 8, when `predicateForSelectionOfPerson` is set and answers yes
// the delegate's didSelectPerson hears it, otherwise the person's values open; before version 8
// they open when the delegate's shouldContinueAfterSelectingPerson answers yes. Tapping a value
// reaches didSelectPerson with the property and the value's identifier (from version 8) or
// shouldContinueAfterSelectingPerson with them (before). Dismissing is the app's business.
class PeoplePickerNavigationController : public NavigationController {
public:
    PeoplePickerNavigationController() = default;

    std::shared_ptr<PeoplePickerNavigationControllerDelegate> peoplePickerDelegate() const {
        return delegate_.lock();
    }
    void setPeoplePickerDelegate(const std::weak_ptr<PeoplePickerNavigationControllerDelegate>& delegate) {
        delegate_ = delegate;
    }
    // Empty shows every property.
    const std::vector<PersonProperty>& displayedProperties() const { return displayed_; }
    void setDisplayedProperties(const std::vector<PersonProperty>& properties) { displayed_ = properties; }
    const std::function<bool(const Person&)>& predicateForSelectionOfPerson() const { return predicate_; }
    void setPredicateForSelectionOfPerson(std::function<bool(const Person&)> predicate) {
        predicate_ = std::move(predicate);
    }

    // Builds the people list with the view.
    void loadView() override;

private:
    void personTapped(const Person& person);
    void valueTapped(const Person& person, int identifier);
    bool displays(PersonProperty property) const;

    std::weak_ptr<PeoplePickerNavigationControllerDelegate> delegate_;
    std::vector<PersonProperty> displayed_;
    std::function<bool(const Person&)> predicate_;
};

}  // namespace kit
