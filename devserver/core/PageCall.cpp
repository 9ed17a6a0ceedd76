/*
 * Prepares a plain request for its handler and works out who is signed in. The query is parsed for
 * every request, the body only for a form POST; both references must outlive the call object.
 */
#include "devserver/core/PageCall.h"

#include "crypto/DesCbc.h"

namespace devserver {

PageCall::PageCall(const HttpRequest& request, Context& context)
    : request(request), context(context), queryPairs(request.queryPairs()) {
    const auto type = request.header("Content-Type");
    // A prefix test, since the header may go on with "; charset=...".
    if (request.method == "POST" && type && type->rfind("application/x-www-form-urlencoded", 0) == 0) {
        formPairs = request.formPairs();
    }
}

User* PageCall::user() const {
    auto& accounts = context.state.accounts;
    const auto id = query("userid");
    const auto cipher = query("t");
    if (id && cipher && !id->empty() && *id != "0") {
        // A mismatch falls through to the cookie, but a match settles the answer even if no such
        // account is found.
        if (crypto::desDecryptText(*cipher, context.keys.web) == *id) return accounts.byId(*id);
    }
    if (const auto cookie = request.cookie("appUser")) {
        // The cookie value is a query text of its own.
        const auto pairs = parseQuery(*cookie);
        const auto userId = queryValue(pairs, "userId");
        const auto token = queryValue(pairs, "token");
        if (userId && token) return accounts.session(*userId, *token);
    }
    return nullptr;
}

}  // namespace devserver
