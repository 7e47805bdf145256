// Small ODX documents for the checker tests: one BASE-VARIANT "BV" whose
// DIAG-DATA-DICTIONARY-SPEC holds what the test gives, and the pieces of a
// DATA-OBJECT-PROP written as ODX.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "checker/DefaultRulesChecker.h"
#include "frame/ImportException.h"
#include "odxmodel/OdxLoader.h"

namespace OdxCheckerTest {

inline std::string LayerDocument(std::string const& p_dataDictionary, std::string const& p_modelVersion = "2.2.0")
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<ODX xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" MODEL-VERSION=")" +
           p_modelVersion + R"(">
  <DIAG-LAYER-CONTAINER ID="DLC">
    <SHORT-NAME>DLC</SHORT-NAME>
    <BASE-VARIANTS>
      <BASE-VARIANT ID="BV">
        <SHORT-NAME>BV</SHORT-NAME>
        <DIAG-DATA-DICTIONARY-SPEC>
)" + p_dataDictionary +
           R"(
        </DIAG-DATA-DICTIONARY-SPEC>
      </BASE-VARIANT>
    </BASE-VARIANTS>
  </DIAG-LAYER-CONTAINER>
</ODX>
)";
}

// A DATA-OBJECT-PROP whose ID and SHORT-NAME are p_id.
inline std::string Dop(std::string const& p_id, std::string const& p_compuMethod, std::string const& p_codedType,
                       std::string const& p_physicalType, std::string const& p_tail = "")
{
    return "<DATA-OBJECT-PROP ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME>" + p_compuMethod +
           p_codedType + p_physicalType + p_tail + "</DATA-OBJECT-PROP>\n";
}

inline std::string DopList(std::string const& p_dops)
{
    return "<DATA-OBJECT-PROPS>\n" + p_dops + "</DATA-OBJECT-PROPS>\n";
}

inline std::string CompuMethod(std::string const& p_category, std::string const& p_scales = "")
{
    std::string text = "<COMPU-METHOD><CATEGORY>" + p_category + "</CATEGORY>";
    if (!p_scales.empty()) {
        text += "<COMPU-INTERNAL-TO-PHYS><COMPU-SCALES>" + p_scales + "</COMPU-SCALES></COMPU-INTERNAL-TO-PHYS>";
    }
    return text + "</COMPU-METHOD>";
}

inline std::string StandardLength(std::string const& p_baseType, int p_bits = 32, std::string const& p_attributes = "")
{
    return "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"" + p_baseType + "\"" +
           p_attributes + "><BIT-LENGTH>" + std::to_string(p_bits) + "</BIT-LENGTH></DIAG-CODED-TYPE>";
}

inline std::string MinMaxLength(std::string const& p_baseType, int p_min, std::optional<int> p_max = std::nullopt)
{
    std::string text = "<DIAG-CODED-TYPE xsi:type=\"MIN-MAX-LENGTH-TYPE\" BASE-DATA-TYPE=\"" + p_baseType +
                       "\" TERMINATION=\"END-OF-PDU\">";
    if (p_max) {
        text += "<MAX-LENGTH>" + std::to_string(*p_max) + "</MAX-LENGTH>";
    }
    return text + "<MIN-LENGTH>" + std::to_string(p_min) + "</MIN-LENGTH></DIAG-CODED-TYPE>";
}

inline std::string LeadingLength(std::string const& p_baseType, std::string const& p_attributes = "")
{
    return "<DIAG-CODED-TYPE xsi:type=\"LEADING-LENGTH-INFO-TYPE\" BASE-DATA-TYPE=\"" + p_baseType + "\"" +
           p_attributes + "><BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>";
}

inline std::string ParamLength(std::string const& p_baseType, std::string const& p_lengthKeyId = "LK")
{
    return "<DIAG-CODED-TYPE xsi:type=\"PARAM-LENGTH-INFO-TYPE\" BASE-DATA-TYPE=\"" + p_baseType +
           "\"><LENGTH-KEY-REF ID-REF=\"" + p_lengthKeyId + "\"/></DIAG-CODED-TYPE>";
}

inline std::string Physical(std::string const& p_baseType, std::string const& p_attributes = "",
                            std::string const& p_content = "")
{
    return "<PHYSICAL-TYPE BASE-DATA-TYPE=\"" + p_baseType + "\"" + p_attributes + ">" + p_content +
           "</PHYSICAL-TYPE>";
}

// A loaded document and its layer "BV".
class VLoadedLayer {
public:
    explicit VLoadedLayer(std::string const& p_xml) : mpLoad(NODX220::VOdxLoad::LoadText(p_xml))
    {
        mpLayer = mpLoad->FindDiagLayer(L"BV");
    }

    bool IsLoaded() const { return mpLayer != nullptr; }
    NODX220::VDiagLayer& Layer() const { return *mpLayer; }
    NODX220::VOdxLoad& Load() const { return *mpLoad; }

    template <class T>
    T* Find(std::wstring const& p_id) const
    {
        return mpLoad->FindById<T>(p_id);
    }

    std::string ErrorsText() const
    {
        std::string text;
        for (NODX220::VOdxDiagnostic const& diagnostic : mpLoad->GetDiagnostics()) {
            if (diagnostic.mSeverity == NODX220::VOdxDiagnostic::eError) {
                text += NODX220::VOdxLoad::FormatDiagnostic(diagnostic) + "\n";
            }
        }
        return text;
    }

private:
    std::unique_ptr<NODX220::VOdxLoad> mpLoad;
    NODX220::VDiagLayer* mpLayer = nullptr;
};

// How a check of one element ended.
struct VCheckOutcome {
    bool violated = false;
    std::wstring message;
    std::wstring elementId;
    NODX220::VOdxElement* pElement = nullptr;
};

inline VCheckOutcome RunDefaultChecker(NODX220::VDiagLayer& p_layer, NODX220::VOdxElement& p_element)
{
    VCheckOutcome outcome;
    NODX220::SmidgetsImport::VDefaultRulesChecker checker(p_layer);
    try {
        checker.Check(p_element);
    } catch (NODX220::SmidgetsImport::VSkipDopImportException const& violation) {
        outcome.violated = true;
        outcome.message = violation.GetMessage();
        outcome.elementId = violation.GetElementId();
        outcome.pElement = violation.GetElement();
    }
    return outcome;
}

}  // namespace OdxCheckerTest
