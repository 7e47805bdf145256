// The DTC-DOP import of a DTC-DOP that inherits every DTC of another one
// and excludes half of them by NOT-INHERITED-DTC-SNREF. Each SNREF must be
// resolved at a cost that does not grow with the size of the DTC list, so
// ten times the DTCs cost about ten times the time, not a hundred.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ImportBench.h"
#include "importmodel/ImportDoc.h"
#include "odxmodel/OdxLoader.h"
#include "odxsmidgets/OdxSmidgetsImporter.h"

namespace {

std::string DtcDop(std::string const& p_id, std::string const& p_dtcs, std::string const& p_linked)
{
    return "<DTC-DOP ID=\"" + p_id + "\"><SHORT-NAME>" + p_id +
           "</SHORT-NAME><DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">"
           "<BIT-LENGTH>24</BIT-LENGTH></DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/>"
           "<COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD><DTCS>" +
           p_dtcs + "</DTCS>" + p_linked + "</DTC-DOP>";
}

// "Base" holds p_count DTCs; "Derived" links it and excludes every second.
std::string LinkedDtcDocument(int p_count)
{
    std::string dtcs;
    std::string excluded;
    for (int index = 0; index < p_count; ++index) {
        std::string const name = "D" + std::to_string(index);
        dtcs += "<DTC ID=\"" + name + "\"><SHORT-NAME>" + name + "</SHORT-NAME><TROUBLE-CODE>" +
                std::to_string(index + 1) + "</TROUBLE-CODE><TEXT>t</TEXT></DTC>";
        if (index % 2 == 0) {
            excluded += "<NOT-INHERITED-DTC-SNREF SHORT-NAME=\"" + name + "\"/>";
        }
    }
    std::string const dictionary =
        "<DTC-DOPS>" + DtcDop("Base", dtcs, "") +
        DtcDop("Derived", "",
               "<LINKED-DTC-DOPS><LINKED-DTC-DOP><NOT-INHERITED-DTC-SNREFS>" + excluded +
                   "</NOT-INHERITED-DTC-SNREFS><DTC-DOP-REF ID-REF=\"Base\"/></LINKED-DTC-DOP></LINKED-DTC-DOPS>") +
        "</DTC-DOPS>";
    return odxbench::BaseVariantDocument(dictionary);
}

void BM_ImportDtcDopExcludingHalfByShortName(benchmark::State& p_state)
{
    int const count = static_cast<int>(p_state.range(0));
    std::unique_ptr<NODX220::VOdxLoad> load = NODX220::VOdxLoad::LoadText(LinkedDtcDocument(count), "dtcs.odx-d");
    NODX220::VDiagLayer* layer = load->FindDiagLayer(L"BV");
    NODX220::VDtcDop* dtcDop = load->FindDtcDop(L"Derived");
    if (layer == nullptr || dtcDop == nullptr) {
        p_state.SkipWithError("the DTC-DOPs did not load");
        return;
    }
    std::unique_ptr<NODX220::SmidgetsImport::VOdxSmidgetsImporter> importer = odxbench::MakeImporter();
    for (auto _ : p_state) {
        ImportTamo::VImportDoc doc;
        ImportTamo::VTroubleCodeCollection* collection = importer->ImportDtcDop(doc, *layer, *dtcDop, true);
        if (collection == nullptr) {
            p_state.SkipWithError("the DTC-DOP did not import");
            return;
        }
        benchmark::DoNotOptimize(collection);
    }
    p_state.SetComplexityN(count);
}

BENCHMARK(BM_ImportDtcDopExcludingHalfByShortName)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
