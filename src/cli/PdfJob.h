#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What gridvane-cli hands to its printing module, gridvane-cli-pdf.so: the
// module holds everything that needs the GUI libraries, and is loaded only
// to print, so that every other command starts without them. Both sides
// are built together, so the types of this header pass between them as
// they are.

// A puzzle for a sheet: its title in UTF-8 and its values row by row (cell =
// row * 9 + column), 0 for an empty cell.
struct SheetPuzzle
{
    std::string title;
    std::array<std::uint8_t, 81> cells{};
};

// The file that takes the PDF, in the steps of FileSave; each returns false
// with the system's reason in reason() when it fails.
class PdfOutput
{
public:
    virtual ~PdfOutput() = default;
    virtual bool open() = 0;
    virtual bool write(std::string_view bytes) = 0;
    virtual bool commit() = 0;
    virtual const std::string &reason() const = 0;
};

struct PdfJob
{
    // The puzzle files, named by their bytes, each read as the window's
    // Print reads it when its turn comes; or, when there are none, the
    // puzzles in memory under jobTitle.
    std::vector<std::string> files;
    std::string jobTitle;
    std::vector<SheetPuzzle> puzzles;
    // With puzzles in memory: their solved grids under their titles, in
    // their order, printed small on the pages after them; or none.
    std::vector<SheetPuzzle> solutions;
    // The PDF's name as given, for messages; "-" for standard output.
    std::string pdfName;
};

// The module's entry, named WritePdfSymbol: draws the job's sheets into an
// A4 PDF, opening output (when given) before the first puzzle is read and
// committing it once the whole document is written; without output, the
// PDF goes into pdf. Returns false with the message in error (file names in
// their own bytes).
using WritePdfFunction = bool (*)(const PdfJob &job, PdfOutput *output, std::string &pdf, std::string &error);
inline constexpr char WritePdfSymbol[] = "gridvaneWritePdf";
