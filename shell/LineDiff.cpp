/*
 * Fills a table of longest common subsequence lengths from the ends of both lists, then walks it
 * from the start to emit the differences. Time and memory grow with the product of the two line
 * counts.
 */
#include "shell/LineDiff.h"

#include <algorithm>

namespace ravo::shell {

std::vector<std::string> lineDiff(const std::vector<std::string>& before,
                                  const std::vector<std::string>& after) {
    const std::size_t rows = before.size(), columns = after.size();
    // kept[i][j]: how many lines the rest of both from before[i] and after[j] keep in common.
    std::vector<std::vector<std::size_t>> kept(rows + 1, std::vector<std::size_t>(columns + 1, 0));
    for (std::size_t i = rows; i-- > 0;) {
        for (std::size_t j = columns; j-- > 0;) {
            kept[i][j] =
                before[i] == after[j] ? kept[i + 1][j + 1] + 1 : std::max(kept[i + 1][j], kept[i][j + 1]);
        }
    }
    std::vector<std::string> lines;
    std::size_t i = 0, j = 0;
    while (i < rows || j < columns) {
        if (i < rows && j < columns && before[i] == after[j]) {
            // A tie favours removal, so a replaced line shows its old text first: {a, b} to {b, a}
            // gives "- a", "+ a".
            ++i, ++j;
        } else if (j == columns || (i < rows && kept[i + 1][j] >= kept[i][j + 1])) {
            lines.push_back("- " + before[i++]);
        } else {
            lines.push_back("+ " + after[j++]);
        }
    }
    return lines;
}

}  // namespace ravo::shell
