/*
 * Reduces technique names to one short form and finds techniques by it. Typed names and table
 * names pass through the same identifierOf, so differences in case and separators vanish before
 * they are compared.
 */
#include "cli/TechniqueNames.h"

#include "analysis/Technique.h"

namespace {

// The short form of any text: see techniqueIdentifier.
std::string identifierOf(std::string_view text)
{
    std::string identifier;
    bool apart = false;
    for (const char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '+') {
            apart = true;
            continue;
        }
        // The hyphen waits for the next kept character, so separators at either end leave none: "
        // X--Wing " becomes "x-wing".
        if (apart && !identifier.empty())
            identifier += '-';
        apart = false;
        identifier += letter ? static_cast<char>(c | 0x20) : c;
    }
    return identifier;
}

} // namespace

std::string techniqueIdentifier(Technique technique)
{
    return identifierOf(techniqueName(technique));
}

std::optional<Technique> techniqueNamed(std::string_view name)
{
    const std::string identifier = identifierOf(name);
    for (std::size_t i = 0; i < TechniqueCount; ++i) {
        const auto technique = static_cast<Technique>(i);
        // A name of separators alone, such as "--", gives an empty identifier and must match
        // nothing.
        if (!identifier.empty() && identifier == techniqueIdentifier(technique))
            return technique;
    }
    return std::nullopt;
}
