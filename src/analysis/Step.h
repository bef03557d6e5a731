#pragma once

#include "analysis/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The techniques of the logical solver, in the order of the technique table
// (TechniqueTable.h), which describes each and is the order in which the
// solver looks for them. A "direct" technique is one whose eliminations
// leave a hidden single, which the step places.
enum class Technique : std::uint8_t {
    FullHouse,
    HiddenSingleBox,
    HiddenSingleRow,
    HiddenSingleColumn,
    DirectPointing,
    DirectClaiming,
    DirectHiddenPair,
    NakedSingle,
    DirectHiddenTriple,
    Pointing,
    Claiming,
    NakedPair,
    XWing,
    HiddenPair,
    NakedTriple,
    Swordfish,
    HiddenTriple,
    XYWing,
    XYZWing,
    UniqueRectangleType1,
    UniqueRectangleType2,
    UniqueRectangleType3,
    UniqueRectangleType4,
    UniqueLoopType1,
    UniqueLoopType2,
    UniqueLoopType3,
    UniqueLoopType4,
    NakedQuad,
    Jellyfish,
    HiddenQuad,
    BugPlusOne,
    BugType2,
    BugType3,
    BugType4,
    AlignedPairExclusion,
    Skyscraper,
    TwoStringKite,
    SimpleColouring,
    XChain,
    XYChain,
    WWing,
    AlternatingInferenceChain,
    AlignedTripleExclusion,
    NishioForcingChain,
    CellForcingChain,
    UnitForcingChain,
    DynamicForcingChain,
    DynamicForcingChainPlus,
    NestedForcingChain,
    NestedMultipleForcingChain,
    NestedDynamicForcingChain,
};

constexpr std::size_t TechniqueCount = static_cast<std::size_t>(Technique::NestedDynamicForcingChain) + 1;

// One candidate: a digit 1..9 in a cell 0..80.
struct CellDigit
{
    std::uint8_t cell = 0;
    std::uint8_t digit = 0;

    friend bool operator==(const CellDigit &, const CellDigit &) = default;
};

// One candidate of a chain, true or false where the chain reaches it.
struct ChainNode
{
    std::uint8_t cell = 0;
    std::uint8_t digit = 0;
    bool on = false;
    // The first candidate of a branch of a forcing chain, or of a way inside
    // one (see depth).
    bool branchStart = false;
    // 0 on a branch. A candidate that rests on more than the one before it
    // (the last candidate of a cell, the last place of a digit in a unit)
    // comes after a way to each other candidate it rests on, one depth
    // further in: from a candidate that the chain showed before (the way's
    // start) to that candidate, each resting on those before it in the same
    // way.
    std::uint16_t depth = 0;

    friend bool operator==(const ChainNode &, const ChainNode &) = default;
};

// How the candidates of a step's chain are joined.
enum class ChainKind : std::uint8_t {
    None,
    // Strong and weak links in turn, from a strong link: candidates 0 and
    // 1, 2 and 3, ... are strongly linked, the even ones false and the odd
    // ones true.
    Alternating,
    // The same, closed by a weak link from the last candidate to the first:
    // a continuous loop.
    Loop,
    // Branches one after the other, each from its assumption to the
    // candidate it decides, each candidate in the state it reaches.
    Forcing,
};

// One step of a logical solution: what it rests on and what it does.
struct Step
{
    Technique technique = Technique::FullHouse;
    // On the community's scale, in tenths: 23 is a rating of 2.3.
    int rating = 0;
    // What the step does: digits it places, candidates it removes.
    std::vector<CellDigit> placements;
    std::vector<CellDigit> eliminations;
    // What it rests on: the cells, units (see Geometry.h) and digits of the
    // pattern, for marking them on a board.
    std::vector<std::uint8_t> cells;
    std::vector<std::uint8_t> units;
    DigitMask digits = 0;
    // For chains, the chain (see StepText.h for its text); empty for other
    // techniques.
    ChainKind chainKind = ChainKind::None;
    std::vector<ChainNode> chain;
};
