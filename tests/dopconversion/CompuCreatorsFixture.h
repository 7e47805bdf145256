// Helpers of the tests of the TEXTTABLE, COMPUCODE, TAB-INTP, RAT-FUNC and
// SCALE-RAT-FUNC creators, on top of the DATA-OBJECT-PROP fixture.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataObjectPropFixture.h"
#include "dopconversion/CompuMethodCreator.h"
#include "dopconversion/RangeKeeper.h"
#include "frame/OdxSmidgetsSilent.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "odxsmidgets/ImportResultInfo.h"

namespace NODX220::SmidgetsImport::DataObjectPropTest {

inline std::wstring Wide(std::string const& p_text)
{
    return std::wstring(p_text.begin(), p_text.end());
}

// A COMPU-METHOD whose COMPU-INTERNAL-TO-PHYS holds the scales and,
// unless empty, a COMPU-DEFAULT-VALUE with that content (a VT or a V).
inline std::string CompuMethodWithDefault(std::string const& p_category, std::string const& p_scales,
                                          std::string const& p_defaultValue)
{
    std::string text = "<COMPU-METHOD><CATEGORY>" + p_category + "</CATEGORY><COMPU-INTERNAL-TO-PHYS><COMPU-SCALES>" +
                       p_scales + "</COMPU-SCALES>";
    if (!p_defaultValue.empty()) {
        text += "<COMPU-DEFAULT-VALUE>" + p_defaultValue + "</COMPU-DEFAULT-VALUE>";
    }
    return text + "</COMPU-INTERNAL-TO-PHYS></COMPU-METHOD>";
}

inline std::string Vt(std::string const& p_text, std::string const& p_ti = "")
{
    std::string const ti = p_ti.empty() ? "" : " TI=\"" + p_ti + "\"";
    return "<VT" + ti + ">" + p_text + "</VT>";
}

inline std::string ConstVt(std::string const& p_text, std::string const& p_ti = "")
{
    return "<COMPU-CONST>" + Vt(p_text, p_ti) + "</COMPU-CONST>";
}

inline std::string ConstV(std::string const& p_value)
{
    return "<COMPU-CONST><V>" + p_value + "</V></COMPU-CONST>";
}

class VCompuCreatorsFixture : public VDataObjectPropFixture {
protected:
    // Drives a creator through the steps before the range correction, as the
    // DATA-OBJECT-PROP conversion does, so that what Fill left in the data
    // type and the keepers can be looked at.
    template <class T>
    T* FillOnly(VCompuMethodCreator& p_creator, std::wstring const& p_id)
    {
        NODX220::VDataObjectProp& dop = DopById(p_id);
        ImportTamo::VDataType* pDataType = p_creator.Create(mDoc, *dop.GetCompuMethod());
        p_creator.SetCodedAndPhysicalTypes(dop);
        p_creator.SetInternalConstr(dop.GetInternalConstr());
        p_creator.mpCompuScalesRangeKeeper = &mCompuScales;
        p_creator.mpInvalidsRangeKeeper = &mInvalids;
        p_creator.Fill(*dop.GetCompuMethod());
        auto* pTyped = dynamic_cast<T*>(pDataType);
        EXPECT_NE(pTyped, nullptr);
        return pTyped;
    }

    // The log lines, without the naming rule's note on a missing LONG-NAME,
    // which the fixtures' DOPs all get.
    std::vector<std::wstring> LogTexts() const
    {
        std::vector<std::wstring> texts;
        for (std::wstring const& text : mLog.Texts()) {
            if (text.find(L"also as LONG-NAME") == std::wstring::npos) {
                texts.push_back(text);
            }
        }
        return texts;
    }

    std::vector<std::wstring> Warnings() const
    {
        std::vector<std::wstring> warnings;
        for (std::wstring const& warning : mResult.GetWarnings()) {
            if (warning.find(L"also as LONG-NAME") == std::wstring::npos) {
                warnings.push_back(warning);
            }
        }
        return warnings;
    }

    // Warnings of silent calls land here.
    void BeSilent()
    {
        VSmidgetsImportEnvironment::GetInstance().SetCurrentWarningContainer(&mResult);
        VOdxSmidgetsSilent::GetInstance().SetSilent(true);
    }

    void TearDown() override
    {
        VSmidgetsImportEnvironment::GetInstance().SetCurrentWarningContainer(nullptr);
        VDataObjectPropFixture::TearDown();
    }

    VRangeKeeper mCompuScales;
    VRangeKeeper mInvalids;
    VImportResultInfo mResult;
};

}  // namespace NODX220::SmidgetsImport::DataObjectPropTest
