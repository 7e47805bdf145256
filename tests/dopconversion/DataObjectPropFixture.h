// Small ODX documents of DATA-OBJECT-PROPs for the tests of the
// computation-method creators, units and the DATA-OBJECT-PROP conversion,
// and a fixture that loads one and converts its DOPs.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "LogCapture.h"
#include "OdxFixture.h"
#include "dopconversion/DataObjectPropConversion.h"
#include "dopconversion/DiagLayerInfo.h"
#include "dopconversion/DopCreateVisitor.h"
#include "frame/ImportedDopCollector.h"
#include "importmodel/ImportModel.h"
#include "odxmodel/OdxLoader.h"

namespace NODX220::SmidgetsImport::DataObjectPropTest {

using OdxTestSupport::CompuMethod;
using OdxTestSupport::Dop;
using OdxTestSupport::Physical;
using OdxTestSupport::StandardLength;

// An empty interval type leaves the attribute out altogether instead of writing an empty one. The
// value goes in unescaped, so it must not contain XML special characters.
inline std::string Limit(char const* p_tag, std::string const& p_value, std::string const& p_intervalType = "")
{
    std::string const tag = p_tag;
    std::string const type = p_intervalType.empty() ? "" : " INTERVAL-TYPE=\"" + p_intervalType + "\"";
    return "<" + tag + type + ">" + p_value + "</" + tag + ">";
}

inline std::string Lower(std::string const& p_value, std::string const& p_intervalType = "")
{
    return Limit("LOWER-LIMIT", p_value, p_intervalType);
}

inline std::string Upper(std::string const& p_value, std::string const& p_intervalType = "")
{
    return Limit("UPPER-LIMIT", p_value, p_intervalType);
}

// <COMPU-RATIONAL-COEFFS> from blank-separated numbers; an empty
// denominator text leaves COMPU-DENOMINATOR out.
inline std::string Coeffs(std::string const& p_numerator, std::string const& p_denominator = "")
{
    // Wraps each number in a V element: "0 0.5" gives one for 0 and one for 0.5, in that order.
    auto values = [](std::string const& p_list) {
        std::string text;
        std::size_t pos = 0;
        while (pos < p_list.size()) {
            // After the last number find returns npos. Capping it at the size matters, because
            // npos + 1 would wrap to 0 and the loop would start over without end.
            std::size_t const end = std::min(p_list.find(' ', pos), p_list.size());
            // Two blanks in a row give an empty piece, which is passed over.
            if (end > pos) {
                text += "<V>" + p_list.substr(pos, end - pos) + "</V>";
            }
            pos = end + 1;
        }
        return text;
    };
    std::string text = "<COMPU-RATIONAL-COEFFS><COMPU-NUMERATOR>" + values(p_numerator) + "</COMPU-NUMERATOR>";
    if (!p_denominator.empty()) {
        text += "<COMPU-DENOMINATOR>" + values(p_denominator) + "</COMPU-DENOMINATOR>";
    }
    return text + "</COMPU-RATIONAL-COEFFS>";
}

// The content is put in as it stands, so the caller joins limits and coefficients in the order the
// document needs.
inline std::string Scale(std::string const& p_content)
{
    return "<COMPU-SCALE>" + p_content + "</COMPU-SCALE>";
}

// The optional label is written ahead of the limits; when it is empty the element is left out.
inline std::string ScaleConstr(std::string const& p_validity, std::string const& p_limits,
                               std::string const& p_label = "")
{
    std::string const label = p_label.empty() ? "" : "<SHORT-LABEL>" + p_label + "</SHORT-LABEL>";
    return "<SCALE-CONSTR VALIDITY=\"" + p_validity + "\">" + label + p_limits + "</SCALE-CONSTR>";
}

// A document with the DOPs in the BASE-VARIANT "BV"; p_sharedSpec (DOPs
// and a UNIT-SPEC) goes into the DIAG-DATA-DICTIONARY-SPEC of the
// ECU-SHARED-DATA "ESD", p_bvUnitSpec after the DOPs of the BASE-VARIANT.
inline std::string Odx(std::string const& p_dops, std::string const& p_sharedSpec = "",
                       std::string const& p_bvUnitSpec = "")
{
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<ODX xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" MODEL-VERSION=\"2.2.0\">"
        "<DIAG-LAYER-CONTAINER ID=\"DLC\"><SHORT-NAME>DLC</SHORT-NAME>";
    if (!p_sharedSpec.empty()) {
        text +=
            "<ECU-SHARED-DATAS><ECU-SHARED-DATA ID=\"ESD\"><SHORT-NAME>ESD</SHORT-NAME>"
            "<DIAG-DATA-DICTIONARY-SPEC>" +
            p_sharedSpec + "</DIAG-DATA-DICTIONARY-SPEC></ECU-SHARED-DATA></ECU-SHARED-DATAS>";
    }
    text += "<BASE-VARIANTS><BASE-VARIANT ID=\"BV\"><SHORT-NAME>BV</SHORT-NAME><DIAG-DATA-DICTIONARY-SPEC>";
    if (!p_dops.empty()) {
        text += "<DATA-OBJECT-PROPS>" + p_dops + "</DATA-OBJECT-PROPS>";
    }
    text += p_bvUnitSpec + "</DIAG-DATA-DICTIONARY-SPEC>";
    // The reference is written under the same condition as the ECU-SHARED-DATA itself, so it never
    // points to a layer the document lacks.
    if (!p_sharedSpec.empty()) {
        text += "<PARENT-REFS><PARENT-REF ID-REF=\"ESD\" xsi:type=\"ECU-SHARED-DATA-REF\"/></PARENT-REFS>";
    }
    return text + "</BASE-VARIANT></BASE-VARIANTS></DIAG-LAYER-CONTAINER></ODX>";
}

// Load has to run before a DOP is looked up or a visitor made, since both depend on what it sets.
// Conversions within one test share mDoc, so their data types add up there.
class VDataObjectPropFixture : public ::testing::Test {
protected:
    // The collector is a singleton that outlives the test. Clearing it on both sides keeps out
    // entries of earlier tests and removes those of this one before its document is destroyed.
    void SetUp() override { VImportedDopCollector::GetInstance().Clear(); }
    void TearDown() override { VImportedDopCollector::GetInstance().Clear(); }

    // Loads the text; unless p_errorsExpected, the loader must not find an
    // error in it.
    void Load(std::string const& p_xml, bool p_errorsExpected = false)
    {
        // The ASSERT macros below return from the function on failure, which is why Load must
        // return void.
        mpLoad = NODX220::VOdxLoad::LoadText(p_xml);
        if (!p_errorsExpected) {
            ASSERT_EQ(mpLoad->GetErrorCount(), 0u) << LoadDiagnostics();
        }
        mpLayer = mpLoad->FindDiagLayer(L"BV");
        ASSERT_NE(mpLayer, nullptr);
        mpLayerInfo = std::make_unique<VDiagLayerInfo>(mpLayer);
    }

    std::string LoadDiagnostics() const
    {
        std::string text;
        for (auto const& diagnostic : mpLoad->GetDiagnostics()) {
            text += NODX220::VOdxLoad::FormatDiagnostic(diagnostic) + "\n";
        }
        return text;
    }

    // Looks up by ID, not by short name; the cast accepts only a DATA-OBJECT-PROP among the kinds
    // of DOP.
    NODX220::VDataObjectProp& DopById(std::wstring const& p_id) const
    {
        auto* pDop = dynamic_cast<NODX220::VDataObjectProp*>(mpLoad->FindDopBase(p_id));
        EXPECT_NE(pDop, nullptr);
        return *pDop;
    }

    // The visitor gets the address of mUseMuxForTable and a reference to the layer info, so it
    // must not outlive the fixture or a further Load.
    VDopCreateVisitor Visitor() { return VDopCreateVisitor(mDoc, *mpLayerInfo, nullptr, nullptr, &mUseMuxForTable); }

    // Through the one entry of every DOP conversion.
    ImportTamo::VDataType* Convert(std::wstring const& p_id, std::wstring& p_error)
    {
        // A new visitor for each call, so nothing carries over from one conversion to the next
        // inside it.
        VDopCreateVisitor visitor = Visitor();
        return visitor.CreateDataType(DopById(p_id), p_error);
    }

    // Checks with EXPECT because ASSERT cannot be used in a function that returns a value. A wrong
    // type yields null, which the tests then assert on.
    template <class T>
    T* ConvertTo(std::wstring const& p_id)
    {
        std::wstring error;
        ImportTamo::VDataType* pDataType = Convert(p_id, error);
        EXPECT_EQ(error, L"");
        auto* pTyped = dynamic_cast<T*>(pDataType);
        EXPECT_NE(pTyped, nullptr);
        return pTyped;
    }

    // The error text of a DOP that must be skipped; nothing of it may stay
    // in the document.
    std::wstring SkipOf(std::wstring const& p_id)
    {
        // Compared with the count before and not with zero, as earlier conversions of the same
        // test may have left data types.
        std::size_t const before = mDoc.DataTypeCollection().Count();
        std::wstring error;
        EXPECT_EQ(Convert(p_id, error), nullptr);
        EXPECT_EQ(mDoc.DataTypeCollection().Count(), before);
        EXPECT_TRUE(mDoc.GetUnattachedObjects().empty());
        return error;
    }

    // The conversion prints the short name, so this fits only DOPs whose ID equals it.
    static std::wstring SkipText(std::wstring const& p_id, std::wstring const& p_message)
    {
        return L"Could not create DataType out of DOP '" + p_id + L"': " + p_message;
    }

    OdxTestSupport::VLogCapture mLog;
    // Owns the loaded model; mpLayer merely points into it. Members are destroyed in reverse
    // order, so mDoc and mpLayerInfo go before the model does.
    std::unique_ptr<NODX220::VOdxLoad> mpLoad;
    NODX220::VDiagLayer* mpLayer = nullptr;
    std::unique_ptr<VDiagLayerInfo> mpLayerInfo;
    ImportTamo::VImportDoc mDoc;
    bool mUseMuxForTable = false;
};

}  // namespace NODX220::SmidgetsImport::DataObjectPropTest
