#pragma once

#include <filesystem>
#include <string>

#include "devserver/DesKeys.h"
#include "devserver/state/State.h"

namespace devserver {

// Where each role can be reached, for addresses the server writes into replies and pages.
struct Addresses {
    std::string business;  // base addresses, "http://127.0.0.1:PORT"
    std::string pay;
    std::string web;
    std::string wechat;
    std::string images;
    std::string webHost;  // "127.0.0.1:PORT", as page addresses are built
    std::string payHost;
    bool payOverTls = false;
};

// What every handler works with.
struct Context {
    State& state;
    const DesKeys& keys;
    Addresses addresses;
    std::filesystem::path fixtures;  // the fixture folder, for the image files

    // An image of the fixtures as an address on the image host (absolute addresses pass).
    std::string imageUrl(const std::string& name) const;
    // A path on the web host as an absolute address (absolute addresses pass).
    std::string webUrl(const std::string& path) const;
};

}  // namespace devserver
