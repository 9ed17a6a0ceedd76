#pragma once

namespace kit {

class PeoplePickerNavigationController;
struct Person;
enum class PersonProperty;

// Systems from version 8 call the two didSelectPerson forms, older ones the two
// shouldContinueAfterSelectingPerson forms.
class PeoplePickerNavigationControllerDelegate {
public:
    virtual ~PeoplePickerNavigationControllerDelegate() = default;
    // From version 8: a person whose selection predicate answers yes was tapped.
    virtual void didSelectPerson(PeoplePickerNavigationController& picker, const Person& person) {}
    // From version 8: a value of a person was tapped.
    virtual void didSelectPerson(PeoplePickerNavigationController& picker, const Person& person,
                                 PersonProperty property, int identifier) {}
    // Before version 8: a person was tapped; yes opens the person's values.
    virtual bool shouldContinueAfterSelectingPerson(PeoplePickerNavigationController& picker,
                                                    const Person& person) {
        return true;
    }
    // Before version 8: a value was tapped; the answer asks for the system's own action on it,
    // which this system does not have.
    virtual bool shouldContinueAfterSelectingPerson(PeoplePickerNavigationController& picker,
                                                    const Person& person, PersonProperty property,
                                                    int identifier) {
        return false;
    }
    virtual void peoplePickerNavigationControllerDidCancel(PeoplePickerNavigationController& picker) {}
};

}  // namespace kit
