/*
 * Builds the contact picker as a stack of choice lists and turns taps into delegate calls. Loading
 * the view reads the address book once and installs the people list; tapping a person either
 * reports that person or pushes a list of phone numbers, whose taps are reported in turn. The
 * device's major version decides which family of delegate methods is called. The picker never
 * dismisses itself.
 */
#include "kit/PeoplePickerNavigationController.h"

#include <algorithm>

#include "kit/AddressBook.h"
#include "kit/BarButtonItem.h"
#include "kit/NavigationItem.h"
#include "kit/PeoplePickerNavigationControllerDelegate.h"
#include "kit/detail/ChoiceListController.h"
#include "sys/Device.h"

namespace kit {

namespace {

std::string displayName(const Person& person) {
    // A missing name counts as empty, so last name "王" and first name "小明" give "王小明" with no
    // space; only when both are empty does the fallback text appear.
    const std::string name = person.lastName.value_or("") + person.firstName.value_or("");
    return name.empty() ? "无姓名" : name;
}

}  // namespace

void PeoplePickerNavigationController::loadView() {
    NavigationController::loadView();
    // The screens call back through weak pointers: the picker owns them.
    std::weak_ptr<PeoplePickerNavigationController> weak = weakOf(this);
    // The callback below captures its own copy of this list, so a tapped index still matches its
    // row if the address book changes later.
    const auto people = AddressBook::people();
    std::vector<detail::ChoiceList::Row> rows;
    for (const auto& person : people) rows.push_back({.text = displayName(person)});
    auto list = std::make_shared<detail::ChoiceListController>("通讯录", std::move(rows),
                                                               [weak, people](std::size_t index) {
                                                                   if (auto self = weak.lock())
                                                                       self->personTapped(people[index]);
                                                               });
    list->navigationItem()->setRightBarButtonItem(
        std::make_shared<BarButtonItem>("取消", BarButtonItemStyle::Plain, [weak] {
            auto self = weak.lock();
            if (!self) return;
            if (auto d = self->peoplePickerDelegate()) d->peoplePickerNavigationControllerDidCancel(*self);
        }));
    setViewControllers({list});
}

// An empty list means no filter, so every property passes.
bool PeoplePickerNavigationController::displays(PersonProperty property) const {
    return displayed_.empty() ||
           std::find(displayed_.begin(), displayed_.end(), property) != displayed_.end();
}

void PeoplePickerNavigationController::personTapped(const Person& person) {
    auto d = peoplePickerDelegate();
    if (sys::Device::majorVersion() >= 8) {
        // With no predicate set, or one that answers no, control falls through and the person's
        // values open. A yes ends here even without a delegate.
        if (predicate_ && predicate_(person)) {
            if (d) d->didSelectPerson(*this, person);
            return;
        }
    } else if (d && !d->shouldContinueAfterSelectingPerson(*this, person)) {
        return;
    }
    std::vector<detail::ChoiceList::Row> rows;
    // When phones are filtered out the list is still pushed, but empty.
    if (displays(PersonProperty::Phone)) {
        for (const auto& phone : person.phones) rows.push_back({.text = phone.label, .detail = phone.value});
    }
    std::weak_ptr<PeoplePickerNavigationController> weak = weakOf(this);
    pushViewController(std::make_shared<detail::ChoiceListController>(
                           displayName(person), std::move(rows),
                           [weak, person](std::size_t index) {
                               auto self = weak.lock();
                               if (self) self->valueTapped(person, person.phones[index].identifier);
                           }),
                       true);
}

void PeoplePickerNavigationController::valueTapped(const Person& person, int identifier) {
    auto d = peoplePickerDelegate();
    if (!d) return;
    if (sys::Device::majorVersion() >= 8) {
        d->didSelectPerson(*this, person, PersonProperty::Phone, identifier);
    } else {
        // The answer is dropped, since there is no system action to run on the value.
        d->shouldContinueAfterSelectingPerson(*this, person, PersonProperty::Phone, identifier);
    }
}

}  // namespace kit
