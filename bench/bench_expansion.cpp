// The catalogue expansion on the built-in catalogue and on synthetic catalogues of 10,000
// and 100,000 entries: the time per entry should not grow with the catalogue.
#include "CatalogueExpansion.h"

#include <benchmark/benchmark.h>

namespace {

TStringList catalogueOf(int entries)
{
    if (entries == 632)
        return TStringList(BuiltInCatalogue());
    std::vector<String> rows;
    rows.reserve(size_t(entries));
    for (int n = 1; n <= entries; ++n)
        rows.push_back(u"第" + IntToStr(n) + u"个寓言故事的标题=" + IntToStr(n) + u".html");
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
