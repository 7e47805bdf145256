// The whole-document import of TABLEs whose rows' STRUCTUREs hold a
// TABLE-KEY of the next TABLE. Each row STRUCTURE is a CASE of the MUX that
// its table's TABLE-STRUCT becomes, and each conversion of it meets the next
// TABLE-KEY/TABLE-STRUCT pair; the work must grow with the number of
// levels, not double with each.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ImportBench.h"
#include "TableChainOdx.h"
#include "importmodel/ImportDoc.h"
#include "odxmodel/OdxLoader.h"

namespace {

void BM_ImportOdxOfTableRowChain(benchmark::State& p_state)
{
    int const levels = static_cast<int>(p_state.range(0));
    std::unique_ptr<NODX220::VOdxLoad> load =
        NODX220::VOdxLoad::LoadText(
        odxbench::BaseVariantDocument(odxbench::TableChainDictionary(levels)), "tables.odx-d");
    if (load->GetDocuments().empty()) {
        p_state.SkipWithError("the tables did not load");
        return;
    }
    NODX220::VOdx& odx = load->GetDocument(0);
    std::unique_ptr<NODX220::SmidgetsImport::VOdxSmidgetsImporter> importer = odxbench::MakeImporter();
    std::size_t dataTypes = 0;
    for (auto _ : p_state) {
        ImportTamo::VImportDoc doc;
        importer->ClearImportedDops();
        importer->ImportOdx(doc, odx, false, true);
        dataTypes = doc.DataTypeCollection().Count();
        benchmark::DoNotOptimize(doc);
    }
    p_state.counters["dataTypes"] = static_cast<double>(dataTypes);
    p_state.SetComplexityN(levels);
}

// 60 levels stay within the 64 levels that conversions may nest.
BENCHMARK(BM_ImportOdxOfTableRowChain)->Arg(6)->Arg(60)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
