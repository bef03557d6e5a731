#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

// The longest line kept; the rest of a longer line is dropped unread. A
// puzzle line needs 81 bytes.
inline constexpr std::size_t MaxLineLength = 64 * 1024;

// Cuts a stream of bytes into lines at LF, CR LF and lone CR, counting
// every line and passing on those that are neither empty nor comments. A
// UTF-8 byte-order mark at the start is dropped.
class LineSplitter
{
public:
    template <typename OnLine> void feed(std::string_view bytes, OnLine &&onLine)
    {
        std::size_t at = 0;
        if (m_afterCr && !bytes.empty() && bytes.front() == '\n')
            at = 1;
        m_afterCr = false;
        while (at < bytes.size()) {
            const std::size_t end = lineEnd(bytes, at);
            if (end == bytes.size()) {
                keep(bytes.substr(at));
                return;
            }
            keep(bytes.substr(at, end - at));
            endLine(onLine);
            at = end + 1;
            if (bytes[end] == '\r') {
                if (at == bytes.size())
                    m_afterCr = true;
                else if (bytes[at] == '\n')
                    ++at;
            }
        }
    }

    // The last line, when the input does not end with a line end.
    template <typename OnLine> void finish(OnLine &&onLine)
    {
        if (!m_line.empty())
            endLine(onLine);
    }

private:
    // The first LF or CR from at, else the size. Not find_first_of, which
    // looks each byte up in the set with a call of its own: 7 % of the time
    // of checking a file of easy puzzles.
    static std::size_t lineEnd(std::string_view bytes, std::size_t at)
    {
        while (at < bytes.size() && bytes[at] != '\n' && bytes[at] != '\r')
            ++at;
        return at;
    }

    void keep(std::string_view part)
    {
        const std::size_t room = MaxLineLength - m_line.size();
        m_line.append(part.substr(0, std::min(room, part.size())));
    }

    template <typename OnLine> void endLine(OnLine &&onLine)
    {
        // Other tools start UTF-8 text with a byte-order mark: no part of
        // the first line.
        if (++m_number == 1 && m_line.starts_with("\xEF\xBB\xBF"))
            m_line.erase(0, 3);
        if (!m_line.empty() && m_line.front() != '#')
            onLine(std::string_view(m_line), m_number);
        m_line.clear();
    }

    std::string m_line;
    std::size_t m_number = 0;
    bool m_afterCr = false; // the last block ended with CR: a LF next is its line end
};
