// Small inline ODX documents for the layout analysis tests: one BASE-VARIANT
// "BV" with a DIAG-DATA-DICTIONARY-SPEC, REQUESTS and POS-RESPONSES, and a
// few building blocks that keep the fixtures short.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LogCapture.h"
#include "OdxFixture.h"
#include "odxmodel/OdxModel.h"

namespace OdxTestSupport {

inline std::string MessagesDocument(std::string const& p_dataDictionary, std::string const& p_requests,
                                    std::string const& p_posResponses = "")
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<ODX xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" MODEL-VERSION="2.2.0">
  <DIAG-LAYER-CONTAINER ID="DLC"><SHORT-NAME>DLC</SHORT-NAME><BASE-VARIANTS>
  <BASE-VARIANT ID="BV"><SHORT-NAME>BV</SHORT-NAME>
  <DIAG-DATA-DICTIONARY-SPEC>)" +
           p_dataDictionary + "</DIAG-DATA-DICTIONARY-SPEC>\n" +
           (p_requests.empty() ? std::string() : "<REQUESTS>" + p_requests + "</REQUESTS>\n") +
           (p_posResponses.empty() ? std::string() : "<POS-RESPONSES>" + p_posResponses + "</POS-RESPONSES>\n") +
           "</BASE-VARIANT></BASE-VARIANTS></DIAG-LAYER-CONTAINER>\n</ODX>\n";
}

// A REQUEST or POS-RESPONSE (p_tag) with the given PARAMs.
inline std::string Message(std::string const& p_tag, std::string const& p_id, std::string const& p_params)
{
    return "<" + p_tag + " ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME><PARAMS>" + p_params +
           "</PARAMS></" + p_tag + ">\n";
}

// A loaded document and its layer "BV", with lookups that fail the test
// when the element is missing.
class VLayoutDocument {
public:
    explicit VLayoutDocument(std::string const& p_xml) : mpLoad(LoadOdx(p_xml))
    {
        mpLayer = mpLoad->FindDiagLayer(L"BV");
        EXPECT_NE(mpLayer, nullptr);
        // Fixtures may hold references that do not resolve on purpose, but
        // nothing else the loader would warn about.
        for (NODX220::VOdxDiagnostic const& diagnostic : mpLoad->GetDiagnostics()) {
            if (diagnostic.mText.find(L"does not resolve") == std::wstring::npos) {
                EXPECT_NE(diagnostic.mSeverity, NODX220::VOdxDiagnostic::eWarning)
                    << NODX220::VOdxLoad::FormatDiagnostic(diagnostic);
            }
        }
    }

    NODX220::VDiagLayer& Layer() const { return *mpLayer; }
    NODX220::VOdxLoad& Load() const { return *mpLoad; }

    template <class T>
    T& Get(std::wstring const& p_id) const
    {
        T* pElement = mpLoad->FindById<T>(p_id);
        EXPECT_NE(pElement, nullptr) << "no element with ID " << std::string(p_id.begin(), p_id.end());
        return *pElement;
    }

    NODX220::VDopBase& Dop(std::wstring const& p_id) const { return Get<NODX220::VDopBase>(p_id); }

    // The PARAM with the SHORT-NAME in the STRUCTURE, REQUEST or RESPONSE
    // with the ID.
    NODX220::VParam& Param(std::wstring const& p_ownerId, std::wstring const& p_name) const
    {
        NODX220::VParam* pParam = nullptr;
        if (auto* pStructure = mpLoad->FindById<NODX220::VBasicStructure>(p_ownerId)) {
            pParam = NODX220::VOdxLoad::FindParam(pStructure->ParamCollection(), p_name);
        } else if (auto* pRequest = mpLoad->FindRequest(p_ownerId)) {
            pParam = NODX220::VOdxLoad::FindParam(*pRequest, p_name);
        } else if (auto* pResponse = mpLoad->FindResponse(p_ownerId)) {
            pParam = NODX220::VOdxLoad::FindParam(*pResponse, p_name);
        }
        EXPECT_NE(pParam, nullptr) << "no PARAM " << std::string(p_name.begin(), p_name.end());
        return *pParam;
    }

    template <class T>
    T& Param(std::wstring const& p_ownerId, std::wstring const& p_name) const
    {
        T* pParam = dynamic_cast<T*>(&Param(p_ownerId, p_name));
        EXPECT_NE(pParam, nullptr);
        return *pParam;
    }

private:
    std::unique_ptr<NODX220::VOdxLoad> mpLoad;
    NODX220::VDiagLayer* mpLayer = nullptr;
};

inline std::string Narrow(std::wstring const& p_text)
{
    return std::string(p_text.begin(), p_text.end());
}

}  // namespace OdxTestSupport
