/*
 * Hands out the lines of a byte buffer one by one, with m_rest as the part not yet read. The
 * reader holds only a view, so the bytes must outlive it.
 */
#include "files/LineReader.h"

#include <cstring>

LineReader::LineReader(QByteArrayView bytes) : m_rest(bytes)
{
    const qsizetype end = m_rest.indexOf('\x1a');
    if (end >= 0)
        m_rest.truncate(end);
}

bool LineReader::next(QByteArray &line)
{
    if (m_rest.isEmpty())
        return false;

    qsizetype end = m_rest.indexOf('\n');
    // Skips the line feed as well; without one, the rest of the buffer is the last line.
    const qsizetype next = end < 0 ? m_rest.size() : end + 1;
    if (end < 0)
        end = m_rest.size();

    // Every carriage return goes: the one before the line feed ends the
    // line, any other is dropped.
    line.resize(end);
    // Dropping carriage returns can only shorten the line, so the end bytes reserved above
    // suffice.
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
    line.truncate(out - line.data());
    m_rest = m_rest.sliced(next);
    return true;
}
