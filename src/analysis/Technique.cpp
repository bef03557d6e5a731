/*
 * Maps each technique to its fixed English name, which explainLine in StepText.cpp passes to the
 * translate function when there is one. The names are marked here but returned untranslated, so
 * the choice of language stays with the caller.
 */
#include "analysis/Technique.h"

#ifndef N_
// Defined here only if no header has done so; it must expand to the bare literal, because the
// function returns it as a pointer.
#define N_(text) text
#endif

// The pointers refer to string literals, so they stay valid for the whole run and must not be
// freed. The same text serves as the key for translation: rewording a name here means the catalogs
// need the new wording as well.
const char *techniqueName(Technique technique)
{
    // There is no default case, which lets a compiler that checks switches over enums warn when a
    // new technique has no name.
    switch (technique) {
    case Technique::FullHouse:
        return N_("Full House");
    case Technique::HiddenSingleBox:
        return N_("Hidden Single in a box");
    case Technique::HiddenSingleRow:
        return N_("Hidden Single in a row");
    case Technique::HiddenSingleColumn:
        return N_("Hidden Single in a column");
    case Technique::DirectPointing:
        return N_("Direct Pointing");
    case Technique::DirectClaiming:
        return N_("Direct Claiming");
    // Named apart from the plain Hidden Pair, since this step also places a digit and
    // findHiddenSet rates it 20 instead of 34.
    case Technique::DirectHiddenPair:
        return N_("Direct Hidden Pair");
    case Technique::NakedSingle:
        return N_("Naked Single");
    case Technique::DirectHiddenTriple:
        return N_("Direct Hidden Triple");
    case Technique::Pointing:
        return N_("Pointing");
    case Technique::Claiming:
        return N_("Claiming");
    case Technique::NakedPair:
        return N_("Naked Pair");
    case Technique::XWing:
        return N_("X-Wing");
    case Technique::HiddenPair:
        return N_("Hidden Pair");
    case Technique::NakedTriple:
        return N_("Naked Triple");
    case Technique::Swordfish:
        return N_("Swordfish");
    case Technique::HiddenTriple:
        return N_("Hidden Triple");
    case Technique::XYWing:
        return N_("XY-Wing");
    case Technique::XYZWing:
        return N_("XYZ-Wing");
    case Technique::UniqueRectangleType1:
        return N_("Unique Rectangle Type 1");
    case Technique::UniqueRectangleType2:
        return N_("Unique Rectangle Type 2");
    case Technique::UniqueRectangleType3:
        return N_("Unique Rectangle Type 3");
    case Technique::UniqueRectangleType4:
        return N_("Unique Rectangle Type 4");
    case Technique::NakedQuad:
        return N_("Naked Quad");
    case Technique::Jellyfish:
        return N_("Jellyfish");
    case Technique::HiddenQuad:
        return N_("Hidden Quad");
    case Technique::BugPlusOne:
        return N_("BUG+1");
    case Technique::Skyscraper:
        return N_("Skyscraper");
    case Technique::TwoStringKite:
        return N_("2-String Kite");
    case Technique::SimpleColouring:
        return N_("Simple Colouring");
    case Technique::XChain:
        return N_("X-Chain");
    case Technique::XYChain:
        return N_("XY-Chain");
    case Technique::WWing:
        return N_("W-Wing");
    case Technique::AlternatingInferenceChain:
        return N_("Alternating Inference Chain");
    case Technique::NishioForcingChain:
        return N_("Nishio Forcing Chain");
    case Technique::CellForcingChain:
        return N_("Cell Forcing Chain");
    case Technique::UnitForcingChain:
        return N_("Unit Forcing Chain");
    case Technique::DynamicForcingChain:
        return N_("Dynamic Forcing Chain");
    }
    // Reached only by a value outside the enumerators; the caller still gets a valid, empty string
    // and never a null pointer.
    return "";
}
