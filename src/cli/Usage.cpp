/*
 * Holds the usage text and reports a bad command line, returning the exit status so that callers
 * can write "return usageError(...)".
 */
#include "cli/Usage.h"

#include <cstdio>

const char *const UsageText
    = "Usage: gridvane-cli solve [--marks] FILE...\n"
      "       gridvane-cli solve --lines [--jobs N] [FILE|-]\n"
      "       gridvane-cli check FILE...\n"
      "       gridvane-cli check --lines [--jobs N] [FILE|-]\n"
      "       gridvane-cli rate --lines [--jobs N] [FILE|-]\n"
      "       gridvane-cli explain FILE | --line PUZZLE81\n"
      "       gridvane-cli generate [--count N] [--level LEVEL | --rating MIN-MAX]\n"
      "                [--symmetry S] [--seed S] [--jobs N] [--sud FOLDER | --pdf OUT.pdf]\n"
      "       gridvane-cli print --pdf OUT.pdf FILE...\n";

int usageError(const char *problem)
{
    // problem is an argument and not the format, so a "%" in a mistyped option is printed as it
    // stands.
    std::fprintf(stderr, "gridvane-cli: %s\n%s", problem, UsageText);
    return 2;
}
