/*
 * Reads a puzzle file in two stages, bytes and then fields, and reports a failure of either. Cell
 * values are not judged here.
 */
#include "cli/PuzzleFileInput.h"

#include "analysis/StepText.h"
#include "cli/FileInput.h"

#include <cstdio>

std::optional<SudFields> readPuzzleFileInput(const std::string &file)
{
    std::string errorText;
    const std::optional<std::string> bytes = readInputFile(file, errorText);
    if (!bytes) {
        std::fprintf(stderr, "gridvane-cli: %s\n", errorText.c_str());
        return std::nullopt;
    }
    SudFields fields = readSudFields(*bytes);
    if (fields.badField) {
        std::fprintf(stderr, "Error reading data from:\n%s\n", file.c_str());
        return std::nullopt;
    }
    return fields;
}

// cells.badCell must be 0 or more, as solveFiles checks first, because it is turned into a cell
// name without a test.
std::string erroneousAnswer(const std::string &file, const PuzzleCells &cells)
{
    return file + ": erroneous (" + cellName(cells.badCell) + " holds " + cells.badText
        + ", not a digit 1-9)";
}
