#pragma once

#include "analysis/AlignedExclusion.h"
#include "analysis/BasicFinders.h"
#include "analysis/Chains.h"
#include "analysis/DynamicForcingChains.h"
#include "analysis/ForcingChains.h"
#include "analysis/NestedForcingChains.h"
#include "analysis/SearchContext.h"
#include "analysis/Technique.h"
#include "analysis/Uniqueness.h"

#include <array>

#ifndef N_
#define N_(text) text
#endif

// Each technique of the logical solver, described once: the solver asks the
// finders in the order of this table, the texts of steps and the README's
// table of techniques follow it, and the tests walk it. A technique's row
// sits at the place of its enumerator (see Step.h).
struct TechniqueRow
{
    Technique technique;
    const char *name;
    // In tenths; see techniqueRating and loopRating.
    int rating;
    int loopRating;
    TechniqueGroup group;
    // Sound only for a puzzle with exactly one solution.
    bool needsUniqueness;
    PatternNotation notation;
    // The finder that gives its steps; rows in a row with the same finder
    // are one search (the hidden singles of rows and of columns, the types of
    // unique rectangle). Null for a technique the solver does not look for.
    Finder finder;
};

inline constexpr std::array<TechniqueRow, TechniqueCount> TechniqueTable = {{
    {Technique::FullHouse, N_("Full House"), 10, 0, TechniqueGroup::Basic, false, PatternNotation::Units,
        findFullHouse},
    {Technique::HiddenSingleBox, N_("Hidden Single in a box"), 12, 0, TechniqueGroup::Basic, false,
        PatternNotation::DigitsInUnits, findHiddenSingleBox},
    {Technique::HiddenSingleRow, N_("Hidden Single in a row"), 15, 0, TechniqueGroup::Basic, false,
        PatternNotation::DigitsInUnits, findHiddenSingleLine},
    {Technique::HiddenSingleColumn, N_("Hidden Single in a column"), 15, 0, TechniqueGroup::Basic, false,
        PatternNotation::DigitsInUnits, findHiddenSingleLine},
    {Technique::DirectPointing, N_("Direct Pointing"), 17, 0, TechniqueGroup::Basic, false,
        PatternNotation::DigitsInUnits, findDirectPointing},
    // Not looked for: where one applies, a single or a direct pointing (the
    // third box of the band pointing at the third line) applies too, so it
    // would never be the first step.
    {Technique::DirectClaiming, N_("Direct Claiming"), 19, 0, TechniqueGroup::Basic, false,
        PatternNotation::DigitsInUnits, nullptr},
    {Technique::DirectHiddenPair, N_("Direct Hidden Pair"), 20, 0, TechniqueGroup::Basic, false,
        PatternNotation::DigitsInCells, findDirectHiddenPair},
    {Technique::NakedSingle, N_("Naked Single"), 23, 0, TechniqueGroup::Basic, false, PatternNotation::None,
        findNakedSingle},
    {Technique::DirectHiddenTriple, N_("Direct Hidden Triple"), 25, 0, TechniqueGroup::Basic, false,
        PatternNotation::DigitsInCells, findDirectHiddenTriple},
    {Technique::Pointing, N_("Pointing"), 26, 0, TechniqueGroup::Basic, false, PatternNotation::DigitsInUnits,
        findPointing},
    {Technique::Claiming, N_("Claiming"), 28, 0, TechniqueGroup::Basic, false, PatternNotation::DigitsInUnits,
        findClaiming},
    {Technique::NakedPair, N_("Naked Pair"), 30, 0, TechniqueGroup::Basic, false,
        PatternNotation::DigitsInCells, findNakedPair},
    {Technique::XWing, N_("X-Wing"), 32, 0, TechniqueGroup::Basic, false, PatternNotation::DigitsInUnits,
        findXWing},
    {Technique::HiddenPair, N_("Hidden Pair"), 34, 0, TechniqueGroup::Basic, false,
        PatternNotation::DigitsInCells, findHiddenPair},
    {Technique::NakedTriple, N_("Naked Triple"), 36, 0, TechniqueGroup::Basic, false,
        PatternNotation::DigitsInCells, findNakedTriple},
    {Technique::Swordfish, N_("Swordfish"), 38, 0, TechniqueGroup::Basic, false,
        PatternNotation::DigitsInUnits, findSwordfish},
    {Technique::HiddenTriple, N_("Hidden Triple"), 40, 0, TechniqueGroup::Basic, false,
        PatternNotation::DigitsInCells, findHiddenTriple},
    {Technique::XYWing, N_("XY-Wing"), 42, 0, TechniqueGroup::Basic, false, PatternNotation::DigitsInCells,
        findXYWing},
    {Technique::XYZWing, N_("XYZ-Wing"), 44, 0, TechniqueGroup::Basic, false, PatternNotation::DigitsInCells,
        findXYZWing},
    // The rectangles and the loops of six cells or more are one search; the
    // finder adds what the length of a loop and the size of a type 3's set
    // add.
    {Technique::UniqueRectangleType1, N_("Unique Rectangle Type 1"), 45, 0, TechniqueGroup::Basic, true,
        PatternNotation::DigitsInCells, findUniqueLoop},
    {Technique::UniqueRectangleType2, N_("Unique Rectangle Type 2"), 45, 0, TechniqueGroup::Basic, true,
        PatternNotation::DigitsInCells, findUniqueLoop},
    {Technique::UniqueRectangleType3, N_("Unique Rectangle Type 3"), 45, 0, TechniqueGroup::Basic, true,
        PatternNotation::DigitsInCells, findUniqueLoop},
    {Technique::UniqueRectangleType4, N_("Unique Rectangle Type 4"), 45, 0, TechniqueGroup::Basic, true,
        PatternNotation::DigitsInCells, findUniqueLoop},
    {Technique::UniqueLoopType1, N_("Unique Loop Type 1"), 46, 0, TechniqueGroup::Basic, true,
        PatternNotation::DigitsInCells, findUniqueLoop},
    {Technique::UniqueLoopType2, N_("Unique Loop Type 2"), 46, 0, TechniqueGroup::Basic, true,
        PatternNotation::DigitsInCells, findUniqueLoop},
    {Technique::UniqueLoopType3, N_("Unique Loop Type 3"), 46, 0, TechniqueGroup::Basic, true,
        PatternNotation::DigitsInCells, findUniqueLoop},
    {Technique::UniqueLoopType4, N_("Unique Loop Type 4"), 46, 0, TechniqueGroup::Basic, true,
        PatternNotation::DigitsInCells, findUniqueLoop},
    {Technique::NakedQuad, N_("Naked Quad"), 50, 0, TechniqueGroup::Basic, false,
        PatternNotation::DigitsInCells, findNakedQuad},
    {Technique::Jellyfish, N_("Jellyfish"), 52, 0, TechniqueGroup::Basic, false,
        PatternNotation::DigitsInUnits, findJellyfish},
    {Technique::HiddenQuad, N_("Hidden Quad"), 54, 0, TechniqueGroup::Basic, false,
        PatternNotation::DigitsInCells, findHiddenQuad},
    // Types 2 to 4 are one search with type 1; type 3 adds a tenth for each
    // digit of its naked set past the first.
    {Technique::BugPlusOne, N_("BUG+1"), 56, 0, TechniqueGroup::Basic, true, PatternNotation::DigitsInCells,
        findBug},
    {Technique::BugType2, N_("BUG Type 2"), 57, 0, TechniqueGroup::Basic, true,
        PatternNotation::DigitsInCells, findBug},
    {Technique::BugType3, N_("BUG Type 3"), 57, 0, TechniqueGroup::Basic, true,
        PatternNotation::DigitsInCells, findBug},
    {Technique::BugType4, N_("BUG Type 4"), 57, 0, TechniqueGroup::Basic, true,
        PatternNotation::DigitsInCells, findBug},
    {Technique::AlignedPairExclusion, N_("Aligned Pair Exclusion"), 62, 0, TechniqueGroup::Basic, false,
        PatternNotation::DigitsInCells, findAlignedPairExclusion},
    // The scale's forcing chains and loops, one search: the rows before the
    // X-Chain are chains of that search with names of their own, rated as
    // the chains they are; the finder adds what their length adds.
    {Technique::Skyscraper, N_("Skyscraper"), 66, 0, TechniqueGroup::Chains, false,
        PatternNotation::DigitsInCells, findChain},
    {Technique::TwoStringKite, N_("2-String Kite"), 66, 0, TechniqueGroup::Chains, false,
        PatternNotation::DigitsInCells, findChain},
    {Technique::SimpleColouring, N_("Simple Colouring"), 66, 0, TechniqueGroup::Chains, false,
        PatternNotation::DigitsInCells, findChain},
    {Technique::XChain, N_("X-Chain"), 66, 65, TechniqueGroup::Chains, false, PatternNotation::Chain,
        findChain},
    {Technique::XYChain, N_("XY-Chain"), 70, 65, TechniqueGroup::Chains, false, PatternNotation::Chain,
        findChain},
    {Technique::WWing, N_("W-Wing"), 71, 0, TechniqueGroup::Chains, false, PatternNotation::DigitsInCells,
        findChain},
    {Technique::AlternatingInferenceChain, N_("Alternating Inference Chain"), 70, 70, TechniqueGroup::Chains,
        false, PatternNotation::Chain, findChain},
    // Between the chains and the forcing chains, as on the scale: a chain of
    // any length comes before it.
    {Technique::AlignedTripleExclusion, N_("Aligned Triple Exclusion"), 75, 0, TechniqueGroup::Basic, false,
        PatternNotation::DigitsInCells, findAlignedTripleExclusion},
    // Forcing chains, the last resort: of one digit on a copy that each
    // assumption changes, of all on the grid as it stands, then of all on a
    // changing copy.
    {Technique::NishioForcingChain, N_("Nishio Forcing Chain"), 75, 0, TechniqueGroup::NishioForcingChains,
        false, PatternNotation::Chain, findNishioForcingChain},
    {Technique::CellForcingChain, N_("Cell Forcing Chain"), 80, 0, TechniqueGroup::ForcingChains, false,
        PatternNotation::Chain, findForcingChain},
    {Technique::UnitForcingChain, N_("Unit Forcing Chain"), 80, 0, TechniqueGroup::ForcingChains, false,
        PatternNotation::Chain, findForcingChain},
    {Technique::DynamicForcingChain, N_("Dynamic Forcing Chain"), 85, 0, TechniqueGroup::DynamicForcingChains,
        false, PatternNotation::Chain, findDynamicForcingChain},
    // Dynamic forcing chains that apply, wherever their singles stop, the
    // one-step techniques (+), and further static forcing chains, static
    // cell and unit forcing chains, or dynamic forcing chains.
    {Technique::DynamicForcingChainPlus, N_("Dynamic Forcing Chain (+)"), 90, 0,
        TechniqueGroup::DynamicForcingChainsPlus, false, PatternNotation::Chain, findDynamicForcingChainPlus},
    {Technique::NestedForcingChain, N_("Dynamic Forcing Chain (+ Forcing Chains)"), 95, 0,
        TechniqueGroup::NestedForcingChains, false, PatternNotation::Chain, findNestedForcingChain},
    {Technique::NestedMultipleForcingChain, N_("Dynamic Forcing Chain (+ Multiple Forcing Chains)"), 100, 0,
        TechniqueGroup::NestedMultipleForcingChains, false, PatternNotation::Chain,
        findNestedMultipleForcingChain},
    {Technique::NestedDynamicForcingChain, N_("Dynamic Forcing Chain (+ Dynamic Forcing Chains)"), 105, 0,
        TechniqueGroup::NestedDynamicForcingChains, false, PatternNotation::Chain,
        findNestedDynamicForcingChain},
}};

constexpr const TechniqueRow &techniqueRow(Technique technique)
{
    return TechniqueTable[static_cast<std::size_t>(technique)];
}

static_assert(
    [] {
        for (std::size_t i = 0; i < TechniqueTable.size(); ++i) {
            if (static_cast<std::size_t>(TechniqueTable[i].technique) != i)
                return false;
        }
        return true;
    }(),
    "each technique's row sits at the place of its enumerator");
