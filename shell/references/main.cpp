// ravo-references: holds a tour's pictures against their reviewed references, or takes them as
// the new references, writing a before/after sheet for each picture that changed.
//
//   ravo-references check  TOUR_FILE PICTURES_DIR REFERENCES_DIR
//   ravo-references accept TOUR_FILE PICTURES_DIR REFERENCES_DIR
//
// Prints one line a change (with its sheet's path). check ends with 1 on any change; accept
// refuses (2) a run that did not write every picture of the tour.
#include <cstdio>
#include <string>

#include "shell/Tour.h"
#include "shell/TourReferences.h"

int main(int argc, char** argv) {
    using ravo::shell::TourReferences;
    const std::string command = argc == 5 ? argv[1] : "";
    if (command != "check" && command != "accept") {
        std::fprintf(stderr, "usage: %s check|accept TOUR_FILE PICTURES_DIR REFERENCES_DIR\n", argv[0]);
        return 2;
    }
    std::string error;
    const auto tour = ravo::shell::Tour::load(argv[2], error);
    if (!tour) {
        std::fprintf(stderr, "%s: %s\n", argv[2], error.c_str());
        return 2;
    }
    const std::filesystem::path pictures = argv[3];
    const TourReferences references(argv[4]);
    const auto changes = references.compare(pictures, tour->pictureNames());
    for (const auto& change : changes) {
        const auto sheet = references.writeSheet(pictures, change);
        std::printf("%s%s%s\n", TourReferences::describe(change).c_str(), sheet.empty() ? "" : ": ",
                    sheet.c_str());
    }
    if (command == "check") return changes.empty() ? 0 : 1;
    if (!references.accept(pictures, changes, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    return 0;
}
