#pragma once

#include <QString>

#include <cstdint>

struct Rating;
enum class Level : std::uint8_t;

// Ratings and the titles of made puzzles in the language of the interface.

// A rating in tenths with one decimal and the language's decimal
// separator: 15 gives "1.5" in English, "1,5" in German.
QString ratingNumber(int tenths);

// A level as the menu of random puzzles names it, without its access key:
// "Hard".
QString levelTitle(Level level);

// The title of a made puzzle: its level as the menu names it, its rating
// and its number among those made together, "Hard 3.4 · 1".
QString madePuzzleTitle(const Rating &rating, int number);
