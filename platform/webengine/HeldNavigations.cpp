/*
 * Keeps the start and failure of a whole view's load quiet while its request waits at the holder,
 * and tells them later or not at all. A hold gets a token from the holder and sends it to the web
 * process, which names it back through processSaid when the whole view begins that load; the
 * navigation's answer reaches State::decide. The two may come in either order, so decided
 * remembers answers and untold the load still waiting for one. startTold and failureTold consult
 * the same state, and pageChanged empties it.
 */
#include "platform/webengine/HeldNavigations.h"

#include <cstring>

#include "platform/webengine/HeldRequestWords.h"

namespace webengine {

namespace {

// The most held requests sent on whose redirects are still to come.
constexpr std::size_t kMostReleases = 16;

// Sends one way: with no callback given, neither a reply nor a failed delivery comes back. A null
// for parameters is a message without any, as for kForget.
void tellProcess(WebKitWebView* view, const char* name, GVariant* parameters) {
    webkit_web_view_send_message_to_page(view, webkit_user_message_new(name, parameters), nullptr, nullptr,
                                         nullptr);
}

}  // namespace

HeldNavigations::HeldNavigations(WebKitWebView* view, NavigationHolder& holder, std::function<void()> started)
    : view_(view), holder_(holder) {
    state_->started = std::move(started);
}

HeldNavigations::~HeldNavigations() {
    holder_.forget(this);
    // Answers already handed out share the state and may run after this object is gone; decide
    // tests the callback before it calls it.
    state_->started = nullptr;
}

bool HeldNavigations::processSaid(WebKitUserMessage* message) {
    const char* name = webkit_user_message_get_name(message);
    if (std::strcmp(name, held::kReady) == 0) {
        ready_ = true;
        return true;
    }
    GVariant* parameters = webkit_user_message_get_parameters(message);
    if (std::strcmp(name, held::kBegins) != 0 || !parameters ||
        !g_variant_is_of_type(parameters, G_VARIANT_TYPE_STRING))
        return false;
    const std::string token = g_variant_get_string(parameters, nullptr);
    const auto decided = state_->decided.find(token);
    // One let go already is told as the engine begins it.
    if (decided != state_->decided.end() && decided->second) return true;
    // A token already refused lands here too, so that neither its start nor its failure is told.
    state_->untold = token;
    state_->begun = false;
    return true;
}

void HeldNavigations::processEnded() {
    // Cleared first, so that pageChanged sends no forget message to a process that has ended.
    ready_ = false;
    pageChanged();
}

void HeldNavigations::letGo(const std::string& uri, const std::string& method) {
    if (ready_) tellProcess(view_, held::kLetGo, g_variant_new("(ss)", uri.c_str(), method.c_str()));
}

void HeldNavigations::hold(const std::string& uri, const std::string& method, bool wholeViewOnly,
                           NavigationHolder::Arrival arrived) {
    // The callback needs a token that exists only once the holder returns, so it captures a shared
    // string that is filled by the assignment.
    auto token = std::make_shared<std::string>();
    *token = holder_.hold(this, method != "GET",
                          [state = state_, token, arrived = std::move(arrived)](
                              bool wholeView, NavigationHolder::Answer answer) {
                              arrived(wholeView, [state, token, wholeView, answer = std::move(answer)](
                                                     std::optional<std::string> onward) {
                                  if (onward) {
                                      // Recorded before the answer goes out, so that takeRelease
                                      // finds the entry when the redirect is asked about. A
                                      // seventeenth entry pushes out the oldest.
                                      state->released.emplace_back(*onward, wholeView);
                                      if (state->released.size() > kMostReleases) state->released.pop_front();
                                  }
                                  if (wholeView) state->decide(*token, onward.has_value());
                                  answer(std::move(onward));
                              });
                          });
    // Sent before the engine is let go: the process hears of the hold before it sends the request.
    tellProcess(view_, held::kHold,
                g_variant_new("(sssb)", uri.c_str(), method.c_str(), token->c_str(), wholeViewOnly));
}

void HeldNavigations::State::decide(const std::string& token, bool allowed) {
    decided[token] = allowed;
    // A refusal leaves untold and withheld as they are, which lets failureTold recognise the load
    // when it fails.
    if (untold != token || !allowed) return;
    // Told before the load goes on; one the engine has not begun yet is told as it begins.
    untold.clear();
    withheld.clear();
    if (begun && started) started();
}

void HeldNavigations::pageChanged() {
    holder_.forget(this);
    state_->released.clear();
    state_->untold.clear();
    state_->withheld.clear();
    state_->decided.clear();
    if (ready_) tellProcess(view_, held::kForget, nullptr);
}

std::optional<bool> HeldNavigations::takeRelease(const std::string& uri) {
    auto& released = state_->released;
    for (auto each = released.begin(); each != released.end(); ++each) {
        if (each->first != uri) continue;
        // Copied before the erase, which invalidates the iterator. One entry is used up per
        // redirect, oldest first, so two releases to one address answer two redirects.
        const bool wholeView = each->second;
        released.erase(each);
        return wholeView;
    }
    return std::nullopt;
}

bool HeldNavigations::startTold() {
    State& state = *state_;
    if (state.untold.empty()) return true;
    // The first start after the token was named sets begun and is kept back; a second finds begun
    // already true and is told. The withheld token stays, so the replaced load's failure is still
    // kept quiet.
    if (!std::exchange(state.begun, true)) {
        state.withheld = state.untold;
        return false;
    }
    // Another load, which replaces the held one.
    state.untold.clear();
    return true;
}

bool HeldNavigations::failureTold(const std::string& uri) {
    State& state = *state_;
    if (state.withheld.empty() || !isHolderAddress(uri) ||
        uri.find("/" + state.withheld + "/") == std::string::npos)
        return true;
    // By now untold may name a newer held load, which has to go on waiting, so it is cleared only
    // when it is the failed one.
    if (state.untold == state.withheld) state.untold.clear();
    state.withheld.clear();
    return false;
}

std::string HeldNavigations::standsFor(const std::string& uri) const {
    return holder_.heldAddress(uri).value_or(uri);
}

bool HeldNavigations::isHolderAddress(const std::string& uri) const {
    return holder_.heldAddress(uri).has_value();
}

}  // namespace webengine
