// The conversion of one PARAM list into interchangeables: a STRUCTURE of n
// PARAMs in runs of sub-byte VALUEs, whole-byte VALUEs and RESERVEDs. The
// work must grow linearly with n (compare n = 1,000 and n = 10,000).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>

#include "dopconversion/DiagLayerInfo.h"
#include "frame/ImportedDopCollector.h"
#include "frame/OdxHeap.h"
#include "frame/OdxSmidgetsSilent.h"
#include "importmodel/ImportDoc.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/OdxLoader.h"
#include "odxsmidgets/BitfieldDataContainer.h"
#include "paramconversion/ParamCreateVisitor.h"

namespace {

// glibc consolidates its fast bins (every small block freed so far) each time
// a large block is asked for: with tens of thousands of small objects made
// and freed per run that walk grows with the square of the list, in the
// allocator, not in the conversion. Without fast bins the measure shows the
// conversion's own growth (1,000 to 10,000 PARAMs: 12 to 16 times on a
// shared machine, over 20 times with them; the instruction count grows 11
// times).
[[maybe_unused]] int const kNoFastBins = mallopt(M_MXFAST, 0);

std::string Dop(std::string const& p_id, int p_bits)
{
    return "<DATA-OBJECT-PROP ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME><LONG-NAME>" + p_id +
           "</LONG-NAME><COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>"
           "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\"><BIT-LENGTH>" +
           std::to_string(p_bits) +
           "</BIT-LENGTH></DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/>"
           "</DATA-OBJECT-PROP>";
}

std::string Param(std::string const& p_kind, int p_index, long p_byte, int p_bit, std::string const& p_tail)
{
    return "<PARAM xsi:type=\"" + p_kind + "\"><SHORT-NAME>P" + std::to_string(p_index) +
           "</SHORT-NAME><BYTE-POSITION>" + std::to_string(p_byte) + "</BYTE-POSITION>" +
           (p_bit >= 0 ? "<BIT-POSITION>" + std::to_string(p_bit) + "</BIT-POSITION>" : std::string()) + p_tail +
           "</PARAM>";
}

// Every five PARAMs take four bytes: two nibbles, a byte, a reserved byte
// and a byte.
std::string ParamListDocument(int p_count)
{
    std::string params;
    for (int i = 0; i < p_count; ++i) {
        long const byte = i / 5 * 4;
        switch (i % 5) {
        case 0:
            params += Param("VALUE", i, byte, 4, "<DOP-REF ID-REF=\"D4\"/>");
            break;
        case 1:
            params += Param("VALUE", i, byte, 0, "<DOP-REF ID-REF=\"D4\"/>");
            break;
        case 2:
            params += Param("VALUE", i, byte + 1, -1, "<DOP-REF ID-REF=\"D8\"/>");
            break;
        case 3:
            params += Param("RESERVED", i, byte + 2, -1, "<BIT-LENGTH>8</BIT-LENGTH>");
            break;
        default:
            params += Param("VALUE", i, byte + 3, -1, "<DOP-REF ID-REF=\"D8\"/>");
            break;
        }
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ODX xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "MODEL-VERSION=\"2.2.0\"><DIAG-LAYER-CONTAINER ID=\"DLC\"><SHORT-NAME>DLC</SHORT-NAME><BASE-VARIANTS>"
           "<BASE-VARIANT ID=\"BV\"><SHORT-NAME>BV</SHORT-NAME><DIAG-DATA-DICTIONARY-SPEC><DATA-OBJECT-PROPS>" +
           Dop("D4", 4) + Dop("D8", 8) +
           "</DATA-OBJECT-PROPS><STRUCTURES><STRUCTURE ID=\"S\"><SHORT-NAME>S</SHORT-NAME><PARAMS>" + params +
           "</PARAMS></STRUCTURE></STRUCTURES></DIAG-DATA-DICTIONARY-SPEC></BASE-VARIANT></BASE-VARIANTS>"
           "</DIAG-LAYER-CONTAINER></ODX>";
}

void BM_ConvertParamList(benchmark::State& p_state)
{
    using namespace NODX220::SmidgetsImport;
    int const count = static_cast<int>(p_state.range(0));
    std::unique_ptr<NODX220::VOdxLoad> load = NODX220::VOdxLoad::LoadText(ParamListDocument(count), "list.odx-d");
    NODX220::VDiagLayer* layer = load->FindDiagLayer(L"BV");
    auto* structure = dynamic_cast<NODX220::VStructure*>(load->FindDopBase(L"S"));
    if (layer == nullptr || structure == nullptr) {
        p_state.SkipWithError("the PARAM list did not load");
        return;
    }
    VOdxSmidgetsSilent::GetInstance().SetSilent(true);
    VDiagLayerInfo layerInfo(layer);
    NODXACCESS::VBitfieldDataContainer const noBitfields;
    for (auto _ : p_state) {
        // Only the conversion is timed: making and freeing the document
        // belong to the host's model.
        p_state.PauseTiming();
        auto doc = std::make_unique<ImportTamo::VImportDoc>();
        VImportedDopCollector::GetInstance().Clear();
        p_state.ResumeTiming();
        VImportedDopCollector registry;
        bool useMuxForTable = true;
        bool omitGapFillers = true;
        VParamCreateVisitor visitor(&layerInfo, &doc->InterchangeableCollection(), &registry, &useMuxForTable,
                                    &noBitfields, &omitGapFillers);
        std::wstring errorText;
        benchmark::DoNotOptimize(visitor.CreateFromParams(structure->ParamCollection(), errorText));
        VOdxHeap::ReleaseInstance();
        p_state.PauseTiming();
        doc.reset();
        p_state.ResumeTiming();
    }
    p_state.SetComplexityN(count);
}

BENCHMARK(BM_ConvertParamList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
