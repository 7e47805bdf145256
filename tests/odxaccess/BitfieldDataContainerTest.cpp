// Reading the bit-field data the host hands over with a PARAM list or a DOP.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "odxmodel/OdxLoader.h"
#include "odxmodel/OdxModel.h"
#include "odxsmidgets/BitfieldDataContainer.h"
#include "odxsmidgets/LgAssertException.h"

namespace NODXACCESS {
namespace {

// Checks the records that tie a PARAM of a structure to its bit-field PARAMs, and the container
// that finds such records by byte position. This document supplies the model objects: the fixture
// loads it, takes the PARAM list of structure S, and the tests build records from pointers into
// that list. The container also maps a DOP to its replacement and keeps named text attributes.
// Getters asked for something absent must raise an assertion, so callers ask the matching Has
// method first.
char const kDocument[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<ODX xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" MODEL-VERSION="2.2.0">
  <DIAG-LAYER-CONTAINER ID="DLC"><SHORT-NAME>DLC</SHORT-NAME><BASE-VARIANTS>
  <BASE-VARIANT ID="BV"><SHORT-NAME>BV</SHORT-NAME>
  <DIAG-DATA-DICTIONARY-SPEC>
    <DATA-OBJECT-PROPS>
      <DATA-OBJECT-PROP ID="D1"><SHORT-NAME>SAME</SHORT-NAME>
        <COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>
        <DIAG-CODED-TYPE xsi:type="STANDARD-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32"><BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>
        <PHYSICAL-TYPE BASE-DATA-TYPE="A_UINT32"/>
      </DATA-OBJECT-PROP>
      <DATA-OBJECT-PROP ID="D2"><SHORT-NAME>SAME</SHORT-NAME>
        <COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>
        <DIAG-CODED-TYPE xsi:type="STANDARD-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32"><BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>
        <PHYSICAL-TYPE BASE-DATA-TYPE="A_UINT32"/>
      </DATA-OBJECT-PROP>
      <DATA-OBJECT-PROP ID="D3"><SHORT-NAME>OTHER</SHORT-NAME>
        <COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>
        <DIAG-CODED-TYPE xsi:type="STANDARD-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32"><BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>
        <PHYSICAL-TYPE BASE-DATA-TYPE="A_UINT32"/>
      </DATA-OBJECT-PROP>
    </DATA-OBJECT-PROPS>
    <STRUCTURES>
      <STRUCTURE ID="S"><SHORT-NAME>S</SHORT-NAME><PARAMS>
        <PARAM xsi:type="VALUE"><SHORT-NAME>AT2_FIRST</SHORT-NAME><BYTE-POSITION>2</BYTE-POSITION><DOP-REF ID-REF="D1"/></PARAM>
        <PARAM xsi:type="VALUE"><SHORT-NAME>AT2_SECOND</SHORT-NAME><BYTE-POSITION>2</BYTE-POSITION><DOP-REF ID-REF="D1"/></PARAM>
        <PARAM xsi:type="VALUE"><SHORT-NAME>AT5</SHORT-NAME><BYTE-POSITION>5</BYTE-POSITION><DOP-REF ID-REF="D1"/></PARAM>
        <PARAM xsi:type="VALUE"><SHORT-NAME>NO_POSITION</SHORT-NAME><DOP-REF ID-REF="D1"/></PARAM>
        <PARAM xsi:type="VALUE"><SHORT-NAME>AT0</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION><DOP-REF ID-REF="D1"/></PARAM>
        <PARAM xsi:type="VALUE"><SHORT-NAME>A</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION><DOP-REF ID-REF="D1"/></PARAM>
        <PARAM xsi:type="VALUE"><SHORT-NAME>B</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION><DOP-REF ID-REF="D1"/></PARAM>
        <PARAM xsi:type="VALUE"><SHORT-NAME>C</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION><DOP-REF ID-REF="D1"/></PARAM>
      </PARAMS></STRUCTURE>
    </STRUCTURES>
  </DIAG-DATA-DICTIONARY-SPEC>
  </BASE-VARIANT></BASE-VARIANTS></DIAG-LAYER-CONTAINER>
</ODX>
)";

class BitfieldDataContainerTest : public ::testing::Test {
protected:
    // The fixture keeps mpLoad for the whole test because mpParams and the PARAM pointers handed
    // out by Param point into the loaded model. A fatal failure here keeps the test body from
    // running with a null list.
    void SetUp() override
    {
        mpLoad = NODX220::VOdxLoad::LoadText(kDocument);
        mpParams = mpLoad->FindById<NODX220::VStructure>(L"S")->GetParamCollection();
        ASSERT_NE(mpParams, nullptr);
    }

    // Uses EXPECT because the fatal ASSERT macros work only in functions returning void. After a
    // miss the caller therefore still receives null.
    NODX220::VParam* Param(std::wstring const& p_name) const
    {
        NODX220::VParam* pParam = NODX220::VOdxLoad::FindParam(*mpParams, p_name);
        EXPECT_NE(pParam, nullptr);
        return pParam;
    }

    // Declared before the loaded model, so the log capture exists before the document is loaded
    // and outlives the model.
    OdxTestSupport::VLogCapture mLog;
    std::unique_ptr<NODX220::VOdxLoad> mpLoad;
    NODX220::VParamCollection* mpParams = nullptr;
};

TEST_F(BitfieldDataContainerTest, EmptyContainerFindsNothing)
{
    VBitfieldDataContainer const container;
    EXPECT_TRUE(container.empty());
    EXPECT_TRUE(container.GetAdditionalAttributes().empty());
    // The last value is the largest 32-bit position, which must not be mistaken for a mark meaning
    // no position.
    for (unsigned position : {0u, 2u, 4294967295u}) {
        EXPECT_FALSE(container.HasBitfieldDataAtBytePosition(position));
    }
    EXPECT_FALSE(container.HasDefaultDop(mpLoad->FindDopBase(L"D1")));
    EXPECT_FALSE(container.HasDefaultDop(nullptr));
}

TEST_F(BitfieldDataContainerTest, LookupByBytePosition)
{
    // A table-entry PARAM stands outside the positions.
    NODX220::VTableEntry tableEntry(nullptr);
    VBitfieldDataContainer container;
    // The first three records have no usable position: no structure PARAM, a table entry, and a
    // PARAM without BYTE-POSITION. They stand first so that a lookup reading a missing position as
    // 0 would find one of them.
    container.push_back(VBitfieldData(nullptr, {Param(L"A")}));
    container.push_back(VBitfieldData(&tableEntry, {Param(L"A")}));
    container.push_back(VBitfieldData(Param(L"NO_POSITION"), {Param(L"B")}));
    // Two records share byte 2. The case for position 2 expects AT2_FIRST, so the record added
    // first wins.
    container.push_back(VBitfieldData(Param(L"AT2_FIRST"), {Param(L"A")}));
    container.push_back(VBitfieldData(Param(L"AT2_SECOND"), {Param(L"B")}));
    container.push_back(VBitfieldData(Param(L"AT5"), {Param(L"C")}));

    struct VCase {
        unsigned position;
        wchar_t const* structureParam;  // null: no record
    };
    // Position 0 must find nothing although A, B and C all lie at byte 0 in the document: the
    // lookup goes by the structure PARAM of a record, not by its bit-field PARAMs.
    std::vector<VCase> const cases = {
        {0, nullptr}, {1, nullptr}, {2, L"AT2_FIRST"}, {5, L"AT5"}, {6, nullptr}, {4294967295u, nullptr},
    };
    for (VCase const& c : cases) {
        SCOPED_TRACE(c.position);
        ASSERT_EQ(container.HasBitfieldDataAtBytePosition(c.position), c.structureParam != nullptr);
        if (c.structureParam != nullptr) {
            VBitfieldData const& record = container.GetBitfieldDataAtBytePosition(c.position);
            ASSERT_TRUE(record.HasParamOfStructure());
            EXPECT_EQ(record.GetParamOfStructure(), Param(c.structureParam));
        } else {
            try {
                container.GetBitfieldDataAtBytePosition(c.position);
                // ADD_FAILURE does not leave the test, so the remaining positions are still tried.
                ADD_FAILURE() << "no assertion";
            } catch (VLgAssertException const& assertion) {
                EXPECT_EQ(assertion.GetExpression(), "HasBitfieldDataAtBytePosition(p_pos)");
                EXPECT_EQ(assertion.GetErrorCode(), 1020155);
            }
        }
    }
}

// BYTE-POSITIONs are 64-bit in ODX; a position beyond 32 bits is not taken
// for the one it would wrap to.
TEST_F(BitfieldDataContainerTest, PositionIsComparedWithoutWrapping)
{
    NODX220::VValue farParam(nullptr);
    // 0x100000002 is 2^32 + 2. Cut to 32 bits it would be 2, the very position asked for below.
    farParam.SetBytePosition(0x100000002ull);
    VBitfieldDataContainer container;
    container.push_back(VBitfieldData(&farParam, {}));
    EXPECT_FALSE(container.HasBitfieldDataAtBytePosition(2));
}

TEST_F(BitfieldDataContainerTest, SameParamsByShortNameInAnyOrder)
{
    VBitfieldData const record(Param(L"AT0"), {Param(L"A"), Param(L"B"), Param(L"C")});
    struct VCase {
        char const* name;
        std::vector<std::wstring> params;
        bool same;
    };
    // The last two cases have three names like the record, so comparing counts is not enough. In
    // A, B, B each name occurs in the record but C is absent, so checking in one direction only
    // would wrongly accept it.
    std::vector<VCase> const cases = {
        {"same order", {L"A", L"B", L"C"}, true},
        {"other order", {L"C", L"A", L"B"}, true},
        {"one less", {L"A", L"B"}, false},
        {"one more", {L"A", L"B", L"C", L"AT0"}, false},
        {"one name missing", {L"A", L"B", L"AT0"}, false},
        {"one name twice", {L"A", L"B", L"B"}, false},
    };
    for (VCase const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<NODX220::VParam*> params;
        for (std::wstring const& name : c.params) {
            params.push_back(Param(name));
        }
        EXPECT_EQ(record.HasSameParams(params), c.same);
    }
}

TEST_F(BitfieldDataContainerTest, RecordWithoutStructureParam)
{
    // A default record has no structure PARAM and an empty bit-field list, and that list equals
    // another empty list.
    VBitfieldData const record;
    EXPECT_FALSE(record.HasParamOfStructure());
    EXPECT_TRUE(record.HasSameParams({}));
    try {
        record.GetParamOfStructure();
        FAIL() << "no assertion";
    } catch (VLgAssertException const& assertion) {
        EXPECT_EQ(assertion.GetExpression(), "HasParamOfStructure()");
        EXPECT_EQ(assertion.GetErrorCode(), 1020154);
    }
}

TEST_F(BitfieldDataContainerTest, ReplacementDopIsFoundByIdentity)
{
    NODX220::VDopBase* pFirst = mpLoad->FindDopBase(L"D1");
    NODX220::VDopBase* pNamesake = mpLoad->FindDopBase(L"D2");
    NODX220::VDopBase* pReplacement = mpLoad->FindDopBase(L"D3");
    // Confirms the premise of the test: D1 and D2 are both called SAME, so only their identity can
    // tell them apart.
    ASSERT_EQ(pFirst->GetShortName(), pNamesake->GetShortName());

    VBitfieldDataContainer container;
    container.SetDefaultDop(pFirst, pReplacement);
    EXPECT_TRUE(container.HasDefaultDop(pFirst));
    EXPECT_EQ(container.GetDefaultDop(pFirst), pReplacement);
    // A replacement set for D1 must not apply to D2. A lookup by short name would return D3 here.
    EXPECT_FALSE(container.HasDefaultDop(pNamesake));
    try {
        container.GetDefaultDop(pNamesake);
        FAIL() << "no assertion";
    } catch (VLgAssertException const& assertion) {
        EXPECT_EQ(assertion.GetExpression(), "HasDefaultDop(dop)");
        EXPECT_EQ(assertion.GetErrorCode(), 0);
    }
}

TEST_F(BitfieldDataContainerTest, AdditionalAttributesAndCopies)
{
    VBitfieldDataContainer container;
    container.SetAdditionalAttribute(L"Origin", L"host");
    container.SetAdditionalAttribute(L"Kind", L"bits");
    // Setting Origin a second time replaces host with tool, so two attributes remain rather than
    // three.
    container.SetAdditionalAttribute(L"Origin", L"tool");
    container.push_back(VBitfieldData(Param(L"AT5"), {Param(L"A")}));

    // The copy must carry both the attributes and the records. Its bit-field list is compared by
    // pointer, so it refers to the same PARAM object as the original and needs the loaded model to
    // stay alive.
    VBitfieldDataContainer const copy(container);
    EXPECT_EQ(copy.GetAdditionalAttributes(),
              (std::map<std::wstring, std::wstring>{{L"Kind", L"bits"}, {L"Origin", L"tool"}}));
    ASSERT_TRUE(copy.HasBitfieldDataAtBytePosition(5));
    EXPECT_EQ(copy.GetBitfieldDataAtBytePosition(5).GetBitfieldParams(), (std::vector<NODX220::VParam*>{Param(L"A")}));
}

}  // namespace
}  // namespace NODXACCESS
