/*
 * Hands out lines from a view that shrinks from the front. The constructor cuts the view at the
 * end mark, and each call of next removes one line, so the bytes must outlive the reader.
 */
#include "bytes/LineReader.h"

#include <cstring>

LineReader::LineReader(std::string_view bytes) : m_rest(bytes)
{
    const std::size_t end = m_rest.find('\x1a');
    if (end != std::string_view::npos)
        m_rest = m_rest.substr(0, end);
}

bool LineReader::next(std::string &line)
{
    if (m_rest.empty())
        return false;

    std::size_t end = m_rest.find('\n');
    // For "ab\r\ncd", end is 3 and next is 4; then "cd" has no line feed, so both are 2 and
    // nothing remains.
    const std::size_t next = end == std::string_view::npos ? m_rest.size() : end + 1;
    if (end == std::string_view::npos)
        end = m_rest.size();

    // Every carriage return goes: the one before the line feed ends the
    // line, any other is dropped.
    line.resize(end);
    char *out = line.data();
    const char *in = m_rest.data();
    const char *const inEnd = in + end;
    while (in < inEnd) {
        const void *cr = std::memchr(in, '\r', static_cast<std::size_t>(inEnd - in));
        const char *stop = cr ? static_cast<const char *>(cr) : inEnd;
        std::memcpy(out, in, static_cast<std::size_t>(stop - in));
        out += stop - in;
        in = cr ? stop + 1 : inEnd;
    }
    // Shrinks the line by the dropped carriage returns: "a\rb" was given room for 3 and keeps 2.
    line.resize(static_cast<std::size_t>(out - line.data()));
    m_rest = m_rest.substr(next);
    return true;
}
