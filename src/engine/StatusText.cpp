/*
 * Maps each kind of status message to its printf-style format and fills in the counters which that
 * kind carries. formatStatus looks up the format, translates it if asked, and only then inserts
 * the numbers, so a translation must keep the %u conversions in number and order.
 */
#include "engine/StatusText.h"

#include <cstdio>

const char *statusFormat(StatusText::Kind kind)
{
    switch (kind) {
    case StatusText::Kind::Empty:
        return "";
    case StatusText::Kind::Round:
        return N_(" Solving puzzle - Round: %u");
    case StatusText::Kind::Erroneous:
        return N_(" Puzzle is erroneous!");
    case StatusText::Kind::NoSolution:
        return N_(" No solution found!");
    case StatusText::Kind::Cancelled:
        return N_(" Solving cancelled by user");
    case StatusText::Kind::Solved:
        return N_("  Solution found: %u rounds, %u tries, %u back steps");
    }
    return "";
}

std::string formatStatus(const StatusText &text, const char *(*translate)(const char *))
{
    const char *format = statusFormat(text.kind);
    // Returning here means that translate is never called with an empty string.
    if (*format == '\0')
        return {};
    if (translate)
        format = translate(format);

    char buffer[256];
    int length = 0;
    switch (text.kind) {
    case StatusText::Kind::Round:
        length = std::snprintf(buffer, sizeof buffer, format, text.rounds);
        break;
    case StatusText::Kind::Solved:
        length = std::snprintf(buffer, sizeof buffer, format, text.rounds, text.tries, text.backSteps);
        break;
    default:
        // These messages take no numbers, so the text bypasses the buffer and its length limit.
        return format;
    }
    if (length < 0)
        return format;
    // snprintf returns the length the full text would need: 300 means that the buffer holds 255
    // characters and the terminator, so 255 are kept.
    return std::string(buffer, static_cast<std::size_t>(length) < sizeof buffer ? length : sizeof buffer - 1);
}
