// The catalogue expansion on the built-in catalogue and on synthetic catalogues of 10,000
// and 100,000 entries: the time per entry should not grow with the catalogue.
#include "CatalogueExpansion.h"

#include <benchmark/benchmark.h>

namespace {

TStringList catalogueOf(int entries)
{
    if (entries == 632)
        return TStringList(BuiltInCatalogue());
    QStringList rows;
    rows.reserve(entries);
    for (int n = 1; n <= entries; ++n)
        rows << QStringLiteral("第%1个寓言故事的标题=%1.html").arg(n);
    return TStringList(rows);
}

void expansion(benchmark::State &state)
{
    const TStringList catalogue = catalogueOf(int(state.range(0)));
    for (auto _ : state) {
        TStringList titles;
        TStringList keys;
        ExpandCatalogue(catalogue, titles, keys);
        benchmark::DoNotOptimize(keys.Count());
    }
    state.SetItemsProcessed(state.iterations() * (catalogue.Count() - 1));
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(expansion)->Arg(632)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK_MAIN();
