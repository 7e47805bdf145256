// Small ODX documents written inline in tests, loaded through the ODX
// stand-in's loader.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "odxmodel/OdxLoader.h"

namespace OdxTestSupport {

// A document with one DIAG-LAYER of the given kind ("BASE-VARIANT",
// "ECU-SHARED-DATA", ...), SHORT-NAME p_layerName, whose
// DIAG-DATA-DICTIONARY-SPEC holds p_dataDictionary.
inline std::string LayerDocument(std::string const& p_dataDictionary, std::string const& p_layerKind = "BASE-VARIANT",
                                 std::string const& p_layerName = "BV")
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<ODX xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" MODEL-VERSION="2.2.0">
  <DIAG-LAYER-CONTAINER ID="DLC">
    <SHORT-NAME>DLC</SHORT-NAME>
    <)" + p_layerKind + "S>\n      <" + p_layerKind + " ID=\"" + p_layerName + "\">\n        <SHORT-NAME>" +
           p_layerName + "</SHORT-NAME>\n        <DIAG-DATA-DICTIONARY-SPEC>\n" + p_dataDictionary +
           "        </DIAG-DATA-DICTIONARY-SPEC>\n      </" + p_layerKind + ">\n    </" + p_layerKind +
           "S>\n  </DIAG-LAYER-CONTAINER>\n</ODX>\n";
}

// An IDENTICAL 8-bit DATA-OBJECT-PROP; p_names replaces the SHORT-NAME
// element (LONG-NAME and DESC may follow it there).
inline std::string IdenticalDop(std::string const& p_id, std::string const& p_names)
{
    return "<DATA-OBJECT-PROP ID=\"" + p_id + "\">" + p_names +
           "<COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>"
           "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">"
           "<BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/>"
           "</DATA-OBJECT-PROP>\n";
}

// An IDENTICAL A_UINT32 DATA-OBJECT-PROP of the given bit length.
inline std::string UIntDop(std::string const& p_id, unsigned p_bitLength)
{
    return "<DATA-OBJECT-PROP ID=\"" + p_id + "\"><SHORT-NAME>" + p_id +
           "</SHORT-NAME><COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>"
           "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\"><BIT-LENGTH>" +
           std::to_string(p_bitLength) +
           "</BIT-LENGTH></DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/></DATA-OBJECT-PROP>\n";
}

inline std::string ShortName(std::string const& p_shortName)
{
    return "<SHORT-NAME>" + p_shortName + "</SHORT-NAME>";
}

// Loads the text and fails the test on any load error.
inline std::unique_ptr<NODX220::VOdxLoad> LoadOdx(std::string const& p_xml)
{
    std::unique_ptr<NODX220::VOdxLoad> load = NODX220::VOdxLoad::LoadText(p_xml, "fixture.odx-d");
    for (NODX220::VOdxDiagnostic const& diagnostic : load->GetDiagnostics()) {
        EXPECT_NE(diagnostic.mSeverity, NODX220::VOdxDiagnostic::eError)
            << NODX220::VOdxLoad::FormatDiagnostic(diagnostic);
    }
    return load;
}

}  // namespace OdxTestSupport
