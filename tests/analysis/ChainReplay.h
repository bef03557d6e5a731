#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Follows a printed explanation as a person does, from the text alone: the
// candidates of the puzzle, then each step's effect on them, and in each
// forcing chain every link of every branch, from the grid as it stands and
// what the text showed before it. It shares no code with the solver, so that
// what it finds wrong is wrong in the text.
//
// A branch's first candidate is its assumption, true unless the candidate
// after it is true (a strong link from a false one), or in a nested chain
// false and no weak partner of it; each candidate after it is '=' true or
// '-' false. A true candidate makes its cell's other digits and
// its digit's peers false; a false one makes a candidate true when it is its
// cell's last one or its digit's last place in a unit, the other candidates
// of that cell or unit being gone from the grid or false earlier in a branch
// of the same assumption. A bracket "[(9)r4c4-(9)r7c9]" before a candidate
// shows a way to what it rests on besides the candidate before it: from a
// candidate shown before, each link as in a branch.
//
// An alternating chain, "(4)r2c5=r2c8-(4)r7c8=r7c1" or "(8=3)r7c1-...", and a
// loop, which ends with its first candidate again, must have a strong link
// where it says '=' (the digit's only two places in a unit, a cell's only two
// digits) and a weak one at each '-'. One of a chain's two ends is true: what
// it takes out must see both, and a chain whose ends are one candidate places
// it. In a loop either its even candidates or its odd ones are all true: what
// it takes out must see one of each.
//
// A forcing chain's conclusion is reached when its branches are the two ways
// from one assumption to a candidate both true and false (the assumption
// goes), the assumption of one candidate true and false leading to the same
// state, or every digit of a cell or every place of a digit in a unit leading
// to the same state.
class ChainReplay
{
public:
    // What one printed step holds that a person cannot follow.
    struct StepFindings
    {
        bool forcing = false;
        // An alternating chain or loop.
        bool alternating = false;
        int branches = 0;
        // Branches with a link that is no link, or whose reason the text
        // never showed before it; an alternating chain is one branch.
        int branchesNotFollowed = 0;
        // In a nested forcing chain, the candidates made false by a technique
        // or chain followed inside it, which the text names no reason for.
        int innerLinks = 0;
        // The step's conclusions that its branches do not reach.
        int conclusionsNotReached = 0;
        // The text does not read as a step, or its effect does not apply.
        bool unreadable = false;
        // Each fault, one sentence each.
        std::vector<std::string> faults;
    };

    // puzzle: 81 characters, a digit for a given, '.' or '0' for an empty cell.
    explicit ChainReplay(std::string_view puzzle);

    // Checks one line of explain's output, "27. Dynamic Forcing Chain (8.9):
    // ... => r6c9<>6", and applies its effect.
    StepFindings checkLine(std::string_view line);
    // Checks a forcing chain and its effect ("r6c9<>6", "r1c1=5") on the grid
    // as it stands, without applying the effect.
    // nested: the chain follows techniques inside (see innerLinks).
    StepFindings checkForcingChain(
        std::string_view chain, std::string_view effect, bool nested = false) const;
    // The same for an alternating chain or loop.
    StepFindings checkAlternatingChain(std::string_view chain, std::string_view effect) const;

private:
    struct Candidate
    {
        int cell = 0;
        int digit = 0;
        bool on = false;
        int state() const { return (cell * 9 + digit - 1) * 2 + (on ? 1 : 0); }
    };
    struct Effect
    {
        int cell = 0;
        int digit = 0;
        bool placed = false;
    };

    bool has(int cell, int digit) const { return (m_candidates[cell] >> digit) & 1; }
    bool readEffects(std::string_view text, std::vector<Effect> &effects) const;
    bool apply(const std::vector<Effect> &effects);

    // Bit d set: digit d is a candidate.
    std::array<std::uint16_t, 81> m_candidates{};
};
