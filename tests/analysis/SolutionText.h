#pragma once

#include "analysis/LogicalSolver.h"
#include "analysis/StepText.h"

#include <string>

// The whole logical solution of a puzzle as explain writes it, and the
// rating: two solutions are the same when their texts are.
inline std::string solutionText(const Puzzle &puzzle)
{
    const LogicalSolution solution = solveLogically(puzzle);
    std::string text;
    for (std::size_t i = 0; i < solution.steps.size(); ++i)
        text += explainLine(static_cast<int>(i) + 1, solution.steps[i]) + '\n';
    const Rating rating = ratingOf(solution);
    return text + ratingText(rating.tenths) + (rating.needsTrialAndError ? " trial and error\n" : "\n");
}
