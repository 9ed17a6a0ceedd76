#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "shell/Thumbnail.h"

namespace ravo::shell {

// The reviewed references of one tour's pictures: a folder of thumbnails named like the pictures,
// held against the pictures of a run. A change is a picture that differs from its reference
// beyond the thumbnail's tolerance, a picture with no reference yet, a reference whose picture
// the tour no longer takes, or a picture the run did not write.
class TourReferences {
public:
    enum class Kind { Differs, New, Gone, Missing };
    struct Change {
        std::string picture;  // "03-typed.png"
        Kind kind = Kind::Differs;
        std::vector<Thumbnail::Area> areas;  // where it differs, in thumbnail pixels
    };

    explicit TourReferences(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The changes of the run whose pictures `pictures` lie in `picturesDir`.
    std::vector<Change> compare(const std::filesystem::path& picturesDir, const std::vector<std::string>& pictures) const;

    // Beside the picture, "NN-name.before-after.png": the reference (grown back to the picture's
    // size) and the new picture side by side, each differing area framed in red on both. Only for
    // a picture that differs or is new; returns the sheet's path, or an empty path.
    std::filesystem::path writeSheet(const std::filesystem::path& picturesDir, const Change& change) const;

    // Takes the run's pictures as the references of these changes (a gone reference is removed);
    // refuses, with `error`, a run with a picture missing.
    bool accept(const std::filesystem::path& picturesDir, const std::vector<Change>& changes, std::string& error) const;

    static std::string describe(const Change& change);

private:
    std::filesystem::path folder_;
};

}  // namespace ravo::shell
