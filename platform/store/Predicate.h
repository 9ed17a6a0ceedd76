#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace store {

// A typed fetch condition: attribute key, operator and a value that is always bound into the
// query, never pasted into SQL text. Semantics are SQLite's on TEXT columns:
// - Equal / NotEqual treat an absent value as a value of its own: Equal with no value finds
//   objects whose attribute is absent, NotEqual "x" also finds objects whose attribute is absent;
// - Less ... GreaterOrEqual compare bytes of the UTF-8 text; an absent side never matches;
// - Like: "%" any run, "_" one character, ASCII letters case-insensitive;
// - BeginsWith / Contains: case-sensitive, on whole characters.
class Predicate {
public:
    enum class Operator {
        Equal,
        NotEqual,
        Less,
        LessOrEqual,
        Greater,
        GreaterOrEqual,
        Like,
        BeginsWith,
        Contains
    };

    struct Comparison {
        std::string key;
        Operator op = Operator::Equal;
        std::optional<std::string> value;
    };
    // Every term (all) or at least one term (any); all of none holds, any of none does not.
    struct Compound {
        bool all = true;
        std::vector<Predicate> terms;
    };

    static Predicate compare(std::string key, Operator op, std::optional<std::string> value);
    static Predicate allOf(std::vector<Predicate> terms);
    static Predicate anyOf(std::vector<Predicate> terms);

    const std::variant<Comparison, Compound>& node() const { return node_; }

private:
    explicit Predicate(std::variant<Comparison, Compound> node) : node_(std::move(node)) {}

    std::variant<Comparison, Compound> node_;
};

}  // namespace store
