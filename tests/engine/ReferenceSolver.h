#pragma once

#include "engine/Board.h"

#include <array>
#include <cstdint>

// A literal transcription of a solver run outside single-step mode on the
// unit sets and candidate table, round by round as the algorithm describes
// it. The tests compare the engine's fast run with it.
struct ReferenceResult
{
    enum class Outcome { Erroneous, NoSolution, Solved };

    Outcome outcome = Outcome::Erroneous;
    std::uint32_t CCount = 0;
    std::uint32_t TCount = 0;
    std::uint32_t BCount = 0;
    Board shown; // the board as the cells show it at the end
    std::array<std::uint8_t, 81> marks{}; // column by column
};

ReferenceResult referenceSolve(const Board &givens);
