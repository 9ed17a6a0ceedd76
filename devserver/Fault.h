#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace devserver {

// What to do to one reply instead of (or on top of) answering normally. Combine freely:
// `Fault::delay(11)` alone holds a reply; `Fault::httpStatus(500).withBody("<html>")` replaces it.
struct Fault {
    // Replaces the HTTP status; the body stays the normal reply unless `body` is set too.
    std::optional<int> status;
    // Replaces the whole body (sent as given, with the normal content type).
    std::optional<std::string> body;
    // Replaces what the action answers, wrapped as its generation wraps it: the old reply object,
    // the new generation's "Content" (enciphered, under "MC" "1000"), or the payment host's reply
    // object (enciphered). JSON text, sent as given, for field-level cases (nulls, numbers, missing keys).
    std::optional<std::string> payload;
    // Waits this long after the request arrived before anything is sent.
    double delaySeconds = 0;
    // New generation: "Content" enciphered under another 8-character key; payment host: the whole body.
    bool wrongKey = false;
    // New generation: the "Content" text cut to this many characters.
    std::optional<std::size_t> truncateContentTo;
    // The body cut to this many bytes; Content-Length tells the cut length (a complete exchange).
    std::optional<std::size_t> truncateBodyTo;
    // Content-Length of the whole body is announced, this many bytes follow, then the connection closes.
    std::optional<std::size_t> dropAfterBytes;
    // The connection closes before a byte of the reply (status line included) goes out.
    bool dropBeforeReply = false;
    // One byte every `dripIntervalSeconds` for `dripForSeconds`, then the rest at once.
    double dripIntervalSeconds = 0;
    double dripForSeconds = 0;
    // Answers 307 with this Location (a path on the same host, or an absolute address): the client
    // follows with the same method and body.
    std::optional<std::string> redirectTo;

    static Fault httpStatus(int status);
    static Fault replaceBody(std::string body);
    static Fault replacePayload(std::string json);
    static Fault delay(double seconds);
    static Fault wrongCipherKey();
    static Fault truncateContent(std::size_t characters);
    static Fault truncateBody(std::size_t bytes);
    static Fault dropConnection(std::size_t afterBytes = 0);
    static Fault dropBeforeAnyByte();
    static Fault slowDrip(double intervalSeconds, double forSeconds);
    static Fault redirect(std::string location);

    Fault withStatus(int value) const;
    Fault withBody(std::string value) const;
    Fault withDelay(double seconds) const;
};

}  // namespace devserver
