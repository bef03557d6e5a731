/*
 * Compares the README's table of techniques with the one in the code, so that a change to either
 * alone fails. A helper cuts the README's rows into cells, and the test walks both tables by the
 * same index. The README's last row has no counterpart in the code's table and is checked apart.
 */
#include "analysis/TechniqueTable.h"
#include "analysis/StepText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The cells of the rows of the README's table of techniques, in the section
// Difficulty.
std::vector<std::vector<std::string>> readmeTechniqueRows()
{
    std::ifstream in(GRIDVANE_README);
    std::vector<std::vector<std::string>> rows;
    bool inSection = false;
    bool inTable = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0)
            inSection = line == "## Difficulty";
        if (!inSection)
            continue;
        if (line.rfind("| technique | rating |", 0) == 0) {
            inTable = true;
            continue;
        }
        if (!inTable || line.rfind("|---", 0) == 0)
            continue;
        if (line.rfind("| ", 0) != 0)
            break;
        std::vector<std::string> cells;
        for (std::size_t at = 2; at < line.size();) {
            const std::size_t end = line.find(" |", at);
            cells.push_back(line.substr(at, end - at));
            // Steps over the space, bar and space between cells: in "| a | b |" the cells start at
            // 2 and 6, and the next start, 10, is past the end. A row without a closing bar gives
            // its rest as the last cell.
            at = end == std::string::npos ? line.size() : end + 3;
        }
        rows.push_back(cells);
    }
    return rows;
}

bool startsWith(const std::string &text, const std::string &start)
{
    return text.rfind(start, 0) == 0;
}

// The README lists every technique of the table, in its order, by its name
// and ratings, and then trial and error at its rating.
TEST(TechniqueTable, isTheReadmesTableOfTechniques)
{
    const std::vector<std::vector<std::string>> rows = readmeTechniqueRows();
    // Stops the test on a mismatch, since the loop indexes rows by the table's size. An unreadable
    // README gives no rows and fails here.
    ASSERT_EQ(rows.size(), TechniqueTable.size() + 1);
    for (std::size_t i = 0; i < TechniqueTable.size(); ++i) {
        const TechniqueRow &technique = TechniqueTable[i];
        ASSERT_GE(rows[i].size(), 3u) << technique.name;
        EXPECT_EQ(rows[i][0], technique.name);
        EXPECT_TRUE(startsWith(rows[i][1], ratingText(technique.rating)))
            << technique.name << ": " << rows[i][1];
        const std::string loop = "a continuous loop " + ratingText(technique.loopRating);
        // Checked both ways: a technique without a loop rating must not mention one.
        EXPECT_EQ(rows[i][1].find(loop) != std::string::npos, technique.loopRating > 0)
            << technique.name << ": " << rows[i][1];
        // A cell starting with "the same" takes its need for uniqueness from the technique one row
        // above.
        EXPECT_EQ(rows[i][2].find("known to be unique") != std::string::npos
                || (startsWith(rows[i][2], "the same") && TechniqueTable[i - 1].needsUniqueness),
            technique.needsUniqueness)
            << technique.name;
    }
    EXPECT_EQ(rows.back()[0], "trial and error");
    EXPECT_TRUE(startsWith(rows.back()[1], ratingText(TrialAndErrorRating) + " at least"));
}

} // namespace
