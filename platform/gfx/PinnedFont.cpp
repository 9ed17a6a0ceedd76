#include "gfx/PinnedFont.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "sys/Log.h"

namespace gfx::detail {

namespace {

namespace fs = std::filesystem;

// Synthetic bold and oblique for a family that ships one regular face.
const char* const kSyntheticRules = R"(
  <match target="font">
    <test name="weight" compare="less_eq"><const>medium</const></test>
    <test target="pattern" name="weight" compare="more_eq"><const>bold</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="weight" mode="assign"><const>bold</const></edit>
  </match>
  <match target="font">
    <test name="slant"><const>roman</const></test>
    <test target="pattern" name="slant" compare="not_eq"><const>roman</const></test>
    <edit name="matrix" mode="assign">
      <times><name>matrix</name>
        <matrix><double>1</double><double>0.2</double><double>0</double><double>1</double></matrix>
      </times>
    </edit>
    <edit name="slant" mode="assign"><const>oblique</const></edit>
  </match>)";

// The cache remembers where the family's file is, so later runs never load the system's
// configuration (reading it costs more than everything else the first frame needs of fonts).
constexpr const char* kFileNote = "pinned-font-file";

// The family's file, found through the system's configuration.
std::string systemFontFile() {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(PinnedFont::kFamily));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    std::string file;
    for (int i = 0; fonts && i < fonts->nfont && file.empty(); ++i) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &path) == FcResultMatch) {
            file = reinterpret_cast<const char*>(path);
        }
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return file;
}

std::string noted(const fs::path& note) {
    std::ifstream in(note);
    std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::error_code ec;
    return !file.empty() && fs::is_regular_file(file, ec) ? file : std::string();
}

// Written whole or not at all: other processes may read it at the same time.
void note(const fs::path& note, const std::string& file) {
    const fs::path partial = note.string() + "." + std::to_string(::getpid());
    {
        std::ofstream out(partial, std::ios::trunc);
        out << file;
        if (!out) return;
    }
    std::error_code ec;
    fs::rename(partial, note, ec);
    if (ec) fs::remove(partial, ec);
}

std::string pinnedFontFile(const fs::path& cache) {
    // One note per family, so that a build pinned to another family never reads this one's.
    std::string name = std::string(kFileNote) + "-" + PinnedFont::kFamily;
    std::replace(name.begin(), name.end(), ' ', '-');
    std::string file = noted(cache / name);
    if (file.empty()) {
        file = systemFontFile();
        if (!file.empty()) note(cache / name, file);
    }
    return file;
}

std::string xmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The family's folder, scanned once into the private cache; of its files only the family's is
// used.
std::string configuration(const fs::path& file, const fs::path& cache) {
    std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
    xml += "  <dir>" + xmlEscaped(file.parent_path().string()) + "</dir>\n";
    xml += "  <cachedir>" + xmlEscaped(cache.string()) + "</cachedir>\n";
    xml += "  <selectfont>\n";
    xml += "    <acceptfont><glob>" + xmlEscaped(file.string()) + "</glob></acceptfont>\n";
    xml += "    <rejectfont><glob>*</glob></rejectfont>\n";
    xml += "  </selectfont>";
    xml += kSyntheticRules;
    return xml + "\n</fontconfig>\n";
}

bool hasFonts(FcConfig* config) {
    const FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
    return fonts && fonts->nfont > 0;
}

}  // namespace

fs::path PinnedFont::cacheFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return fs::path(xdg) / "ravo" / "fontconfig";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".cache" / "ravo" / "fontconfig";
    return fs::temp_directory_path() / "ravo-fontconfig";
}

FcConfig* PinnedFont::config() {
    static FcConfig* const config = []() -> FcConfig* {
        const fs::path cache = cacheFolder();
        std::error_code ec;
        fs::create_directories(cache, ec);  // without it fontconfig scans the folder every run
        const std::string file = pinnedFontFile(cache);
        FcConfig* c = FcConfigCreate();
        if (!file.empty() &&
            FcConfigParseAndLoadFromMemory(
                c, reinterpret_cast<const FcChar8*>(configuration(file, cache).c_str()), FcTrue) &&
            FcConfigBuildFonts(c) && hasFonts(c)) {
            // The process's default too: Pango would otherwise load the system's configuration
            // on a thread of its own and wait for it before the first text.
            FcConfigSetCurrent(c);
            return c;
        }
        FcConfigDestroy(c);
        sys::Log::system(std::string("gfx: the font family \"") + kFamily +
                         "\" is not installed; text falls back to the system fonts");
        return nullptr;
    }();
    return config;
}

}  // namespace gfx::detail
