// Time to read a settings file of many sections, each with one entry, as
// hand-edited or tool-written files may grow: it should grow with their
// number, not with its square.
#include "settings/IniFile.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray manySections(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "[Section" + QByteArray::number(i) + "]\r\nKey=" + QByteArray::number(i) + "\r\n\r\n";
    return bytes;
}

void readSettingsFile(benchmark::State &state)
{
    const QByteArray bytes = manySections(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        IniFile ini{QString()};
        ini.fromBytes(bytes);
        benchmark::DoNotOptimize(ini.sectionExists(QStringLiteral("section0")));
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(readSettingsFile)
    ->RangeMultiplier(4)
    ->Range(2500, 40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK_MAIN();
