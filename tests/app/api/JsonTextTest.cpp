// Reply bodies parse to the values the JSON library gives them, long strings included (which are set
// aside before parsing), and bodies it rejects are rejected.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "api/JsonText.h"

namespace ravo {
namespace {

using nlohmann::json;

TEST(JsonText, ParsesLikeTheLibraryWhateverTheLongStrings) {
    const std::string l(3000, 'A');
    const std::string m = "上海" + std::string(1500, 'z');
    const std::string cases[] = {
        R"({"MC":"1000","MS":"成功","Content":")" + l + R"("})",
        R"({"Content" : ")" + l + R"(" , "Next":")" + m + R"("})",
        R"([")" + l + R"(",")" + m + R"(",{"k":[")" + l + R"("]},""])",
        R"({"a":")" + l + R"(","a":")" + m + R"("})",                     // the last of a key wins
        R"({")" + l + R"(":1,")" + m + R"(" :")" + l + R"("})",           // long keys
        R"({"e":")" + l + R"(\n\"quoted\" \u4e0a)" + l + R"("})",        // escapes: parsed as they stand
        R"({"z":")" + l + R"(\u0000)" + l + R"(","y":")" + m + R"("})",  // a NUL in the body
        R"({"c":")" + l + "\x01" + l + R"("})",                           // control character: rejected
        R"({"a":")" + l + R"(" "b":1})",                                  // comma missing
        R"({"a":")" + l + R"("})" + "x",                                  // trailing text
        R"({"a":tru")" + l + R"("})",                                     // inside a literal
        R"({"a":")" + l,                                                  // never closed
        R"(")" + l + R"(")",                                              // a bare string
    };
    for (const std::string& text : cases) {
        const json expected = json::parse(text, nullptr, false);
        const auto parsed = parseJsonText(text);
        if (expected.is_discarded()) {
            EXPECT_FALSE(parsed) << text.substr(0, 40);
        } else {
            ASSERT_TRUE(parsed) << text.substr(0, 40);
            EXPECT_EQ(*parsed, expected) << text.substr(0, 40);
        }
    }
}

}  // namespace
}  // namespace ravo
