#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kit/Geometry.h"

namespace ravo::shell {

enum class TourAction { TapText, TapPoint, See, Type, Return, Backspace, Scroll, Drag, Wait, Back, Demo };

// A reply the fixture server loses: after the status line and header fields (the app sees a reply
// cut short), or before any byte (the app sees the connection close).
struct TourDrop {
    std::string path;
    bool beforeAnyByte = false;
    bool operator==(const TourDrop&) const = default;
};

struct TourStep {
    TourAction action = TourAction::Wait;
    std::string text;                 // tap by text, see, type
    std::optional<kit::Point> point;  // tap at, scroll at (none: the screen's centre), drag from
    kit::Point delta;                 // scroll, drag
    double seconds = 0;               // wait
    int count = 1;                    // backspace
    // Paths whose next reply the fixture drops, set before the step is done.
    std::vector<TourDrop> dropReplies;
    std::string shotName;
    int line = 0;
};

// A tour: a small text script of a person's steps, played headless with one PNG after each.
//
//   # a comment; blank lines are skipped
//   tap "浏览记录"            tap the first shown label (or button title) with exactly this text
//   tap 187 643               tap at a point (screen points from the top left)
//   see "邮轮"                fail unless a label with exactly this text is shown (an error
//                             screen in its place fails the tour)
//   type "三亚"               type into the focused text field, one key a character
//   return                    press the keyboard's return key
//   backspace [N]             delete N characters (default 1)
//   scroll DX DY [X Y]        mouse wheel over X Y (default: the screen's centre): the content
//                             moves DX DY points on (positive DY shows what lies further down)
//   drag X Y DX DY            press at X Y, move by DX DY, lift (pulls, swipes, wheels)
//   wait SECONDS              let that much clock time pass (timers, carousels, toasts)
//   back                      go back (the front bar's back control, else close the top modal)
//   demo                      open the demo entry (the app's shared action sheet and date picker)
//   drop "/Api/..." [before reply]
//                             the fixture server the app talks to drops its reply to the next
//                             request to that path (after doing what it asks) during the step
//                             that follows: after the header fields, or before any byte;
//                             no picture of its own
//
// Any step may end with "as NAME" (letters, digits, "-", "_") to name its picture; otherwise it
// is named after the command. Texts are double-quoted, with \" and \\ inside; they must be UTF-8.
struct Tour {
    std::vector<TourStep> steps;

    // The tour, or none with `error` naming the line and what is wrong with it.
    static std::optional<Tour> parse(const std::string& text, std::string& error);
    static std::optional<Tour> load(const std::filesystem::path& file, std::string& error);

    // The files its play writes: "00-start.png", then "01-NAME.png", ... one a step.
    std::vector<std::string> pictureNames() const;
};

}  // namespace ravo::shell
