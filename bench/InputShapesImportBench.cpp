// The whole-document import of input shapes whose cost once grew much faster
// than the file: each is measured at n = 100, 1,000, 10,000 and 100,000 and
// must grow linearly (up to n log n), not with n squared. Up to 1,000 the
// model and the import document fit a last-level cache of 32 MB; where a
// larger size outgrows it, the memory's latency adds to what the work costs.
// - a STRUCTURE of n members whose SHORT-NAMEs differ only after the 63rd
//   character, and one of n members with one SHORT-NAME and n LONG-NAMEs
//   (numbered names);
// - a TEXTTABLE of n COMPU-SCALEs with an open LOWER-LIMIT and an
//   INTERNAL-CONSTR of n NOT-VALID ranges that do not cover the values left
//   out (invalid values);
// - chains S0 -> MUX0 -> S1 -> MUX1 ... through MUX cases (listed from the
//   top, and from the bottom), and the same through END-OF-PDU-FIELD items,
//   n levels deep (nesting limit);
// - a chain ENV-DATA-DESC -> ENV-DATA -> VALUE -> next ENV-DATA-DESC of n
//   levels (the cycle rule).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "ImportBench.h"
#include "importmodel/ImportDoc.h"
#include "odxmodel/OdxLoader.h"

namespace {

std::string const kByteDop =
    "<DATA-OBJECT-PROPS><DATA-OBJECT-PROP ID=\"DOP\"><SHORT-NAME>Dop</SHORT-NAME><LONG-NAME>Dop</LONG-NAME>"
    "<COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>"
    "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\"><BIT-LENGTH>8</BIT-LENGTH>"
    "</DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/></DATA-OBJECT-PROP></DATA-OBJECT-PROPS>";

std::string Value(std::string const& p_shortName, std::string const& p_longName, int p_byte, std::string const& p_dop)
{
    std::string const longName = p_longName.empty() ? "" : "<LONG-NAME>" + p_longName + "</LONG-NAME>";
    return "<PARAM xsi:type=\"VALUE\"><SHORT-NAME>" + p_shortName + "</SHORT-NAME>" + longName +
           "<BYTE-POSITION>" + std::to_string(p_byte) + "</BYTE-POSITION><DOP-REF ID-REF=\"" + p_dop +
           "\"/></PARAM>";
}

std::string Structure(std::string const& p_id, std::string const& p_params)
{
    return "<STRUCTURE ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME><LONG-NAME>" + p_id +
           "</LONG-NAME><PARAMS>" + p_params + "</PARAMS></STRUCTURE>";
}

// p_longNames false: 70-character SHORT-NAMEs that differ after the 63rd
// character; true: one SHORT-NAME, a LONG-NAME of its own for each member.
std::string NamesDocument(int p_members, bool p_longNames)
{
    std::string params;
    for (int member = 0; member < p_members; ++member) {
        std::string const number = std::to_string(member);
        if (p_longNames) {
            params += Value("Member", "Member number " + number, member, "DOP");
        } else {
            params += Value(std::string(63, 'M') + std::string(7 - number.size(), '_') + number, "", member, "DOP");
        }
    }
    return odxbench::BaseVariantDocument(kByteDop + "<STRUCTURES>" + Structure("S", params) + "</STRUCTURES>");
}

std::string TextTableDocument(int p_scales)
{
    std::string scales;
    std::string constrs;
    for (int scale = 0; scale < p_scales; ++scale) {
        std::string const low = std::to_string(3 * scale);
        std::string const high = std::to_string(3 * scale + 1);
        std::string const invalid = std::to_string(3 * scale + 2);
        scales += "<COMPU-SCALE><LOWER-LIMIT INTERVAL-TYPE=\"OPEN\">" + low + "</LOWER-LIMIT><UPPER-LIMIT>" + high +
                  "</UPPER-LIMIT><COMPU-CONST><VT>T" + low + "</VT></COMPU-CONST></COMPU-SCALE>";
        constrs += "<SCALE-CONSTR VALIDITY=\"NOT-VALID\"><LOWER-LIMIT>" + invalid + "</LOWER-LIMIT><UPPER-LIMIT>" +
                   invalid + "</UPPER-LIMIT></SCALE-CONSTR>";
    }
    return odxbench::BaseVariantDocument(
        "<DATA-OBJECT-PROPS><DATA-OBJECT-PROP ID=\"TT\"><SHORT-NAME>TT</SHORT-NAME><LONG-NAME>TT</LONG-NAME>"
        "<COMPU-METHOD><CATEGORY>TEXTTABLE</CATEGORY><COMPU-INTERNAL-TO-PHYS><COMPU-SCALES>" +
        scales +
        "</COMPU-SCALES></COMPU-INTERNAL-TO-PHYS></COMPU-METHOD>"
        "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\"><BIT-LENGTH>32</BIT-LENGTH>"
        "</DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UNICODE2STRING\"/><INTERNAL-CONSTR><SCALE-CONSTRS>" +
        constrs + "</SCALE-CONSTRS></INTERNAL-CONSTR></DATA-OBJECT-PROP></DATA-OBJECT-PROPS>");
}

// S<i> holds H<i>, a MUX whose CASE (p_mux) or an END-OF-PDU-FIELD whose
// items are S<i + 1>. The levels are listed from S0 down, or with
// p_bottomFirst from the last level up: the same chain, met by the import
// in the other order.
std::string ChainDocument(int p_levels, bool p_mux, bool p_bottomFirst = false)
{
    std::string structures;
    std::string holders;
    for (int listed = 0; listed < p_levels; ++listed) {
        int const level = p_bottomFirst ? p_levels - 1 - listed : listed;
        std::string const id = std::to_string(level);
        std::string const next = level + 1 < p_levels ? "S" + std::to_string(level + 1) : "End";
        structures += Structure("S" + id, Value("P", "", 0, "H" + id));
        if (p_mux) {
            holders += "<MUX ID=\"H" + id + "\"><SHORT-NAME>H" + id +
                       "</SHORT-NAME><LONG-NAME>H</LONG-NAME><BYTE-POSITION>1</BYTE-POSITION><SWITCH-KEY>"
                       "<BYTE-POSITION>0</BYTE-POSITION><DATA-OBJECT-PROP-REF ID-REF=\"DOP\"/></SWITCH-KEY><CASES>"
                       "<CASE><SHORT-NAME>C</SHORT-NAME><STRUCTURE-REF ID-REF=\"" +
                       next + "\"/><LOWER-LIMIT>0</LOWER-LIMIT><UPPER-LIMIT>0</UPPER-LIMIT></CASE></CASES></MUX>";
        } else {
            holders += "<END-OF-PDU-FIELD ID=\"H" + id + "\"><SHORT-NAME>H" + id +
                       "</SHORT-NAME><LONG-NAME>H</LONG-NAME><BASIC-STRUCTURE-REF ID-REF=\"" + next +
                       "\"/></END-OF-PDU-FIELD>";
        }
    }
    structures += Structure("End", Value("P", "", 0, "DOP"));
    std::string const list = p_mux ? "MUXS" : "END-OF-PDU-FIELDS";
    return odxbench::BaseVariantDocument(kByteDop + "<STRUCTURES>" + structures + "</STRUCTURES><" + list + ">" +
                                         holders + "</" + list + ">");
}

std::string EnvDataDescChainDocument(int p_levels)
{
    std::string descs;
    std::string envDatas;
    for (int level = 0; level < p_levels; ++level) {
        std::string const id = std::to_string(level);
        std::string const next = level + 1 < p_levels ? "EDD" + std::to_string(level + 1) : "DOP";
        descs += "<ENV-DATA-DESC ID=\"EDD" + id + "\"><SHORT-NAME>EDD" + id +
                 "</SHORT-NAME><PARAM-SNREF SHORT-NAME=\"X\"/><ENV-DATA-REFS><ENV-DATA-REF ID-REF=\"ED" + id +
                 "\"/></ENV-DATA-REFS></ENV-DATA-DESC>";
        envDatas += "<ENV-DATA ID=\"ED" + id + "\"><SHORT-NAME>ED" + id + "</SHORT-NAME><PARAMS>" +
                    Value("P", "", 0, next) + "</PARAMS><ALL-VALUE/></ENV-DATA>";
    }
    return odxbench::BaseVariantDocument("<ENV-DATA-DESCS>" + descs + "</ENV-DATA-DESCS>" + kByteDop +
                                         "<ENV-DATAS>" + envDatas + "</ENV-DATAS>");
}

// Writes a buffer twice the size of the last-level cache of the machines we
// measure on (32 MB), so that the next import finds none of the model in the
// caches, as after loading another file.
void EvictCaches()
{
    static std::vector<unsigned char> buffer(64u << 20);
    for (std::size_t at = 0; at < buffer.size(); at += 64) {
        buffer[at] = static_cast<unsigned char>(buffer[at] + 1);
    }
    benchmark::ClobberMemory();
}

// Imports the document once per iteration; p_dataTypes is how many data
// types the import must make (the shape converts as a whole). Tearing the
// import document down is left out of the time, as in the end-to-end
// benchmark. With cold:1 every import starts with caches that hold none of
// the model: a model of 1,000 levels stays in the last-level cache from one
// import to the next, one of 10,000 does not, and only the cold start
// compares the two alike.
void ImportDocument(benchmark::State& p_state, std::string const& p_document, std::size_t p_dataTypes)
{
    bool const cold = p_state.range(1) != 0;
    std::unique_ptr<NODX220::VOdxLoad> load = NODX220::VOdxLoad::LoadText(p_document, "shape.odx-d");
    if (load->GetDocuments().empty()) {
        p_state.SkipWithError("the document did not load");
        return;
    }
    NODX220::VOdx& odx = load->GetDocument(0);
    std::unique_ptr<NODX220::SmidgetsImport::VOdxSmidgetsImporter> importer = odxbench::MakeImporter();
    if (cold) {
        EvictCaches();
    }
    for (auto _ : p_state) {
        auto doc = std::make_unique<ImportTamo::VImportDoc>();
        importer->ClearImportedDops();
        importer->ImportOdx(*doc, odx, false, true);
        benchmark::DoNotOptimize(*doc);
        p_state.PauseTiming();
        bool const whole = doc->DataTypeCollection().Count() == p_dataTypes;
        doc.reset();
        if (cold) {
            EvictCaches();
        }
        p_state.ResumeTiming();
        if (!whole) {
            p_state.SkipWithError("the shape did not convert as a whole");
            return;
        }
    }
}

void BM_NamesEqualAfterTheCut(benchmark::State& p_state)
{
    ImportDocument(p_state, NamesDocument(static_cast<int>(p_state.range(0)), false), 2);
}

void BM_OneShortNameManyLongNames(benchmark::State& p_state)
{
    ImportDocument(p_state, NamesDocument(static_cast<int>(p_state.range(0)), true), 2);
}

void BM_TextTableOpenLimitsAndInvalidRanges(benchmark::State& p_state)
{
    ImportDocument(p_state, TextTableDocument(static_cast<int>(p_state.range(0))), 1);
}

void BM_ChainThroughMuxCases(benchmark::State& p_state)
{
    int const levels = static_cast<int>(p_state.range(0));
    ImportDocument(p_state, ChainDocument(levels, true), 2 * static_cast<std::size_t>(levels) + 2);
}

void BM_ChainThroughMuxCasesBottomFirst(benchmark::State& p_state)
{
    int const levels = static_cast<int>(p_state.range(0));
    ImportDocument(p_state, ChainDocument(levels, true, true), 2 * static_cast<std::size_t>(levels) + 2);
}

void BM_ChainThroughFieldItems(benchmark::State& p_state)
{
    int const levels = static_cast<int>(p_state.range(0));
    ImportDocument(p_state, ChainDocument(levels, false), 2 * static_cast<std::size_t>(levels) + 2);
}

void BM_EnvDataDescChain(benchmark::State& p_state)
{
    ImportDocument(p_state, EnvDataDescChainDocument(static_cast<int>(p_state.range(0))), 1);
}

// Each size with the caches as the previous import left them (cold:0) and
// emptied before every import (cold:1).
void Sizes(benchmark::internal::Benchmark* p_benchmark)
{
    p_benchmark->ArgsProduct({{100, 1000, 10000, 100000}, {0, 1}})->ArgNames({"n", "cold"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_NamesEqualAfterTheCut)->Apply(Sizes);
BENCHMARK(BM_OneShortNameManyLongNames)->Apply(Sizes);
BENCHMARK(BM_TextTableOpenLimitsAndInvalidRanges)->Apply(Sizes);
BENCHMARK(BM_ChainThroughMuxCases)->Apply(Sizes);
BENCHMARK(BM_ChainThroughMuxCasesBottomFirst)->Apply(Sizes);
BENCHMARK(BM_ChainThroughFieldItems)->Apply(Sizes);
BENCHMARK(BM_EnvDataDescChain)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
