#pragma once

#include <string>
#include <string_view>

// Cuts the bytes of a puzzle file into lines. A line ends at a line feed; a
// carriage return directly before it belongs to the line end, and one that
// is not followed by a line feed is dropped from the line, which goes on. A
// byte 26 (Ctrl+Z) ends the file. Lines have no length limit, and reading
// takes time linear in the size of the file.
class LineReader
{
public:
    explicit LineReader(std::string_view bytes);

    // Puts the next line, without its line end, into line. False at the end
    // of the file; a last line without a line feed is still a line.
    bool next(std::string &line);

private:
    std::string_view m_rest;
};
