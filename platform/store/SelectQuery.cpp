/*
 * Turns a fetch request into one SELECT and the list of values for its parameters. The text and
 * the values grow together, first the predicate, then the limit and offset, so the nth "?" belongs
 * to values[n - 1], and bindTo relies on that. Attribute names are checked against the entity
 * before they enter the text. An unknown one ends the build with an error, and the half-built
 * query is dropped.
 */
#include "store/SelectQuery.h"

#include "store/StoreSchema.h"

namespace store {

namespace {

using schema::sqlName;

// Appends to a query it only refers to, so the entity and the query must outlive it. The caller
// writes the WHERE keyword, while order() writes its own ORDER BY.
class Builder {
public:
    Builder(const Entity& entity, SelectQuery& query) : entity_(entity), query_(query) {}

    std::optional<Error> condition(const Predicate& predicate) {
        if (const auto* comparison = std::get_if<Predicate::Comparison>(&predicate.node())) {
            return compare(*comparison);
        }
        const auto& compound = std::get<Predicate::Compound>(predicate.node());
        if (compound.terms.empty()) {
            // Empty parentheses are not a valid SQL condition, so a constant stands for the
            // compound: 1 keeps each row, 0 keeps none.
            sql() += compound.all ? "1" : "0";
            return std::nullopt;
        }
        // AND binds tighter than OR in SQL, so nested compounds need their own parentheses: all of
        // a and any of b, c gives (a AND (b OR c)), which without the inner pair would read as (a
        // AND b) OR c.
        sql() += "(";
        for (std::size_t i = 0; i < compound.terms.size(); ++i) {
            if (i > 0) sql() += compound.all ? " AND " : " OR ";
            if (auto error = condition(compound.terms[i])) return error;
        }
        sql() += ")";
        return std::nullopt;
    }

    std::optional<Error> order(const std::vector<SortKey>& keys) {
        sql() += " ORDER BY ";
        for (const auto& key : keys) {
            auto column = attribute(key.key);
            if (!column) return column.error();
            sql() += *column + (key.ascending ? " ASC, " : " DESC, ");
        }
        // The key column settles ties, so rows with equal sort values keep a fixed order and pages
        // cut by limit and offset stay consistent. With no sort keys it is the whole order, which
        // is why each key before it ends in a comma.
        sql() += sqlName(schema::kKeyColumn);
        return std::nullopt;
    }

private:
    std::string& sql() { return query_.sql; }

    Result<std::string> attribute(const std::string& key) const {
        if (!entity_.attributeIndex(key))
            return Error{ErrorCode::Invalid, entity_.name + " has no attribute " + key};
        return sqlName(key);
    }

    std::optional<Error> compare(const Predicate::Comparison& comparison) {
        auto column = attribute(comparison.key);
        if (!column) return column.error();
        using Op = Predicate::Operator;
        switch (comparison.op) {
            case Op::Equal:
                // IS rather than =, because = with NULL on either side yields NULL and WHERE then
                // drops the row.
                sql() += *column + " IS ?";
                break;
            case Op::NotEqual:
                sql() += *column + " IS NOT ?";
                break;
            case Op::Less:
                sql() += *column + " < ?";
                break;
            case Op::LessOrEqual:
                sql() += *column + " <= ?";
                break;
            case Op::Greater:
                sql() += *column + " > ?";
                break;
            case Op::GreaterOrEqual:
                sql() += *column + " >= ?";
                break;
            case Op::Like:
                sql() += *column + " LIKE ?";
                break;
            case Op::BeginsWith:
                // instr gives the position of the first match counted from 1, or 0 without one:
                // "nan" in "banana" is at 3, so the text contains it but does not begin with it.
                // "%" and "_" are ordinary characters here, unlike in LIKE.
                sql() += "instr(" + *column + ", ?) = 1";
                break;
            case Op::Contains:
                sql() += "instr(" + *column + ", ?) > 0";
                break;
        }
        // Each operator above wrote exactly one "?", so one value follows even when it is absent;
        // a new operator must keep that balance.
        query_.values.emplace_back(comparison.value);
        return std::nullopt;
    }

    const Entity& entity_;
    SelectQuery& query_;
};

// With the overlay, the two halves share no key, so UNION ALL needs no duplicate check. If the
// file has keys 1, 2, 3 and the overlay has 2 changed, 3 deleted and 4 new, the result is 1 from
// the file and 2 and 4 from the overlay. The request's conditions apply outside this subquery and
// so see the overlaid values.
std::string source(const Entity& entity, bool withOverlay) {
    std::string table = sqlName(entity.name);
    if (!withOverlay) return "main." + table;
    std::string columns = columnList(entity);
    std::string key = sqlName(schema::kKeyColumn);
    return "(SELECT " + columns + " FROM main." + table + " WHERE " + key + " NOT IN (SELECT " + key +
           " FROM temp." + table + ") UNION ALL SELECT " + columns + " FROM temp." + table +
           " WHERE NOT \"_deleted\")";
}

}  // namespace

// Rows are read and bound by position, so this order must match readRow and bindRow in
// StoreFile.cpp.
std::string columnList(const Entity& entity) {
    std::string columns = sqlName(schema::kKeyColumn);
    for (const auto& attribute : entity.attributes) columns += ", " + sqlName(attribute);
    return columns;
}

Result<SelectQuery> SelectQuery::make(const Entity& entity, const FetchRequest& request, bool withOverlay) {
    SelectQuery query;
    query.sql = "SELECT " + columnList(entity) + " FROM " + source(entity, withOverlay);
    Builder builder(entity, query);
    if (request.predicate) {
        query.sql += " WHERE ";
        if (auto error = builder.condition(*request.predicate)) return *error;
    }
    if (auto error = builder.order(request.sortKeys)) return *error;
    query.sql += " LIMIT ? OFFSET ?";
    // SQLite takes a negative limit as no limit, so a request limit of 0 or less returns all rows.
    // After a predicate with two comparisons, the limit is parameter 3 and the offset 4.
    query.values.emplace_back(std::int64_t{request.limit > 0 ? request.limit : -1});
    query.values.emplace_back(std::int64_t{request.offset > 0 ? request.offset : 0});
    return query;
}

bool SelectQuery::bindTo(Statement& statement) const {
    for (std::size_t i = 0; i < values.size(); ++i) {
        int index = static_cast<int>(i) + 1;
        const auto* text = std::get_if<std::optional<std::string>>(&values[i]);
        bool bound = text ? statement.bind(index, *text)
                          : statement.bindInteger(index, std::get<std::int64_t>(values[i]));
        if (!bound) return false;
    }
    return true;
}

}  // namespace store
