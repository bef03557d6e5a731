#pragma once

#include "analysis/Step.h"

#include <optional>
#include <string>
#include <string_view>

// The names of techniques on the command line. Each technique has its
// English name of the technique table ("Hidden Single in a box") and a
// short form for the shell: the name in lower case with one hyphen for each
// run of characters other than letters, digits and "+" ("hidden-single-in-a-box",
// "x-wing", "2-string-kite", "bug+1").

std::string techniqueIdentifier(Technique technique);

// The technique whose English name or short form is name, in any case and
// with any run of other characters than letters, digits and "+" for a
// hyphen: "X-Wing", "x-wing", "naked pair" and "NAKED_PAIR" are names.
// Nothing for anything else.
std::optional<Technique> techniqueNamed(std::string_view name);
