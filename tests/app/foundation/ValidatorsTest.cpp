/*
 * Runs tables of sample texts through the validators for phone numbers, email addresses,
 * passwords, travel documents, plain text and numbers. A table pairs a text with the expected
 * verdict, and expectCases calls the validator under test on each pair. The tests share no state,
 * so a new rule or edge case needs just another table row. Non-ASCII samples matter as much as the
 * plain ones, since the validators differ in which digits they accept and in how they count
 * characters.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "foundation/Validators.h"

namespace {

struct Case {
    const char* text;
    bool accepted;
};

// Takes a plain function pointer, so a validator must have exactly this signature. The non-fatal
// EXPECT lets the remaining rows run after a mismatch, and the quotes in the message make leading
// or trailing spaces visible.
void expectCases(bool (*check)(const std::string&), std::span<const Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(check(c.text), c.accepted) << '"' << c.text << '"';
}

TEST(ValidatorsTest, PhoneNumberIsElevenDigitsOfAnyScript) {
    const Case cases[] = {
        {"13812345678", true},
        {"1381234567", false},
        {"138123456789", false},
        {"+8613812345678", false},
        {"１３８１２３４５６７８", true},  // full-width digits
        {"1381234567a", false},
        {"", false},
    };
    expectCases(ravo::isLegalPhoneNumber, cases);
}

TEST(ValidatorsTest, EmailAddressFollowsThePieceRule) {
    const Case cases[] = {
        {"user_name-1@mail.example", true},
        {"first.last@localhost", true},  // the "." only before the "@"
        {"user@localhost", false},       // no "." anywhere
        {"a..b@mail.com", false},
        {".a@mail.com", false},
        {"a.@mail.com", false},
        {"a@.mail.com", false},
        {"a@mail.com.", false},
        {"a@mail..com", false},
        {"@mail.com", false},
        {"a@b@mail.com", false},
        {"a b@mail.com", false},
        {"a@mail.com ", false},
        {"用户@邮件.中国", true},
        {"", false},
    };
    expectCases(ravo::isLegalEmailAddress, cases);
}

TEST(ValidatorsTest, PasswordCountsUtf16UnitsOnly) {
    // The accepted length is 6 to 16 units. Six Chinese characters pass as six units although they
    // take 18 bytes in UTF-8, and six spaces pass because content is not looked at.
    const Case cases[] = {
        {"12345", false},
        {"123456", true},
        {"1234567890123456", true},
        {"12345678901234567", false},
        {"      ", true},
        {"密码密码密码", true},
        {"😀😀😀", true},  // three characters, six units
        {"", false},
    };
    expectCases(ravo::isLegalPassword, cases);
}

TEST(ValidatorsTest, PassportAndTravelPermit) {
    // Both accepted samples have nine characters: one letter with eight digits, or two letters
    // with seven. Letter case does not matter, while three letters or none are refused.
    const Case passports[] = {
        {"E12345678", true},  {"ab1234567", true},   {"E123456", false},
        {"123456789", false}, {"ABC1234567", false}, {"E１２３４５６７８", false},  // only 0-9
    };
    expectCases(ravo::isLegelPassport, passports);
    // The accepted samples are C with eight digits and CA with eleven; one digit fewer after C or
    // one more after CA fails. A full-width digit directly after C is refused even though later
    // ones pass.
    const Case permits[] = {
        {"C12345678", true},   {"CA12345678901", true},    {"C1234567", false}, {"CA123456789012", false},
        {"12345678", false},   {"C1２３４５６７８", true},  // digits after the first may be of any script
        {"C１2345678", false},
    };
    expectCases(ravo::isLegelPapers, permits);
}

TEST(ValidatorsTest, LegalStrAndPureNumbers) {
    // A line break is accepted but a space is not, so the rule is not simply "no whitespace".
    const Case strs[] = {
        {"上海-Shanghai2015", true},
        {"第一行\n第二行", true},
        {"a b", false},
        {"龦", false},  // U+9FA6, past the range
        {"", false},
    };
    expectCases(ravo::isLegalStr, strs);
    // Whitespace around the number is tolerated, but the rest of the text must be used up by it:
    // "42a" starts with a valid integer and still fails.
    const Case ints[] = {{"42", true}, {" -42\n", true}, {"4.2", false}, {"42a", false}, {"", false}};
    expectCases(ravo::isPureInt, ints);
    const Case floats[] = {{"4.2", true}, {" 1e3 ", true}, {"4.2.1", false}, {"x", false}};
    expectCases(ravo::isPureFloat, floats);
}

}  // namespace
