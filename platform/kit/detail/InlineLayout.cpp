/*
 * Breaks mixed text and attachments into lines and gives each piece a rectangle. The runs are
 * first cut into measured pieces in a queue, then pieces move from the front of the queue to the
 * current line. A piece that does not fit goes back to the front, so the next line meets it again
 * in order. Once the lines are fixed, a last pass turns them into positions and joins neighbouring
 * texts of the same look.
 */
#include "kit/detail/InlineLayout.h"

#include <algorithm>
#include <deque>

#include "gfx/ClosingPunctuation.h"
#include "gfx/TextLayout.h"
#include "kit/detail/Utf8.h"
#include "sys/Text.h"

namespace kit::detail {

namespace {

struct Piece {
    enum class Kind { Word, Space, Break, Attachment } kind = Kind::Word;
    std::string text;
    gfx::Font font;
    gfx::Color color;
    // Index into the caller's runs, through which placement finds an attachment's size, margins
    // and alignment again.
    std::size_t run = 0;
    double width = 0;
    double height = 0;  // the whole box, margins included for attachments
};

// True of a one-byte character other than space and line feed, so digits, ASCII punctuation and
// tabs join words as letters do.
bool isLatin(const std::string& c) {
    return c.size() == 1 && c != " " && c != "\n";
}

void tokenize(const std::vector<InlineRun>& runs, const gfx::Font& font, const gfx::Color& color,
              std::deque<Piece>& out) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto& run = runs[i];
        if (run.kind != InlineRun::Kind::Text) {
            Piece p{Piece::Kind::Attachment, {}, font, color, i};
            p.width = std::max(0.0, run.size.width) + run.margin.left + run.margin.right;
            p.height = std::max(0.0, std::max(0.0, run.size.height) + run.margin.top + run.margin.bottom);
            out.push_back(p);
            continue;
        }
        gfx::Font f = run.font.value_or(font);
        gfx::Color c = run.color.value_or(color);
        std::string word;
        // Ends the word gathered so far. It runs before each character that stands alone and at
        // the end of the run, so a word never spans two runs: "ab" and "cd" in separate runs are
        // two pieces and may be parted by a line end.
        auto flush = [&] {
            if (word.empty()) return;
            out.push_back({Piece::Kind::Word, word, f, c, i});
            word.clear();
        };
        for (const auto& ch : characters(run.text)) {
            if (isLatin(ch)) {
                word += ch;
                continue;
            }
            flush();
            Piece::Kind kind = ch == "\n"  ? Piece::Kind::Break
                               : ch == " " ? Piece::Kind::Space
                                           : Piece::Kind::Word;
            out.push_back({kind, kind == Piece::Kind::Break ? std::string() : ch, f, c, i});
        }
        flush();
    }
    for (auto& p : out) {
        if (p.kind == Piece::Kind::Attachment) continue;
        // A break has no width but keeps its font's line height, which gives an empty line its
        // height.
        p.height = p.font.lineHeight();
        if (p.kind != Piece::Kind::Break) p.width = gfx::TextLayout::width(p.text, p.font);
    }
}

struct Line {
    std::vector<Piece> pieces;
    double width = 0;
    double height = 0;
};

// Judged by the first character alone, so a whole word such as ")," counts as closing punctuation
// too.
bool startsNoLine(const Piece& p) {
    if (p.kind != Piece::Kind::Word) return false;
    const std::u32string code = sys::codePoints(p.text);
    return !code.empty() && gfx::closesLine(code.front());
}

// Closing punctuation that does not fit takes what it closes to the next line with it: the piece
// before it, with the punctuation and spaces between them. False when that would leave the line
// empty.
bool carryDown(Line& line, std::deque<Piece>& queue) {
    // Steps back over closing punctuation and spaces to the piece they follow, at index from - 1.
    // With 你, 好 on the line and 。 waiting, from stays 2, so 好 goes down and 你 stays. With 你 alone,
    // from is 1 and nothing moves.
    std::size_t from = line.pieces.size();
    while (from > 0 &&
           (startsNoLine(line.pieces[from - 1]) || line.pieces[from - 1].kind == Piece::Kind::Space))
        --from;
    if (from <= 1) return false;
    // Runs from the back, pushing each piece to the front, so the queue ends up in reading order
    // ahead of the waiting punctuation.
    for (std::size_t i = line.pieces.size(); i-- > from - 1;) {
        line.width -= line.pieces[i].width;
        queue.push_front(line.pieces[i]);
    }
    line.pieces.resize(from - 1);
    // The tallest piece may have gone down, so the height is taken afresh from those that stay.
    line.height = 0;
    for (const Piece& kept : line.pieces) line.height = std::max(line.height, kept.height);
    return true;
}

}  // namespace

InlineLayout layoutInline(const std::vector<InlineRun>& runs, const gfx::Font& font, const gfx::Color& color,
                          double width, int numberOfLines, gfx::TextAlignment alignment, double lineSpacing) {
    std::deque<Piece> queue;
    tokenize(runs, font, color, queue);
    std::vector<Line> lines(1);
    // Closes the current line and opens the next. Trailing spaces are dropped first, so they do
    // not shift centred or right-aligned text.
    auto finish = [&](double minimumHeight) {
        Line& line = lines.back();
        while (!line.pieces.empty() && line.pieces.back().kind == Piece::Kind::Space) {
            line.width -= line.pieces.back().width;
            line.pieces.pop_back();
        }
        line.height = std::max(line.height, minimumHeight);
        lines.emplace_back();
    };
    while (!queue.empty()) {
        Piece p = queue.front();
        queue.pop_front();
        Line& line = lines.back();
        if (p.kind == Piece::Kind::Break) {
            finish(p.height);
            continue;
        }
        // A space at the start of a line is dropped, including one that was itself pushed down for
        // lack of room.
        if (p.kind == Piece::Kind::Space && line.pieces.empty()) continue;
        // An empty line takes its piece however wide it is; without that test a piece wider than
        // the line would go round forever.
        if (width > 0 && !line.pieces.empty() && line.width + p.width > width) {
            queue.push_front(p);
            if (!startsNoLine(p) || carryDown(line, queue)) {
                finish(0);
                continue;
            }
            queue.pop_front();  // nothing can go down with it: it ends this line, past the width
        }
        // A word first moves to a line of its own and is broken there only if it is still too
        // wide. The check for more than one character ends the splitting, since a single character
        // cannot be cut further.
        if (width > 0 && p.kind == Piece::Kind::Word && p.width > width && characters(p.text).size() > 1) {
            // A word wider than the line is broken between its characters.
            auto chars = characters(p.text);
            // Pushed in reverse so that the first character comes out of the queue first; each is
            // measured again on its own.
            for (auto it = chars.rbegin(); it != chars.rend(); ++it) {
                Piece c = p;
                c.text = *it;
                c.width = gfx::TextLayout::width(c.text, c.font);
                queue.push_front(c);
            }
            continue;
        }
        line.pieces.push_back(p);
        line.width += p.width;
        line.height = std::max(line.height, p.height);
    }
    // A final break opens a line that nothing fills. "a\n" therefore gives one line, and "a\n\n"
    // gives two, the second with the height of its break.
    if (lines.back().pieces.empty() && lines.size() > 1) lines.pop_back();
    if (numberOfLines > 0 && int(lines.size()) > numberOfLines) lines.resize(std::size_t(numberOfLines));

    InlineLayout result;
    double y = 0;
    // Alignment is measured against the given width or the widest line, whichever is larger, so an
    // overflowing line does not start left of zero and a width of 0 still aligns lines with each
    // other.
    double box = width;
    for (const auto& line : lines) box = std::max(box, line.width);
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        if (line.pieces.empty() && line.height == 0) continue;
        double x = 0;
        if (alignment == gfx::TextAlignment::Center) x = (box - line.width) / 2;
        if (alignment == gfx::TextAlignment::Right) x = box - line.width;
        for (const auto& p : line.pieces) {
            if (p.kind == Piece::Kind::Attachment) {
                const auto& run = runs[p.run];
                double h = std::max(0.0, run.size.height);
                double top = y + run.margin.top;
                if (run.alignment == AttachmentAlignment::Center)
                    top = y + (line.height - p.height) / 2 + run.margin.top;
                if (run.alignment == AttachmentAlignment::Bottom)
                    top = y + line.height - h - run.margin.bottom;
                result.attachments.push_back(
                    {p.run, Rect(x + run.margin.left, top, std::max(0.0, run.size.width), h)});
            } else {
                Rect rect(x, y + line.height - p.height, p.width, p.height);
                auto& texts = result.texts;
                // Pieces that touch on one line in the same font and colour become one text again.
                // The tolerance absorbs rounding in the summed widths.
                bool joins = !texts.empty() && texts.back().font == p.font && texts.back().color == p.color &&
                             texts.back().rect.y() == rect.y() &&
                             std::abs(texts.back().rect.maxX() - x) < 1e-6;
                if (joins) {
                    texts.back().text += p.text;
                    texts.back().rect.size.width += p.width;
                } else {
                    texts.push_back({p.text, p.font, p.color, rect});
                }
            }
            x += p.width;
        }
        result.size.width = std::max(result.size.width, line.width);
        y += line.height;
        // Spacing goes between lines, not after the last: three lines of 20 with a spacing of 4
        // are 68 high.
        if (li + 1 < lines.size()) y += lineSpacing;
    }
    result.size.height = y;
    return result;
}

}  // namespace kit::detail
