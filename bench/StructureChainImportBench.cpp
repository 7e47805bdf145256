// The whole-document import of a chain of STRUCTUREs, each referring to the
// next and the last to a DATA-OBJECT-PROP. Every STRUCTURE is imported on
// its own and reaches the rest of the chain; the work must still grow with
// the length of the chain, not with its square.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ImportBench.h"
#include "importmodel/ImportDoc.h"
#include "odxmodel/OdxLoader.h"

namespace {

std::string ChainDocument(int p_levels)
{
    std::string dictionary =
        "<DATA-OBJECT-PROPS><DATA-OBJECT-PROP ID=\"DOP\"><SHORT-NAME>Dop</SHORT-NAME>"
        "<COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>"
        "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\"><BIT-LENGTH>8</BIT-LENGTH>"
        "</DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/></DATA-OBJECT-PROP></DATA-OBJECT-PROPS>"
        "<STRUCTURES>";
    for (int level = 0; level < p_levels; ++level) {
        std::string const id = "S" + std::to_string(level);
        std::string const next = level + 1 < p_levels ? "S" + std::to_string(level + 1) : "DOP";
        dictionary += "<STRUCTURE ID=\"" + id + "\"><SHORT-NAME>" + id +
                      "</SHORT-NAME><PARAMS><PARAM xsi:type=\"VALUE\"><SHORT-NAME>P</SHORT-NAME><DOP-REF ID-REF=\"" +
                      next + "\"/></PARAM></PARAMS></STRUCTURE>";
    }
    dictionary += "</STRUCTURES>";
    return odxbench::BaseVariantDocument(dictionary);
}

void BM_ImportOdxOfStructureChain(benchmark::State& p_state)
{
    int const levels = static_cast<int>(p_state.range(0));
    std::unique_ptr<NODX220::VOdxLoad> load = NODX220::VOdxLoad::LoadText(ChainDocument(levels), "chain.odx-d");
    if (load->GetDocuments().empty()) {
        p_state.SkipWithError("the chain did not load");
        return;
    }
    NODX220::VOdx& odx = load->GetDocument(0);
    std::unique_ptr<NODX220::SmidgetsImport::VOdxSmidgetsImporter> importer = odxbench::MakeImporter();
    for (auto _ : p_state) {
        ImportTamo::VImportDoc doc;
        importer->ClearImportedDops();
        importer->ImportOdx(doc, odx, false, true);
        benchmark::DoNotOptimize(doc);
    }
    p_state.SetComplexityN(levels);
}

BENCHMARK(BM_ImportOdxOfStructureChain)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
