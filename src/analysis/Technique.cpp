/*
 * Reads each answer from the technique's row in the constant table, indexed by the enumerator's
 * value, which must be below TechniqueCount.
 */
#include "analysis/Technique.h"

#include "analysis/TechniqueTable.h"

const char *techniqueName(Technique technique)
{
    return techniqueRow(technique).name;
}

int techniqueRating(Technique technique)
{
    return techniqueRow(technique).rating;
}

int loopRating(Technique technique)
{
    return techniqueRow(technique).loopRating;
}

PatternNotation patternNotation(Technique technique)
{
    return techniqueRow(technique).notation;
}

bool solverLooksFor(Technique technique)
{
    // Direct Claiming, whose row has a null finder, gives false.
    return techniqueRow(technique).finder != nullptr;
}
