// The conversion of STRUCTUREs into packet data types, through the one entry
// of every DOP conversion:
// - one STRUCTURE of n members (whole-byte VALUEs, every tenth a nibble that
//   leaves a gap for a generated RESERVED): the work must grow linearly with
//   n (compare n = 1,000 and n = 10,000);
// - a lattice of STRUCTUREs ten levels deep, each referring to two of the
//   level below, under one top STRUCTURE: every sub-structure is shared by
//   many paths and must be converted once, so the work grows with the number
//   of STRUCTUREs (compare 100 and 1,000), not with the number of paths;
// - TABLEs whose rows' STRUCTUREs hold a TABLE-KEY of the next TABLE: the
//   MUX made for each TABLE-KEY/TABLE-STRUCT pair converts once, so the work
//   grows with the number of levels (compare 6 and 60), not doubles with
//   each.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "TableChainOdx.h"

#include "dopconversion/DiagLayerInfo.h"
#include "dopconversion/DopCreateVisitor.h"
#include "frame/ImportedDopCollector.h"
#include "frame/OdxHeap.h"
#include "frame/OdxSmidgetsSilent.h"
#include "importmodel/ImportDoc.h"
#include "odxmodel/OdxLoader.h"
#include "odxmodel/OdxModel.h"
#include "odxsmidgets/BitfieldDataContainer.h"

namespace {

constexpr int kLevels = 10;

std::string Dop(std::string const& p_id, int p_bits)
{
    return "<DATA-OBJECT-PROP ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME><LONG-NAME>" + p_id +
           "</LONG-NAME><COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>"
           "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\"><BIT-LENGTH>" +
           std::to_string(p_bits) + "</BIT-LENGTH></DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/>"
           "</DATA-OBJECT-PROP>";
}

std::string Value(std::string const& p_name, std::string const& p_dop, std::string const& p_bytePos = "")
{
    return "<PARAM xsi:type=\"VALUE\"><SHORT-NAME>" + p_name + "</SHORT-NAME>" +
           (p_bytePos.empty() ? std::string() : "<BYTE-POSITION>" + p_bytePos + "</BYTE-POSITION>") +
           "<DOP-REF ID-REF=\"" + p_dop + "\"/></PARAM>";
}

std::string Document(std::string const& p_dictionary)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ODX xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "MODEL-VERSION=\"2.2.0\"><DIAG-LAYER-CONTAINER ID=\"DLC\"><SHORT-NAME>DLC</SHORT-NAME><BASE-VARIANTS>"
           "<BASE-VARIANT ID=\"BV\"><SHORT-NAME>BV</SHORT-NAME><DIAG-DATA-DICTIONARY-SPEC>" +
           p_dictionary + "</DIAG-DATA-DICTIONARY-SPEC></BASE-VARIANT></BASE-VARIANTS></DIAG-LAYER-CONTAINER></ODX>";
}

std::string WideStructureDocument(int p_members)
{
    std::string params;
    for (int index = 0; index < p_members; ++index) {
        params += Value("M" + std::to_string(index), index % 10 == 9 ? "D4" : "D8", std::to_string(index));
    }
    return Document("<DATA-OBJECT-PROPS>" + Dop("D8", 8) + Dop("D4", 4) +
                    "</DATA-OBJECT-PROPS><STRUCTURES><STRUCTURE ID=\"Top\"><SHORT-NAME>Top</SHORT-NAME><PARAMS>" +
                    params + "</PARAMS></STRUCTURE></STRUCTURES>");
}

std::string StructureId(int p_level, int p_index)
{
    return "S" + std::to_string(p_level) + "_" + std::to_string(p_index);
}

// p_width STRUCTUREs per level; level 0 refers to the DATA-OBJECT-PROP, the
// top to every STRUCTURE of the last level.
std::string LatticeDocument(int p_width)
{
    std::string structures;
    for (int level = 0; level < kLevels; ++level) {
        for (int index = 0; index < p_width; ++index) {
            std::string const id = StructureId(level, index);
            structures += "<STRUCTURE ID=\"" + id + "\"><SHORT-NAME>" + id + "</SHORT-NAME><PARAMS>";
            for (int part = 0; part < 2; ++part) {
                structures += Value("P" + std::to_string(part),
                                    level == 0 ? "D8" : StructureId(level - 1, (index + part) % p_width));
            }
            structures += "</PARAMS></STRUCTURE>";
        }
    }
    structures += "<STRUCTURE ID=\"Top\"><SHORT-NAME>Top</SHORT-NAME><PARAMS>";
    for (int index = 0; index < p_width; ++index) {
        structures += Value("T" + std::to_string(index), StructureId(kLevels - 1, index));
    }
    structures += "</PARAMS></STRUCTURE>";
    return Document("<DATA-OBJECT-PROPS>" + Dop("D8", 8) + "</DATA-OBJECT-PROPS><STRUCTURES>" + structures +
                    "</STRUCTURES>");
}

// Converts "Top" into a fresh document each round.
void ConvertTop(benchmark::State& p_state, std::string const& p_document)
{
    using namespace NODX220::SmidgetsImport;
    std::unique_ptr<NODX220::VOdxLoad> load = NODX220::VOdxLoad::LoadText(p_document, "bench.odx-d");
    NODX220::VDiagLayer* pLayer = load->FindDiagLayer(L"BV");
    NODX220::VDopBase* pTop = load->FindDopBase(L"Top");
    if (pLayer == nullptr || pTop == nullptr) {
        p_state.SkipWithError("the document did not load");
        return;
    }
    VOdxSmidgetsSilent::GetInstance().SetSilent(true);
    VDiagLayerInfo layerInfo(pLayer);
    NODXACCESS::VBitfieldDataContainer const noBitfields;
    bool useMuxForTable = true;
    for (auto _ : p_state) {
        ImportTamo::VImportDoc doc;
        VImportedDopCollector::GetInstance().Clear();
        VDopCreateVisitor visitor(doc, layerInfo, &VImportedDopCollector::GetInstance(), &noBitfields,
                                  &useMuxForTable);
        std::wstring error;
        if (visitor.CreateDataType(*pTop, error) == nullptr) {
            p_state.SkipWithError("the STRUCTURE did not convert");
            break;
        }
        VOdxHeap::ReleaseInstance();
    }
    VImportedDopCollector::GetInstance().Clear();
}

void BM_StructureOfManyMembers(benchmark::State& p_state)
{
    int const members = static_cast<int>(p_state.range(0));
    ConvertTop(p_state, WideStructureDocument(members));
    p_state.SetComplexityN(members);
}

void BM_SharedSubStructures(benchmark::State& p_state)
{
    int const width = static_cast<int>(p_state.range(0));
    ConvertTop(p_state, LatticeDocument(width));
    p_state.SetComplexityN(static_cast<benchmark::IterationCount>(width) * kLevels);
}

void BM_TableRowChain(benchmark::State& p_state)
{
    int const levels = static_cast<int>(p_state.range(0));
    ConvertTop(p_state, Document(odxbench::TableChainDictionary(levels)));
    p_state.SetComplexityN(levels);
}

BENCHMARK(BM_StructureOfManyMembers)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_SharedSubStructures)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
// 60 levels stay within the 64 levels that conversions may nest.
BENCHMARK(BM_TableRowChain)->Arg(6)->Arg(60)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
