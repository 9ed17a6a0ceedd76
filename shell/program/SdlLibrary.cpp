/*
 * Loads SDL2 with dlopen and fills a table of function pointers by name with dlsym. The result is
 * either a table with every pointer set, or nothing and a message in error, so a caller never gets
 * a partly filled one.
 */
#include "shell/program/SdlLibrary.h"

#include <dlfcn.h>

#include <type_traits>

namespace ravo::shell {

namespace {

// The name SDL2's binary interface has on Linux.
constexpr const char* kLibraryName = "libSDL2-2.0.so.0";

}  // namespace

std::optional<SdlLibrary> SdlLibrary::open(std::string& error) {
    void* handle = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        error = std::string("SDL2 cannot be loaded: ") + (why ? why : kLibraryName);
        return std::nullopt;
    }
    SdlLibrary sdl;
    bool complete = true;
    // Only the first missing name reaches the message: with SDL_Init and SDL_Quit both absent it
    // reads "SDL2 lacks SDL_Init". decltype yields a reference type for the parameter, so the
    // reference is stripped before the cast.
    auto resolve = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(handle, name));
        if (!function && complete) {
            error = std::string("SDL2 lacks ") + name;
            complete = false;
        }
    };
    resolve(sdl.SetHint, "SDL_SetHint");
    resolve(sdl.Init, "SDL_Init");
    resolve(sdl.Quit, "SDL_Quit");
    resolve(sdl.GetError, "SDL_GetError");
    resolve(sdl.CreateWindow, "SDL_CreateWindow");
    resolve(sdl.DestroyWindow, "SDL_DestroyWindow");
    resolve(sdl.CreateRenderer, "SDL_CreateRenderer");
    resolve(sdl.DestroyRenderer, "SDL_DestroyRenderer");
    resolve(sdl.CreateTexture, "SDL_CreateTexture");
    resolve(sdl.DestroyTexture, "SDL_DestroyTexture");
    resolve(sdl.SetTextureBlendMode, "SDL_SetTextureBlendMode");
    resolve(sdl.UpdateTexture, "SDL_UpdateTexture");
    resolve(sdl.RenderClear, "SDL_RenderClear");
    resolve(sdl.RenderCopy, "SDL_RenderCopy");
    resolve(sdl.RenderPresent, "SDL_RenderPresent");
    resolve(sdl.StartTextInput, "SDL_StartTextInput");
    resolve(sdl.PollEvent, "SDL_PollEvent");
    resolve(sdl.GetMouseState, "SDL_GetMouseState");
    // Only the failed path closes the handle; closing it on success would leave the returned
    // pointers dangling.
    if (!complete) {
        ::dlclose(handle);
        return std::nullopt;
    }
    return sdl;
}

}  // namespace ravo::shell
