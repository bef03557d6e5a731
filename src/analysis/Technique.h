#pragma once

#include "analysis/Step.h"

#include <cstdint>

// What the technique table (TechniqueTable.h) says of each technique, for
// the finders, the solver and the texts of steps.

// How the text of a step names the pattern it rests on (see StepText.h).
enum class PatternNotation : std::uint8_t {
    None, // the placement says it all: a naked single
    Units, // the units alone: "b3" for a full house
    DigitsInUnits, // "4 in b1, r2"
    DigitsInCells, // "2,7 in r1c1, r1c5"
    Chain, // the chain of the step
};

// How the solver weighs the steps of the techniques against each other.
enum class TechniqueGroup : std::uint8_t {
    // Each finder on its own, in the order of the table: the first that
    // finds a step gives it.
    Basic,
    // Chains and the patterns that are short chains, rated by kind and
    // length: of the steps that the group's finders give, the lowest rated
    // (the first of them on a tie), so that a short chain of a harder kind
    // beats a long one of an easier kind. So for the groups below.
    Chains,
    NishioForcingChains,
    ForcingChains,
    DynamicForcingChains,
    // Dynamic forcing chains that apply techniques inside them, each level
    // a group of its own: the first that finds a step gives it.
    DynamicForcingChainsPlus,
    NestedForcingChains,
    NestedMultipleForcingChains,
    NestedDynamicForcingChains,
};

// The English name, marked for the catalogs ("Hidden Single in a box").
const char *techniqueName(Technique technique);
// The rating of its steps on the community's scale in tenths (23 for 2.3),
// before what a chain's length or a pattern's size adds.
int techniqueRating(Technique technique);
// The same for its continuous loops; 0 for a technique without them.
int loopRating(Technique technique);
PatternNotation patternNotation(Technique technique);
// Whether the solver looks for its steps: one it does not look for (see
// TechniqueTable.h) is never a step of a logical solution.
bool solverLooksFor(Technique technique);

// The least rating of a puzzle that no technique here finishes: above
// every rating of the community's scale, whose hardest known puzzles rate
// below 12.
inline constexpr int TrialAndErrorRating = 120;
