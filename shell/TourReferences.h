#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "shell/Thumbnail.h"

namespace ravo::shell {

// The reviewed references of one tour's pictures: a folder of thumbnails named like the pictures,
// each with the texts its picture shows beside it ("03-typed.texts.txt"), held against a run's.
// A change is a picture that differs from its reference beyond the thumbnail's tolerance, texts
// that differ from theirs at all (a text changed, added or gone), a picture or texts with no
// reference yet, a reference whose picture the tour no longer takes, or a file the run did not
// write.
class TourReferences {
public:
    enum class Kind { Differs, New, Gone, Missing };
    struct Change {
        std::string file;  // "03-typed.png", or "03-typed.texts.txt"
        Kind kind = Kind::Differs;
        std::vector<Thumbnail::Area> areas;  // a picture: where it differs, in thumbnail pixels
        std::vector<std::string> lines;      // texts: "- " a text gone, "+ " a text come (LineDiff)
    };

    explicit TourReferences(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The changes of the run whose pictures `pictures` lie in `picturesDir`.
    std::vector<Change> compare(const std::filesystem::path& picturesDir, const std::vector<std::string>& pictures) const;

    // Beside the picture, "NN-name.before-after.png": the reference (grown back to the picture's
    // size) and the new picture side by side, each differing area framed in red on both. Only for
    // a picture that differs or is new; returns the sheet's path, or an empty path.
    std::filesystem::path writeSheet(const std::filesystem::path& picturesDir, const Change& change) const;

    // Takes the run's pictures and texts as the references of these changes (a gone reference is
    // removed); refuses, with `error`, a run with a picture or texts missing.
    bool accept(const std::filesystem::path& picturesDir, const std::vector<Change>& changes, std::string& error) const;

    // What a change is, on one line; a change of texts adds its lines, one a line.
    static std::string describe(const Change& change);
    // The file of the texts shown in `picture` ("03-typed.png" -> "03-typed.texts.txt").
    static std::string textsOf(const std::string& picture);

private:
    void compareTexts(const std::filesystem::path& picturesDir, const std::string& picture,
                      std::vector<Change>& changes) const;

    std::filesystem::path folder_;
};

}  // namespace ravo::shell
