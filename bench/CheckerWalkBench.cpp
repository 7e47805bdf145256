// The checker and the DOP-BASE import of one STRUCTURE at the top of a
// lattice of STRUCTUREs ten levels deep, each referring to two of the level
// below, so that every sub-structure is shared by many paths (the top
// reaches width * 2^10 paths). The work must
// grow with the number of elements (linear), not with the number of paths
// (2^10 per top structure).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ImportBench.h"
#include "importmodel/ImportDoc.h"
#include "odxmodel/OdxLoader.h"
#include "odxsmidgets/BitfieldDataContainer.h"
#include "odxsmidgets/OdxSmidgetsImporter.h"

namespace {

constexpr int kLevels = 10;

std::string StructureId(int p_level, int p_index)
{
    return "S" + std::to_string(p_level) + "_" + std::to_string(p_index);
}

// p_width structures per level; level 0 refers to the one DATA-OBJECT-PROP.
std::string LatticeDocument(int p_width)
{
    std::string dictionary =
        "<DATA-OBJECT-PROPS><DATA-OBJECT-PROP ID=\"DOP\"><SHORT-NAME>Dop</SHORT-NAME>"
        "<COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>"
        "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\"><BIT-LENGTH>8</BIT-LENGTH>"
        "</DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/></DATA-OBJECT-PROP></DATA-OBJECT-PROPS>"
        "<STRUCTURES>";
    for (int level = 0; level < kLevels; ++level) {
        for (int index = 0; index < p_width; ++index) {
            std::string const id = StructureId(level, index);
            dictionary += "<STRUCTURE ID=\"" + id + "\"><SHORT-NAME>" + id + "</SHORT-NAME><PARAMS>";
            for (int part = 0; part < 2; ++part) {
                std::string const target = level == 0 ? "DOP" : StructureId(level - 1, (index + part) % p_width);
                dictionary += "<PARAM xsi:type=\"VALUE\"><SHORT-NAME>P" + std::to_string(part) +
                              "</SHORT-NAME><DOP-REF ID-REF=\"" + target + "\"/></PARAM>";
            }
            dictionary += "</PARAMS></STRUCTURE>";
        }
    }
    // The top refers to every structure of the last level, so that it
    // reaches the whole lattice.
    dictionary += "<STRUCTURE ID=\"Top\"><SHORT-NAME>Top</SHORT-NAME><PARAMS>";
    for (int index = 0; index < p_width; ++index) {
        dictionary += "<PARAM xsi:type=\"VALUE\"><SHORT-NAME>T" + std::to_string(index) +
                      "</SHORT-NAME><DOP-REF ID-REF=\"" + StructureId(kLevels - 1, index) + "\"/></PARAM>";
    }
    dictionary += "</PARAMS></STRUCTURE></STRUCTURES>";
    return odxbench::BaseVariantDocument(dictionary);
}

void BM_CheckAndImportSharedStructures(benchmark::State& p_state)
{
    int const width = static_cast<int>(p_state.range(0));
    std::unique_ptr<NODX220::VOdxLoad> load = NODX220::VOdxLoad::LoadText(LatticeDocument(width), "lattice.odx-d");
    NODX220::VDiagLayer* layer = load->FindDiagLayer(L"BV");
    NODX220::VDopBase* dop = load->FindDopBase(L"Top");
    if (layer == nullptr || dop == nullptr) {
        p_state.SkipWithError("the lattice did not load");
        return;
    }
    std::unique_ptr<NODX220::SmidgetsImport::VOdxSmidgetsImporter> importer = odxbench::MakeImporter();
    NODXACCESS::VBitfieldDataContainer const noBitfields;
    for (auto _ : p_state) {
        ImportTamo::VImportDoc doc;
        NODX220::SmidgetsImport::VImportResultInfo result;
        importer->ClearImportedDops();
        benchmark::DoNotOptimize(importer->Import(doc, *dop, *layer, true, noBitfields, result, true));
    }
    p_state.SetComplexityN(static_cast<benchmark::IterationCount>(width) * kLevels);
}

BENCHMARK(BM_CheckAndImportSharedStructures)->RangeMultiplier(4)->Range(16, 4096)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
