#pragma once

#include <string>

// Solves a collection of one-line puzzles read from inputFile ("-" or empty
// for standard input) on the given number of threads, and prints one result
// line per puzzle in input order. Returns the exit status.
int solveLines(const std::string &inputFile, int jobs);
