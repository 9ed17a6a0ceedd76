// The parameters added to the agency's web-page addresses and the readings of addresses the web
// hosts rely on, as tables. Parameter order is a dictionary's, so queries compare as sets.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "api/RVClient.h"
#include "api/RVNetWorkUils.h"
#include "api/RVProductDetailService.h"
#include "crypto/DesCbc.h"
#include "foundation/Settings.h"
#include "support/PlatformTest.h"
#include "sys/Keychain.h"

namespace ravo {
namespace {

using Service = RVProductDetailService;
using Pairs = std::multiset<std::string>;

struct Address {
    std::string base;
    Pairs pairs;
    bool operator==(const Address&) const = default;
};

// Splits at the first "?" and the query at every "&".
Address parse(const std::string& address) {
    const auto question = address.find('?');
    Address parsed{address.substr(0, question), {}};
    if (question == std::string::npos) return parsed;
    std::string query = address.substr(question + 1);
    for (std::size_t start = 0;;) {
        const auto end = query.find('&', start);
        parsed.pairs.insert(query.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parsed;
}

std::string webCipher(const std::string& userID) {
    return crypto::desEncryptText(userID, Settings::current().desKeyWeb);
}

class WebParamsTest : public test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        RVClient::resetSharedInstance();
    }
    void TearDown() override {
        RVClient::resetSharedInstance();
        sys::Keychain::setFailWrites(false);
        PlatformTest::TearDown();
    }

    static void signIn(const std::string& userID) { RVClient::shareInstance()->UserID = userID; }

    // The six app parameters of this device, then the user's two.
    static Pairs appPairs() {
        Pairs pairs{"PhoneType=41", "channel=0", "city=0", "source=iphone", "version=5.3.0"};
        if (auto id = RVNetWorkUils::getDevicephoneId()) pairs.insert("phoneid=" + *id);
        return pairs;
    }
    static Pairs withUser(Pairs pairs, const std::optional<std::string>& userID) {
        pairs.insert("userid=" + userID.value_or("0"));
        pairs.insert("t=" + (userID ? webCipher(*userID) : ""));
        return pairs;
    }
    static Pairs plus(Pairs pairs, std::initializer_list<std::string> more) {
        pairs.insert(more.begin(), more.end());
        return pairs;
    }
};

TEST_F(WebParamsTest, AddressWithoutQueryGainsAppThenUserParameters) {
    const std::string signedOut = Service::getParamsListString("http://h/page");
    EXPECT_EQ(parse(signedOut), (Address{"http://h/page", withUser(appPairs(), std::nullopt)}));
    // The user's two come last in that form; "t=" is there, so no second one is added.
    EXPECT_TRUE(signedOut.ends_with("&userid=0&t=")) << signedOut;

    signIn("10086");
    const std::string signedIn = Service::getParamsListString("http://h/page");
    EXPECT_EQ(parse(signedIn), (Address{"http://h/page", withUser(appPairs(), "10086")}));
    EXPECT_TRUE(signedIn.ends_with("&userid=10086&t=" + webCipher("10086"))) << signedIn;
}

TEST_F(WebParamsTest, QueryIsMergedWithAppAndUserParameters) {
    signIn("10086");
    struct Row {
        std::string address;
        Address expected;
    };
    const Pairs all = withUser(appPairs(), "10086");
    for (const Row& row : {
             // An empty query.
             Row{"http://h/page?", {"http://h/page", all}},
             // Page parameters are kept, a value holding "=" too.
             Row{"http://h/page?rd=5&a=b=c", {"http://h/page", plus(all, {"rd=5", "a=b=c"})}},
             // A name differing only in case keeps its spelling and takes the app value.
             Row{"http://h/page?Version=1.0&city=9", {"http://h/page", plus(all, {"Version=5.3.0"})}},
             // The query is the text after the last "?".
             Row{"http://h/page?x=1?y=2", {"http://h/page", plus(all, {"y=2"})}},
         }) {
        EXPECT_EQ(parse(Service::getParamsListString(row.address)), row.expected) << row.address;
    }
}

// A piece the app does not name is the page's data: kept whole and in its place, whatever its
// shape (a signature's base64 padding, a flag without a value, a repeated name). A piece the app
// names takes its value where the page put it; the app's other parameters follow.
TEST_F(WebParamsTest, PiecesTheAppDoesNotNameAreKeptWholeInTheirPlaces) {
    signIn("10086");
    const Pairs all = withUser(appPairs(), "10086");
    struct Row {
        std::string query;
        std::string leading;
        Pairs pairs;
    };
    for (const Row& row : {
             Row{"1", "1&", plus(all, {"1"})},
             Row{"a=b==", "a=b==&", plus(all, {"a=b=="})},
             Row{"sign=ab+c==&x=1", "sign=ab+c==&x=1&", plus(all, {"sign=ab+c==", "x=1"})},
             Row{"x=1&x=2", "x=1&x=2&", plus(all, {"x=1", "x=2"})},
             Row{"flag&version=9", "flag&version=5.3.0&", plus(all, {"flag"})},
         }) {
        const std::string address = Service::getParamsListString("http://h/page?" + row.query);
        EXPECT_TRUE(address.starts_with("http://h/page?" + row.leading)) << address;
        EXPECT_EQ(parse(address), (Address{"http://h/page", row.pairs})) << row.query;
    }
    // A signed-in user's prepared address, prepared again, still counts as prepared, with one "t".
    const std::string prepared =
        Service::getWebParamsString(Service::getWebParamsString("http://h/page?from=app"));
    EXPECT_TRUE(Service::getURLPatamsState(prepared)) << prepared;
    EXPECT_EQ(parse(prepared), (Address{"http://h/page", plus(all, {"from=app"})}));
}

TEST_F(WebParamsTest, SignedInWithEmptyIdSendsEmptyValues) {
    signIn("");
    EXPECT_EQ(parse(Service::getParamsListString("http://h/page?a=1")),
              (Address{"http://h/page", plus(appPairs(), {"a=1", "userid=", "t="})}));
    EXPECT_TRUE(Service::getParamsListString("http://h/page").ends_with("&userid=0&t="));
}

TEST_F(WebParamsTest, CheckH5tStrAddsTOnlyWithoutAnyTEquals) {
    signIn("10086");
    EXPECT_EQ(Service::checkH5tStr("http://h/p?x=1"), "http://h/p?x=1&t=" + webCipher("10086"));
    EXPECT_EQ(Service::checkH5tStr("http://h/p?start=1"), "http://h/p?start=1");
    EXPECT_EQ(Service::checkH5tStr("http://h/p?t=1"), "http://h/p?t=1");
}

TEST_F(WebParamsTest, DictionaryWithUrlStr) {
    using Dict = std::map<std::string, std::string>;
    EXPECT_EQ(Service::dictionaryWithUrlStr("a=1&b&c=2=3&a=4&d="), (Dict{{"a", "4"}, {"d", ""}}));
    EXPECT_EQ(Service::dictionaryWithUrlStr(""), Dict{});
    EXPECT_EQ(Service::dictionaryWithUrlStr("=v&&x=y"), (Dict{{"", "v"}, {"x", "y"}}));
}

TEST_F(WebParamsTest, IsExistLooksBetweenTheFirstTwoQuestionMarks) {
    for (const auto& [address, expected] : std::vector<std::pair<std::string, bool>>{
             {"http://h/p?VERSION=1", true},
             {"http://h/p?a=1&t=", true},
             {"http://h/p?x=1", false},
             {"http://h/p", false},
             {"http://h/p?x=1?version=1", false},
             {"http://h/p?version", false},
         }) {
        EXPECT_EQ(Service::isExist(address), expected) << address;
    }
}

TEST_F(WebParamsTest, URLPatamsStateCountsExactlySeven) {
    const std::string five = "http://h/p?version=1&source=2&channel=3&phoneid=4&city=5";
    struct Row {
        std::optional<std::string> userID;
        std::string address;
        bool expected;
    };
    const std::string signedIn =
        "http://h/p?version=1&source=2&channel=3&phoneid=4&city=5&userid=10086&t=" + webCipher("10086");
    for (const Row& row : {
             Row{std::nullopt, five + "&userid=0&t=", true},
             // A signed-in "t" ends in "=", is no parameter, and the id makes up for it.
             Row{"10086", signedIn, true},
             Row{std::nullopt, signedIn, false},
             Row{std::nullopt, five + "&para=def", true},
             Row{std::nullopt, five + "&userid=0&para=def", false},
             // Names differing only in case both count: eight is not seven.
             Row{std::nullopt, five + "&userid=0&t=&Version=2", false},
             Row{std::nullopt, five + "&userid=0", false},
             Row{std::nullopt, "http://h/p", false},
             Row{std::nullopt, "http://h/p?x=1?" + five.substr(11) + "&userid=0&t=", false},
         }) {
        RVClient::shareInstance()->UserID = row.userID;
        EXPECT_EQ(Service::getURLPatamsState(row.address), row.expected) << row.address;
    }
}

TEST_F(WebParamsTest, ParametrisedAddressesCountAsPrepared) {
    EXPECT_TRUE(Service::getURLPatamsState(Service::getWebParamsString("http://h/page")));
    signIn("10086");
    EXPECT_TRUE(Service::getURLPatamsState(Service::getWebParamsString("http://h/page?from=app")));
}

const std::regex kRandomValue("rd=([0-7][0-9A-F]){10}");

TEST_F(WebParamsTest, RandomMarkerGetsANewValueAndTheParameters) {
    const std::string first = Service::getWebParamsString("http://h/page?rd=@&a=1");
    const std::string second = Service::getWebParamsString("http://h/page?rd=@&a=1");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(first, match, kRandomValue)) << first;
    const std::string value = match.str();
    EXPECT_EQ(parse(first),
              (Address{"http://h/page", plus(withUser(appPairs(), std::nullopt), {"a=1", value})}));
    EXPECT_EQ(second.find(value), std::string::npos) << "the same random value twice";
}

TEST_F(WebParamsTest, PageDefinedMarkerIsRemovedWithTheCharacterBeforeIt) {
    for (const auto& [address, expected] : std::vector<std::pair<std::string, std::string>>{
             {"http://h/page?a=1&para=def", "http://h/page?a=1"},
             {"http://h/page?para=def", "http://h/page"},
             {"http://h/page?para=def&a=1", "http://h/page?&a="},
             // Nothing is left to shorten.
             {"para=def", ""},
             {"http://h/页?para=def页", "http://h/页?"},
         }) {
        EXPECT_EQ(Service::getWebParamsString(address), expected) << address;
    }
}

TEST_F(WebParamsTest, BothMarkersRebuildThePairs) {
    const auto withoutRandom = [](const std::string& address) {
        return std::regex_replace(address, kRandomValue, "rd=R");
    };
    struct Row {
        std::string address;
        std::string expected;
    };
    for (const Row& row : {
             // No "?": the address with its random value, nothing else.
             Row{"http://h/p/rd=@/para=def", "http://h/p/rd=R/para=def"},
             // App names are given the app value (exact spelling only), the marker becomes
             // "para=end", a pair the address already holds is left out, and so is an empty one.
             Row{"http://h/p?rd=@&PhoneType=9&phonetype=9&para=def&&a=1&a=1",
                 "http://h/p?rd=R&PhoneType=41&phonetype=9&para=end&a=1"},
             // A pair whose text occurs in the base is dropped, even as part of another word.
             Row{"http://h/page?rd=@&para=def&h", "http://h/page?rd=R&para=end"},
         }) {
        EXPECT_EQ(withoutRandom(Service::getWebParamsString(row.address)), row.expected) << row.address;
    }
}

TEST_F(WebParamsTest, BothMarkersWithAnAppNameMergeTheParameters) {
    const std::string address = Service::getWebParamsString("http://h/page?rd=@&City=5&para=def");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(address, match, kRandomValue)) << address;
    EXPECT_EQ(parse(address), (Address{"http://h/page", plus(withUser(appPairs(), std::nullopt),
                                                             {match.str(), "City=0", "para=def"})}));
}

TEST_F(WebParamsTest, SubStringWithUrl) {
    using List = std::vector<std::string>;
    for (const auto& [address, expected] : std::vector<std::pair<std::string, List>>{
             {"http://h/AppDetail/10001/3", {"10001", "3"}},
             {"http://h/AppDetail/10001/3?from=list", {"10001", "3"}},
             {"http://h/AppDetail/10001/3&from=list", {"10001", "3"}},
             {"http://h/AppDetail/10001/3?a=1&b=2", {"10001", "3"}},
             {"http://h/AppDetail/10001/3/x", {"10001", "3", "x"}},
             {"http://h/page?/AppDetail/20001/4", {"20001", "4"}},
             {"http://h/page?/AppDetail/20001/4&a=1", {"20001", "4"}},
             // Addresses without that shape give nothing rather than a piece of the wrong text.
             {"http://h/page&x?/AppDetail/1/3", {}},
             {"http://h/page&/AppDetail/1/3", {}},
             {"http://h/AppDetail", {}},
             {"http://h/page?/AppDe", {}},
         }) {
        EXPECT_EQ(Service::subStringWithUrl(address), expected) << address;
    }
}

// Where the two functions disagree: an address getWebParamsString() has just prepared for
// "http://h/page" that getURLPatamsState() does not accept, so a host that checked it again would
// reload it for ever. The signed-in "t" is a base64 text of 8 * (n / 8 + 1) bytes, which ends in
// "=" unless that length is a multiple of 3: ids of 16 to 23 characters. Without a device id the
// query lacks "phoneid".
TEST_F(WebParamsTest, PreparedAddressesThatDoNotCountAsPrepared) {
    for (const bool deviceID : {false, true}) {
        sys::Keychain::setFailWrites(!deviceID);
        ASSERT_EQ(RVNetWorkUils::getDevicephoneId().has_value(), deviceID);
        for (const std::string page : {"http://h/page", "http://h/page?from=app"}) {
            RVClient::shareInstance()->UserID.reset();
            EXPECT_EQ(Service::getURLPatamsState(Service::getWebParamsString(page)), deviceID)
                << "signed out, device id " << deviceID << ", " << page;
            for (std::size_t length = 1; length <= 30; ++length) {
                const std::string userID(length, '7');
                signIn(userID);
                const bool tHasNoEquals = length >= 16 && length <= 23;
                ASSERT_EQ(webCipher(userID).ends_with("="), !tHasNoEquals) << length;
                const bool prepared = Service::getURLPatamsState(Service::getWebParamsString(page));
                EXPECT_EQ(prepared, deviceID != tHasNoEquals)
                    << "user id of " << length << " characters, device id " << deviceID << ", " << page;
            }
        }
    }
}

}  // namespace
}  // namespace ravo
