// Feeds arbitrary bytes to the INI reader of the settings and language files.
// What the program writes back must read as the same file: a second round
// trip gives the same bytes, and a value written is read back unchanged.
#include "settings/IniFile.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    IniFile ini{QString()};
    ini.fromBytes(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    const QByteArray written = ini.toBytes();

    IniFile again{QString()};
    again.fromBytes(written);
    check(again.toBytes() == written);

    again.writeString(QStringLiteral("History"), QStringLiteral("File0"), QStringLiteral("/tmp/a b.sud"));
    check(again.readString(QStringLiteral("history"), QStringLiteral("FILE0"), QString()) == "/tmp/a b.sud");
    return 0;
}
