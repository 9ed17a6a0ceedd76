#pragma once

// What the app's side and its web process extension say to each other of requests held until their
// navigation is decided.
namespace webengine::held {

// The app to the page's process, before it lets a navigation go: no hold of its address and method
// takes its request (uri, method); hold the next document request of an address by a method (uri,
// method, token, whole view only: a frame's goes on, decided already); forget every hold.
constexpr const char* kLetGo = "let-go";
constexpr const char* kHold = "hold";
constexpr const char* kForget = "forget";
// The page's process to the app: it holds requests; the whole view begins the held load of a
// token, before the engine says it begins a load.
constexpr const char* kReady = "ready";
constexpr const char* kBegins = "begins";
// A held request goes to the holder's address followed by "<token>/<place>?<its address>".
constexpr const char* kWholeView = "page";
constexpr const char* kFrame = "frame";

}  // namespace webengine::held
