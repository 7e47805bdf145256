// Bad input: the loader reports it with file and line and keeps going; it
// never crashes, hangs or unpacks without bound. Known deviations of real
// files load with a warning.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <zip.h>

#include "OdxTestSupport.h"
#include "ZipFixture.h"
#include "odxmodel/OdxLoader.h"

using namespace NODX220;
using odxtest::Dop;
using odxtest::HasDiagnostic;
using odxtest::Layer;
using odxtest::Load;
using OdxTestSupport::MakeZip;

namespace {

// Feeds the ODX loader broken XML, misleading archives, schema violations, other encodings and
// extreme nesting, and checks what it reports and what it still loads. Most inputs are built in
// memory and handed to a VOdxLoad, which collects documents and diagnostics over all its Add
// calls. Text that cannot be parsed yields no document, while a fault inside a readable document
// costs only the element concerned. The search function here returns the first diagnostic
// containing a given text or null, so callers check the pointer before reading file and line from
// it.
const VOdxDiagnostic* FindDiagnostic(const VOdxLoad& p_load, const std::wstring& p_part)
{
    for (const auto& diagnostic : p_load.GetDiagnostics()) {
        if (diagnostic.mText.find(p_part) != std::wstring::npos) {
            return &diagnostic;
        }
    }
    return nullptr;
}

}  // namespace

TEST(OdxBadInput, MalformedXmlLoadsNothingAndNamesTheLine)
{
    struct {
        const char* mText;
        // 0 means that the line is not checked for this case.
        std::uint32_t mLine;
    } const cases[] = {
        {"<ODX MODEL-VERSION=\"2.2.0\">\n<DIAG-LAYER-CONTAINER>\n</ODX>", 3},
        {"", 0},
        {"plain text", 0},
        {"<ODX MODEL-VERSION=\"2.2.0\">\n\n<DIAG-LAYER-CONTAINER ID=\"a", 3},
    };
    for (const auto& entry : cases) {
        VOdxLoad load;
        EXPECT_FALSE(load.AddText(entry.mText, "bad.odx"));
        EXPECT_EQ(load.GetDocumentCount(), 0u);
        ASSERT_EQ(load.GetErrorCount(), 1u) << entry.mText;
        const VOdxDiagnostic& diagnostic = load.GetDiagnostics()[0];
        EXPECT_EQ(diagnostic.mFile, "bad.odx");
        if (entry.mLine != 0) {
            EXPECT_EQ(diagnostic.mLine, entry.mLine);
        }
    }
    // This text is well-formed XML, so the refusal comes from its root element and not from the
    // parser.
    VOdxLoad load;
    EXPECT_FALSE(load.AddText("<NOT-ODX/>", "other.xml"));
    EXPECT_TRUE(HasDiagnostic(load, VOdxDiagnostic::eError, L"not ODX"));
}

TEST(OdxBadInput, MissingFilesAndBrokenArchives)
{
    VOdxLoad load;
    EXPECT_FALSE(load.AddFile("/nonexistent/file.odx-d"));
    // Begins with the signature of a zip entry but has no archive structure behind it, so looking
    // at the first bytes alone would accept it.
    EXPECT_FALSE(load.AddArchive(std::string("PK\x03\x04") + " this is no zip", "broken.pdx"));
    EXPECT_FALSE(load.AddArchive("random bytes", "random.pdx"));
    // One load takes all three failures and stays usable. The diagnostics keep the order of the
    // calls, which puts the broken archive at index 1.
    EXPECT_EQ(load.GetErrorCount(), 3u);
    EXPECT_EQ(load.GetDocumentCount(), 0u);
    EXPECT_EQ(load.GetDiagnostics()[1].mFile, "broken.pdx");
}

TEST(OdxBadInput, ArchiveMembersAreChosenByNameAndCapped)
{
    const std::string document = Layer("<DATA-OBJECT-PROPS>" + Dop("d", "D") + "</DATA-OBJECT-PROPS>");
    const std::string big(5000, 'x');
    // Covers the choice by name: a member in a folder and one with an upper-case extension are
    // loaded, index.xml and notes.txt are not taken as documents, and the last one has an ODX
    // extension but is too large.
    const std::string zip = MakeZip({{"index.xml", "<CATALOG/>"},
                                     {"dir/a.odx-d", document},
                                     {"B.ODX-C", "<ODX MODEL-VERSION=\"2.2.0\"><COMPARAM-SPEC ID=\"cs\">"
                                                 "<SHORT-NAME>CS</SHORT-NAME></COMPARAM-SPEC></ODX>"},
                                     {"notes.txt", "text"},
                                     {"huge.odx-cs", big}});
    ASSERT_FALSE(zip.empty());
    VOdxLoadOptions options;
    // Below the 5000 bytes of the big member and above what the two good members need.
    options.mMaxArchiveMemberSize = 4000;
    VOdxLoad load(options);
    // The call succeeds although one member is refused, since others were loaded.
    EXPECT_TRUE(load.AddArchive(zip, "test.pdx"));
    ASSERT_EQ(load.GetDocumentCount(), 2u) << odxtest::DiagnosticsText(load);
    // A member is named by its archive, an exclamation mark and its path inside; diagnostics use
    // the same form.
    EXPECT_EQ(load.GetDocument(0).GetFileName(), "test.pdx!dir/a.odx-d");
    EXPECT_EQ(load.GetDocument(1).GetFileName(), "test.pdx!B.ODX-C");
    const VOdxDiagnostic* pCapped = FindDiagnostic(load, L"larger than the limit");
    ASSERT_NE(pCapped, nullptr);
    EXPECT_EQ(pCapped->mFile, "test.pdx!huge.odx-cs");
    // Only the oversized member counts as an error; skipping members that are no ODX documents
    // adds none.
    EXPECT_EQ(load.GetErrorCount(), 1u) << odxtest::DiagnosticsText(load);

    // The total of one archive is capped as well.
    VOdxLoadOptions totalOptions;
    // Ten bytes beyond the document are enough for the ten characters of index.xml but not for the
    // next ODX member, so exactly one document fits under the limit.
    totalOptions.mMaxArchiveTotalSize = document.size() + 10;
    VOdxLoad capped(totalOptions);
    capped.AddArchive(zip, "test.pdx");
    EXPECT_EQ(capped.GetDocumentCount(), 1u);
    EXPECT_TRUE(HasDiagnostic(capped, VOdxDiagnostic::eError, L"unpacks to more than the limit"));
}

TEST(OdxBadInput, SchemaViolationsAreReportedAndLoadingGoesOn)
{
    const std::string ddds =
        "<DATA-OBJECT-PROPS>\n"
        "<DATA-OBJECT-PROP ID=\"noMethod\"><SHORT-NAME>NoMethod</SHORT-NAME>\n"
        "<DIAG-CODED-TYPE xsi:type=\"FANCY-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\"/>\n"
        "<PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT64\"/></DATA-OBJECT-PROP>\n"
        "<DATA-OBJECT-PROP ID=\"badNumbers\"><SHORT-NAME>BadNumbers</SHORT-NAME>\n"
        "<COMPU-METHOD><CATEGORY>SOMETHING</CATEGORY><COMPU-INTERNAL-TO-PHYS><COMPU-SCALES><COMPU-SCALE>\n"
        "<COMPU-RATIONAL-COEFFS><COMPU-NUMERATOR><V>1,5</V><V>2</V></COMPU-NUMERATOR></COMPU-RATIONAL-COEFFS>\n"
        "</COMPU-SCALE></COMPU-SCALES></COMPU-INTERNAL-TO-PHYS></COMPU-METHOD>\n"
        "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">"
        "<BIT-LENGTH>12x</BIT-LENGTH></DIAG-CODED-TYPE>\n"
        "<PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/></DATA-OBJECT-PROP>\n"
        "</DATA-OBJECT-PROPS>";
    // One parameter of an unknown type, one without a type and one that is valid, so that the last
    // shows whether reading goes on after the other two.
    const std::string requests =
        "<REQUESTS><REQUEST ID=\"rq\"><SHORT-NAME>RQ</SHORT-NAME><PARAMS>\n"
        "<PARAM xsi:type=\"MYSTERY\"><SHORT-NAME>Unknown</SHORT-NAME></PARAM>\n"
        "<PARAM><SHORT-NAME>Untyped</SHORT-NAME></PARAM>\n"
        "<PARAM xsi:type=\"DYNAMIC\"><SHORT-NAME>Kept</SHORT-NAME></PARAM>\n"
        "</PARAMS></REQUEST></REQUESTS>";
    const auto pLoad = Load(Layer(ddds, requests));
    ASSERT_EQ(pLoad->GetDocumentCount(), 1u);
    // Whatever is reported must carry the file name and a real line; 0 would mean that the
    // position got lost on the way.
    for (const VOdxDiagnostic& diagnostic : pLoad->GetDiagnostics()) {
        EXPECT_EQ(diagnostic.mFile, "test.odx-d");
        EXPECT_GT(diagnostic.mLine, 0u);
    }
    // The lookup returns the base class. The cast relies on this ID belonging to a
    // DATA-OBJECT-PROP, as it does in the text above.
    auto* pNoMethod = static_cast<VDataObjectProp*>(pLoad->FindDopBase(L"noMethod"));
    ASSERT_NE(pNoMethod, nullptr);
    EXPECT_FALSE(pNoMethod->HasCompuMethod());
    // An unknown coded type leaves no object at all, while the physical type with an unknown base
    // type is kept and marked as unknown. Readers therefore need a check for presence in one case
    // and for the enumerator in the other.
    EXPECT_FALSE(pNoMethod->HasDiagCodedType());
    EXPECT_EQ(pNoMethod->GetPhysicalType()->GetBaseDataType(), VPhysicalType::ePhysicalDataTypeUnknown);
    const VOdxDiagnostic* pMissing = FindDiagnostic(*pLoad, L"'NoMethod': required COMPU-METHOD is missing");
    ASSERT_NE(pMissing, nullptr);
    EXPECT_EQ(pMissing->mSeverity, VOdxDiagnostic::eError);
    // A missing child has no line of its own, so the line of the element that lacks it is
    // reported. The unknown type below is found on its own line, 7.
    EXPECT_EQ(pMissing->mLine, 6u);
    const VOdxDiagnostic* pType = FindDiagnostic(*pLoad, L"unknown xsi:type 'FANCY-LENGTH-TYPE'");
    ASSERT_NE(pType, nullptr);
    EXPECT_EQ(pType->mLine, 7u);

    auto* pBad = static_cast<VDataObjectProp*>(pLoad->FindDopBase(L"badNumbers"));
    EXPECT_EQ(pBad->GetCompuMethod()->GetCategory(), VCompuMethod::eCategoryUnknown);
    const VDoubleCollection& numerator =
        pBad->GetCompuMethod()->GetCompuInternalToPhys()->GetCompuScales()->Get(0)->GetCompuRationalCoeffs()
            ->CompuNumerator();
    // The unreadable coefficient keeps its place as NaN. Dropping it would move the 2 from index 1
    // to index 0 and silently change the formula.
    ASSERT_EQ(numerator.Count(), 2u);
    EXPECT_TRUE(std::isnan(numerator[0]));
    EXPECT_EQ(numerator[1], 2.0);
    // A bad single number is left unset, and 12x is not cut down to 12.
    EXPECT_FALSE(static_cast<VStandardLengthType*>(pBad->GetDiagCodedType())->HasBitLength());
    EXPECT_TRUE(HasDiagnostic(*pLoad, VOdxDiagnostic::eError, L"'12x' is no unsigned number"));
    EXPECT_TRUE(HasDiagnostic(*pLoad, VOdxDiagnostic::eError, L"'1,5' is no number"));
    EXPECT_TRUE(HasDiagnostic(*pLoad, VOdxDiagnostic::eError, L"unknown CATEGORY 'SOMETHING'"));

    VParamCollection& params = pLoad->FindRequest(L"rq")->ParamCollection();
    // Parameters without a usable type are dropped, not kept as placeholders, so the valid one
    // moves up to index 0.
    ASSERT_EQ(params.Count(), 1u);
    EXPECT_EQ(params[0].GetShortName(), L"Kept");
    EXPECT_TRUE(HasDiagnostic(*pLoad, VOdxDiagnostic::eError, L"unknown xsi:type 'MYSTERY'"));
    EXPECT_TRUE(HasDiagnostic(*pLoad, VOdxDiagnostic::eError, L"'Untyped': required @xsi:type is missing"));
}

TEST(OdxBadInput, KnownDeviationsLoadWithAWarning)
{
    // Two fields with the same meaning: f names its end marker with the older
    // DATA-OBJECT-PROP-REF, g with DYN-END-DOP-REF. Both have to end up as the same kind of
    // reference.
    const std::string field =
        "<DATA-OBJECT-PROPS>" + Dop("end", "End") + "</DATA-OBJECT-PROPS>"
        "<STRUCTURES><STRUCTURE ID=\"s\"><SHORT-NAME>S</SHORT-NAME></STRUCTURE></STRUCTURES>"
        "<DYNAMIC-ENDMARKER-FIELDS><DYNAMIC-ENDMARKER-FIELD ID=\"f\"><SHORT-NAME>F</SHORT-NAME>"
        "<BASIC-STRUCTURE-REF ID-REF=\"s\"/><DATA-OBJECT-PROP-REF ID-REF=\"end\">"
        "<TERMINATION-VALUE>255</TERMINATION-VALUE></DATA-OBJECT-PROP-REF></DYNAMIC-ENDMARKER-FIELD>"
        "<DYNAMIC-ENDMARKER-FIELD ID=\"g\"><SHORT-NAME>G</SHORT-NAME><BASIC-STRUCTURE-REF ID-REF=\"s\"/>"
        "<DYN-END-DOP-REF ID-REF=\"end\"><TERMINATION-VALUE>0</TERMINATION-VALUE></DYN-END-DOP-REF>"
        "</DYNAMIC-ENDMARKER-FIELD></DYNAMIC-ENDMARKER-FIELDS>";
    std::string xml = Layer(field);
    // The 13 characters are the length of the attribute name, so only the name changes and the
    // version text behind it stays for the check below.
    xml.replace(xml.find("MODEL-VERSION"), 13, "VERSION");
    const auto pLoad = Load(xml);
    EXPECT_FALSE(pLoad->HasErrors()) << odxtest::DiagnosticsText(*pLoad);
    EXPECT_TRUE(HasDiagnostic(*pLoad, VOdxDiagnostic::eWarning, L"VERSION instead of MODEL-VERSION"));
    EXPECT_TRUE(HasDiagnostic(*pLoad, VOdxDiagnostic::eWarning, L"ODX 2.0 DATA-OBJECT-PROP-REF"));
    EXPECT_EQ(pLoad->GetDocument(0).GetModelVersion(), L"2.2.0");
    for (const wchar_t* pId : {L"f", L"g"}) {
        auto* pField = static_cast<VDynamicEndmarkerField*>(pLoad->FindDopBase(pId));
        ASSERT_TRUE(pField->HasDataObjectPropRef());
        // Getting the ID through the reference proves that it was resolved to the loaded object
        // and not just read as text.
        EXPECT_EQ(pField->GetDataObjectPropRef()->GetDopBase()->GetId(), L"end");
        EXPECT_EQ(pField->GetBasicStructureLink()->GetBasicStructure()->GetId(), L"s");
    }
    // The termination value sits inside the older element, so accepting its name without reading
    // its content would lose the 255.
    EXPECT_EQ(static_cast<VDynamicEndmarkerField*>(pLoad->FindDopBase(L"f"))->GetDataObjectPropRef()
                  ->GetTerminationValue(),
              L"255");
}

TEST(OdxBadInput, DeepNestingNeitherCrashesNorRecursesWithoutBound)
{
    // Deep enough that code using one call per level, in reading, copying or destroying, would be
    // likely to exhaust the stack.
    const int depth = 100000;
    std::string sdgs;
    for (int i = 0; i < depth; ++i) {
        sdgs += "<SDG>";
    }
    for (int i = 0; i < depth; ++i) {
        sdgs += "</SDG>";
    }
    // Nested markup inside a description takes another path than nested SDGs: the tags are dropped
    // and the text within is kept, however deep it sits.
    std::string desc = "<DESC>";
    for (int i = 0; i < depth; ++i) {
        desc += "<p>";
    }
    desc += "deep";
    for (int i = 0; i < depth; ++i) {
        desc += "</p>";
    }
    desc += "</DESC>";
    // The same nested SDGs are placed both under SDGS and in ADMIN-DATA, so each of the two places
    // has to apply the limit.
    const std::string ddds = "<DATA-OBJECT-PROPS><DATA-OBJECT-PROP ID=\"d\"><SHORT-NAME>D</SHORT-NAME>" + desc +
                             "<SDGS>" + sdgs + "</SDGS><ADMIN-DATA>" + sdgs +
                             "</ADMIN-DATA><COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>"
                             "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">"
                             "<BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/>"
                             "</DATA-OBJECT-PROP></DATA-OBJECT-PROPS>";
    const auto pLoad = Load(Layer(ddds));
    ASSERT_EQ(pLoad->GetDocumentCount(), 1u);
    // Levels beyond 64 are cut off with an error, and the document with the rest of the property
    // still loads.
    EXPECT_TRUE(HasDiagnostic(*pLoad, VOdxDiagnostic::eError, L"SDG nested deeper than 64 levels ignored"));
    auto* pDop = static_cast<VDataObjectProp*>(pLoad->FindDopBase(L"d"));
    EXPECT_EQ(pDop->GetDesc()->GetContent(), L"deep");
    // The kept part of the SDG tree can be copied and destroyed.
    VOdxElement* pCopy = pDop->Copy(nullptr);
    // Copy hands the new object to the caller. Deleting it walks the copied tree, and the original
    // is destroyed later together with the load.
    delete pCopy;
}

TEST(OdxBadInput, EncodingsOtherThanUtf8)
{
    // ISO-8859-1 as declared: 0xE9 is e acute.
    const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                               "<ODX MODEL-VERSION=\"2.2.0\"><COMPARAM-SPEC ID=\"cs\"><SHORT-NAME>CS</SHORT-NAME>"
                               "<LONG-NAME>caf\xE9</LONG-NAME></COMPARAM-SPEC></ODX>";
    auto pLoad = Load(latin1);
    ASSERT_EQ(pLoad->GetDocumentCount(), 1u) << odxtest::DiagnosticsText(*pLoad);
    // The single byte E9 has become the character U+00E9. Read as UTF-8 the byte would be invalid,
    // so the declared encoding was followed.
    EXPECT_EQ(pLoad->GetDocument(0).GetCategory()->GetLongName()->GetBaseMember(), L"caf\u00E9");

    // UTF-16 with a byte order mark; the error line is counted in the text.
    std::wstring wide = L"<ODX MODEL-VERSION=\"2.2.0\">\n<COMPARAM-SPEC><SHORT-NAME>\u00C4</SHORT-NAME>"
                        L"</COMPARAM-SPEC></ODX>";
    // FF FE is the byte order mark for little-endian UTF-16, so the loop below writes the low byte
    // of each character first.
    std::string utf16 = "\xFF\xFE";
    // Each character here fits into one 16-bit unit, so splitting it into two bytes is enough and
    // no surrogate pairs are needed.
    for (wchar_t c : wide) {
        utf16.push_back(static_cast<char>(c & 0xFF));
        utf16.push_back(static_cast<char>((c >> 8) & 0xFF));
    }
    pLoad = Load(utf16);
    ASSERT_EQ(pLoad->GetDocumentCount(), 1u) << odxtest::DiagnosticsText(*pLoad);
    EXPECT_EQ(pLoad->GetDocument(0).GetCategory()->GetShortName(), L"\u00C4");
    const VOdxDiagnostic* pMissingId = FindDiagnostic(*pLoad, L"@ID is missing");
    ASSERT_NE(pMissingId, nullptr);
    EXPECT_EQ(pMissingId->mLine, 2u);
}

TEST(OdxBadInput, IdGivenTwiceInOneDocumentIsNamedWithBothLines)
{
    const std::string twice = Layer("<DATA-OBJECT-PROPS>\n" + Dop("d", "First") + "\n" + Dop("d", "Second") +
                                    "\n</DATA-OBJECT-PROPS>");
    auto pLoad = Load(twice);
    ASSERT_EQ(pLoad->GetDocumentCount(), 1u);
    ASSERT_EQ(pLoad->GetDiagnostics().size(), 1u) << odxtest::DiagnosticsText(*pLoad);
    const VOdxDiagnostic& diagnostic = pLoad->GetDiagnostics()[0];
    EXPECT_EQ(diagnostic.mSeverity, VOdxDiagnostic::eWarning);
    EXPECT_EQ(diagnostic.mLine, 7u);
    EXPECT_EQ(diagnostic.mText, L"the ID 'd' is given a second time in the document (first at test.odx-d:6); a lookup "
                                L"by this ID finds the first");
    // The lookup does what the warning says: the second property does not replace the first.
    EXPECT_EQ(pLoad->FindDopBase(L"d")->GetShortName(), L"First");

    // A document that repeats one ID throughout gets a hundred warnings and
    // one that sums up the rest.
    std::string many;
    // The first of the 150 properties repeats nothing, which leaves 149 repeats: 100 are reported
    // singly and the other 49 by one closing warning, 101 in all.
    for (int i = 0; i < 150; ++i) {
        many += Dop("d", "D" + std::to_string(i));
    }
    pLoad = Load(Layer("<DATA-OBJECT-PROPS>" + many + "</DATA-OBJECT-PROPS>"));
    ASSERT_EQ(pLoad->GetWarningCount(), 101u);
    EXPECT_EQ(pLoad->GetDiagnostics().back().mText,
              L"more IDs are given a second time in the document; they are not reported one by one");

    // The same ID in two documents of one load is what DOCREFs are for.
    VOdxLoad load;
    // Repeats are counted within a document, so loading the same text under two names must not
    // raise the warning.
    const std::string once = Layer("<DATA-OBJECT-PROPS>" + Dop("d", "D") + "</DATA-OBJECT-PROPS>");
    EXPECT_TRUE(load.AddText(once, "a.odx-d"));
    EXPECT_TRUE(load.AddText(once, "b.odx-d"));
    EXPECT_FALSE(HasDiagnostic(load, VOdxDiagnostic::eWarning, L"second time")) << odxtest::DiagnosticsText(load);
}

TEST(OdxBadInput, TextThatLiesIsWarnedAboutAndLoadsAllTheSame)
{
    // Each text has exactly one oddity, since the loop expects a single diagnostic and compares
    // its whole wording.
    struct {
        std::string mText;
        std::uint32_t mLine;
        std::wstring mWarning;
    } const cases[] = {
        {"<?xml version=\"1.0\"?>\n<ODX MODEL-VERSION=\"2.2.0\"><COMPARAM-SPEC ID=\"cs\"><SHORT-NAME>CS</SHORT-NAME>\n"
         "<LONG-NAME>bad \xC3\x28 and \xFF</LONG-NAME></COMPARAM-SPEC></ODX>",
         3, L"the text is no valid UTF-8 here and at 1 more places; each invalid byte sequence reads as U+FFFD"},
        {"<?xml version=\"1.0\"?>\n<!-- a comment -->\n<!DOCTYPE ODX [\n  <!ENTITY maker \"Someone\">\n]>\n"
         "<ODX MODEL-VERSION=\"2.2.0\"><COMPARAM-SPEC ID=\"cs\"><SHORT-NAME>CS</SHORT-NAME>"
         "<LONG-NAME>&maker;</LONG-NAME></COMPARAM-SPEC></ODX>",
         4, L"the DOCTYPE declares entities; they are dropped, and references to them are not replaced"},
    };
    std::vector<std::wstring> longNames;
    for (const auto& entry : cases) {
        auto pLoad = Load(entry.mText);
        ASSERT_EQ(pLoad->GetDocumentCount(), 1u) << odxtest::DiagnosticsText(*pLoad);
        ASSERT_EQ(pLoad->GetDiagnostics().size(), 1u) << odxtest::DiagnosticsText(*pLoad);
        const VOdxDiagnostic& diagnostic = pLoad->GetDiagnostics()[0];
        EXPECT_EQ(diagnostic.mSeverity, VOdxDiagnostic::eWarning);
        EXPECT_EQ(diagnostic.mLine, entry.mLine);
        EXPECT_EQ(diagnostic.mText, entry.mWarning);
        longNames.push_back(pLoad->GetDocument(0).GetCategory()->GetLongName()->GetBaseMember());
    }
    // C3 alone becomes U+FFFD and the 28 after it survives as an opening parenthesis. The entity
    // reference stays as written, so a declared entity cannot make the text grow.
    EXPECT_EQ(longNames, (std::vector<std::wstring>{L"bad \uFFFD( and \uFFFD", L"&maker;"}));
    // A DOCTYPE without entities is no finding.
    auto pLoad = Load("<!DOCTYPE ODX>\n<ODX MODEL-VERSION=\"2.2.0\"><COMPARAM-SPEC ID=\"cs\"><SHORT-NAME>CS</SHORT-NAME>"
                      "</COMPARAM-SPEC></ODX>");
    EXPECT_EQ(pLoad->GetDocumentCount(), 1u);
    EXPECT_TRUE(pLoad->GetDiagnostics().empty()) << odxtest::DiagnosticsText(*pLoad);
}

TEST(OdxBadInput, ArchiveThatLiesIsWarnedAboutAndLoadsAllTheSame)
{
    const std::string document = Layer("<DATA-OBJECT-PROPS>" + Dop("d", "D") + "</DATA-OBJECT-PROPS>");
    const std::string zip = MakeZip({{"index.xml", "<?xml version=\"1.0\"?>\n<CATALOG><SHORT-NAME>C</SHORT-NAME>\n"
                                                   "<ABLOCKS><ABLOCK><SHORT-NAME>B</SHORT-NAME><FILES>\n"
                                                   "<FILE>../escape.odx-d</FILE>\n<FILE>missing.odx-d</FILE>\n"
                                                   "</FILES></ABLOCK></ABLOCKS></CATALOG>"},
                                     {"../escape.odx-d", document},
                                     {"/abs/other.txt", "text"}});
    ASSERT_FALSE(zip.empty());
    VOdxLoad load;
    // A name that climbs out of its folder does not cost the member its loading, because the name
    // is never used as a path for writing.
    EXPECT_TRUE(load.AddArchive(zip, "lies.pdx"));
    EXPECT_EQ(load.GetDocumentCount(), 1u);
    std::vector<std::string> found;
    for (const VOdxDiagnostic& diagnostic : load.GetDiagnostics()) {
        EXPECT_EQ(diagnostic.mSeverity, VOdxDiagnostic::eWarning);
        found.push_back(VOdxLoad::FormatDiagnostic(diagnostic));
    }
    const std::string outside = ": warning: the member name is an absolute path or climbs out by '..'; the member "
                                "is read in place, never unpacked to a file";
    // The order is part of the check: first the member names as they stand in the archive, then
    // the comparison with the index. The text file gets its warning too, though it is not loaded
    // as a document.
    EXPECT_EQ(found, (std::vector<std::string>{
                         "lies.pdx!../escape.odx-d" + outside,
                         "lies.pdx!/abs/other.txt" + outside,
                         "lies.pdx!index.xml:5: warning: index.xml names the file 'missing.odx-d', which the archive "
                         "does not hold",
                     }));
}

TEST(OdxBadInput, MemberThatInflatesPastItsStatedSizeIsRefusedThere)
{
    // A member that states 1000 bytes but inflates to 200,000: the directory
    // entries are patched after the archive is written.
    const std::string document =
        Layer("<DATA-OBJECT-PROPS>" + Dop("d", "D") + "</DATA-OBJECT-PROPS>") + std::string(200000, ' ');
    // The 200,000 blanks stand after the root element, where XML allows them, so the text itself
    // is valid and its size is the only ground for refusal.
    std::string zip = MakeZip({{"bomb.odx-d", document}});
    // A local file header takes 30 bytes before the name, so the bytes patched at 22 to 25 are
    // sure to exist.
    ASSERT_GT(zip.size(), 30u);
    // Writes 1000 as four bytes with the lowest first, as zip stores its numbers: E8 03 00 00.
    const auto patch = [&zip](std::size_t p_at) {
        const std::uint32_t stated = 1000;
        for (int i = 0; i < 4; ++i) {
            zip[p_at + i] = static_cast<char>((stated >> (8 * i)) & 0xFF);
        }
    };
    ASSERT_EQ(zip.compare(0, 4, "PK\x03\x04"), 0);
    // The uncompressed size lies 22 bytes into the local header and 24 bytes into the central
    // directory entry. Both are patched so that the two places agree and only the inflated data
    // contradicts them.
    patch(22);
    const std::size_t central = zip.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    patch(central + 24);

    VOdxLoad load;
    // False this time because the refused member was the only one; an archive with other good
    // members returns true.
    EXPECT_FALSE(load.AddArchive(zip, "bomb.pdx"));
    EXPECT_EQ(load.GetDocumentCount(), 0u);
    // The limit that applies is the size the entry itself states, with the load's options left at
    // their defaults.
    ASSERT_EQ(load.GetErrorCount(), 1u) << odxtest::DiagnosticsText(load);
    EXPECT_TRUE(HasDiagnostic(load, VOdxDiagnostic::eError,
                              L"the member unpacks to more than the 1000 bytes its directory entry states; not loaded"))
        << odxtest::DiagnosticsText(load);
}

TEST(OdxBadInput, WholeLoadIsOneDocumentOverEveryContainer)
{
    VOdxLoad load;
    EXPECT_TRUE(load.AddText(Layer(""), "a.odx-d"));
    EXPECT_TRUE(load.AddText("<ODX MODEL-VERSION=\"2.2.0\"><COMPARAM-SPEC ID=\"cs\"><SHORT-NAME>CS</SHORT-NAME>"
                             "</COMPARAM-SPEC></ODX>",
                             "c.odx-c"));
    // The reference is kept over the next AddText on purpose, to see whether it stays valid and
    // follows the load.
    VOdx& whole = load.GetWholeLoad();
    // The second document holds a COMPARAM-SPEC, which is no layer container and so adds nothing
    // to this count.
    EXPECT_EQ(whole.DiagLayerContainerCollection().Count(), 1u);
    EXPECT_TRUE(load.AddText(Layer(""), "b.odx-d"));
    // Asking again gives the same object, brought up to date in place: its count goes from 1 to 2.
    EXPECT_EQ(&load.GetWholeLoad(), &whole);
    ASSERT_EQ(whole.DiagLayerContainerCollection().Count(), 2u);
    // The containers stay in their own documents.
    EXPECT_EQ(whole.DiagLayerContainerCollection().Get(0)->GetOdx(), &load.GetDocument(0));
    // The second container comes from document 2, as document 1 is the COMPARAM-SPEC. Positions in
    // the whole load and document numbers therefore differ and must not be used for each other.
    EXPECT_EQ(whole.DiagLayerContainerCollection().Get(1)->GetOdx(), &load.GetDocument(2));
}
