// Small helpers for the object model tests: inline ODX documents and
// lookups.
#pragma once

#include <memory>
#include <string>

#include "odxmodel/OdxLoader.h"

namespace odxtest {

// A document with one BASE-VARIANT "BV" (ID "bv") whose
// DIAG-DATA-DICTIONARY-SPEC holds p_ddds and whose further content is
// p_layerRest.
inline std::string Layer(const std::string& p_ddds, const std::string& p_layerRest = "",
                         const std::string& p_modelVersion = "2.2.0")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<ODX MODEL-VERSION=\"" + p_modelVersion +
           "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
           "<DIAG-LAYER-CONTAINER ID=\"dlc\"><SHORT-NAME>DLC</SHORT-NAME>\n"
           "<BASE-VARIANTS><BASE-VARIANT ID=\"bv\"><SHORT-NAME>BV</SHORT-NAME>\n"
           "<DIAG-DATA-DICTIONARY-SPEC>" + p_ddds + "</DIAG-DATA-DICTIONARY-SPEC>\n" + p_layerRest +
           "</BASE-VARIANT></BASE-VARIANTS>\n"
           "</DIAG-LAYER-CONTAINER></ODX>\n";
}

// A DATA-OBJECT-PROP with an IDENTICAL 8-bit A_UINT32 coding.
inline std::string Dop(const std::string& p_id, const std::string& p_shortName, const std::string& p_extra = "")
{
    return "<DATA-OBJECT-PROP ID=\"" + p_id + "\"><SHORT-NAME>" + p_shortName +
           "</SHORT-NAME><COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>"
           "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">"
           "<BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/>" +
           p_extra + "</DATA-OBJECT-PROP>";
}

inline std::unique_ptr<NODX220::VOdxLoad> Load(const std::string& p_xml)
{
    return NODX220::VOdxLoad::LoadText(p_xml, "test.odx-d");
}

// All diagnostics as one text, for failure messages.
inline std::string DiagnosticsText(const NODX220::VOdxLoad& p_load)
{
    std::string text;
    for (const auto& diagnostic : p_load.GetDiagnostics()) {
        text += NODX220::VOdxLoad::FormatDiagnostic(diagnostic) + "\n";
    }
    return text;
}

inline bool HasDiagnostic(const NODX220::VOdxLoad& p_load, NODX220::VOdxDiagnostic::VSeverity p_severity,
                          const std::wstring& p_part)
{
    for (const auto& diagnostic : p_load.GetDiagnostics()) {
        if (diagnostic.mSeverity == p_severity && diagnostic.mText.find(p_part) != std::wstring::npos) {
            return true;
        }
    }
    return false;
}

inline NODX220::VDiagDataDictionarySpec& Ddds(const NODX220::VOdxLoad& p_load, const std::wstring& p_layer = L"BV")
{
    return *p_load.FindDiagLayer(p_layer)->GetDiagDataDictionarySpec();
}

}  // namespace odxtest
