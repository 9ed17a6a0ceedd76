#pragma once

#include <string>

namespace gfx {

// A font of the one pinned family (WenQuanYi Micro Hei) at a point size, so that what tests
// measure is what the renderer draws. Named fonts of the original platform
// ("Baskerville-BoldItalic", "TrebuchetMS-Bold", ...) map to the pinned family with their
// weight and slant; the name is kept so it can be read back. The system fonts are named
// "System" and "System-Bold". A style part ("-Bold", "-BoldItalic", "-Oblique", "-Heavy")
// after the family decides weight and slant; the family has one regular face, so bold and
// slant are synthesised.
class Font {
public:
    Font() : Font(systemFont(17)) {}

    static Font systemFont(double size);
    static Font boldSystemFont(double size);
    static Font named(const std::string& name, double size);

    const std::string& name() const { return name_; }
    double pointSize() const { return size_; }
    bool isBold() const { return bold_; }
    bool isItalic() const { return italic_; }
    Font withSize(double size) const;

    // Metrics in points, from the pinned family at this size.
    double ascender() const;
    double descender() const;   // positive distance below the baseline
    double leading() const;     // extra space between lines
    double lineHeight() const;  // ascender + descender + leading

    bool operator==(const Font& o) const {
        return name_ == o.name_ && size_ == o.size_ && bold_ == o.bold_ && italic_ == o.italic_;
    }

private:
    Font(std::string name, double size, bool bold, bool italic)
        : name_(std::move(name)), size_(size), bold_(bold), italic_(italic) {}

    std::string name_;
    double size_ = 17;
    bool bold_ = false;
    bool italic_ = false;
};

}  // namespace gfx
