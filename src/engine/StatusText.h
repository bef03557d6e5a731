#pragma once

#include "engine/MessageId.h"

#include <cstdint>
#include <string>

// A status-bar text of the solver run, kept as its message and numbers so that
// a host formats and translates it only when it is shown.
struct StatusText
{
    enum class Kind : std::uint8_t { Empty, Round, Erroneous, NoSolution, Cancelled, Solved };

    Kind kind = Kind::Empty;
    std::uint32_t rounds = 0; // the round number for Round, CCount for Solved
    std::uint32_t tries = 0;
    std::uint32_t backSteps = 0;

    friend bool operator==(const StatusText &, const StatusText &) = default;
};

// The untranslated printf-style message of a kind ("" for Empty), e.g.
// " Solving puzzle - Round: %u". Leading spaces are part of the text.
const char *statusFormat(StatusText::Kind kind);

// The text as the status bar shows it, with the message passed through
// translate first (identity when translate is null).
std::string formatStatus(const StatusText &text, const char *(*translate)(const char *) = nullptr);
