#pragma once

#include <string>
#include <vector>

// Solves each puzzle file as the window would after loading it into an
// empty board, and prints the final status text and board of each (and
// their marks when withMarks is set). Returns the exit status.
int solveFiles(const std::vector<std::string> &files, bool withMarks);
