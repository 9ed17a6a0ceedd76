#pragma once

#include <fontconfig/fontconfig.h>

#include <filesystem>

// Internal to gfx: the one font family all text uses, through a fontconfig configuration of its
// own that knows that family only.
namespace gfx::detail {

class PinnedFont {
public:
    static constexpr const char* kFamily = "WenQuanYi Micro Hei";

    // The configuration, made on first use from the private cache (built by the first run,
    // read by the next ones) and made the process's default; it lives as long as the process
    // (Pango keeps references to it past its font maps). None when the family is not
    // installed: text then uses the system's.
    static FcConfig* config();

    // The private cache: outside the app home, which headless runs make afresh. Under
    // XDG_CACHE_HOME (default ~/.cache) in ravo/fontconfig.
    static std::filesystem::path cacheFolder();
};

}  // namespace gfx::detail
