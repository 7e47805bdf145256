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
                                 std::string const& p_layerName = "BV", std::string const& p_modelVersion = "2.2.0")
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<ODX xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" MODEL-VERSION=")" +
           p_modelVersion + R"(">
  <DIAG-LAYER-CONTAINER ID="DLC">
    <SHORT-NAME>DLC</SHORT-NAME>
    <)" + p_layerKind + "S>\n      <" + p_layerKind + " ID=\"" + p_layerName + "\">\n        <SHORT-NAME>" +
           p_layerName + "</SHORT-NAME>\n        <DIAG-DATA-DICTIONARY-SPEC>\n" + p_dataDictionary +
           "\n        </DIAG-DATA-DICTIONARY-SPEC>\n      </" + p_layerKind + ">\n    </" + p_layerKind +
           "S>\n  </DIAG-LAYER-CONTAINER>\n</ODX>\n";
}

// The parts of a DATA-OBJECT-PROP. A COMPU-METHOD of the category over the
// given COMPU-SCALEs (none: no COMPU-INTERNAL-TO-PHYS).
inline std::string CompuMethod(std::string const& p_category, std::string const& p_scales = "")
{
    std::string text = "<COMPU-METHOD><CATEGORY>" + p_category + "</CATEGORY>";
    if (!p_scales.empty()) {
        text += "<COMPU-INTERNAL-TO-PHYS><COMPU-SCALES>" + p_scales + "</COMPU-SCALES></COMPU-INTERNAL-TO-PHYS>";
    }
    return text + "</COMPU-METHOD>";
}

// A DIAG-CODED-TYPE of STANDARD-LENGTH-TYPE; p_attributes are added to its
// own (IS-HIGHLOW-BYTE-ORDER, BASE-TYPE-ENCODING, ...).
inline std::string StandardLength(std::string const& p_baseDataType, int p_bitLength = 32,
                                  std::string const& p_attributes = "")
{
    return "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"" + p_baseDataType + "\" " +
           p_attributes + "><BIT-LENGTH>" + std::to_string(p_bitLength) + "</BIT-LENGTH></DIAG-CODED-TYPE>";
}

inline std::string Physical(std::string const& p_baseDataType, std::string const& p_attributes = "",
                            std::string const& p_content = "")
{
    return "<PHYSICAL-TYPE BASE-DATA-TYPE=\"" + p_baseDataType + "\" " + p_attributes + ">" + p_content +
           "</PHYSICAL-TYPE>";
}

// A DATA-OBJECT-PROP whose ID and SHORT-NAME are p_id; p_rest follows the
// PHYSICAL-TYPE (INTERNAL-CONSTR, UNIT-REF), p_head the SHORT-NAME
// (LONG-NAME, DESC, processing instructions).
inline std::string Dop(std::string const& p_id, std::string const& p_compuMethod, std::string const& p_codedType,
                       std::string const& p_physicalType, std::string const& p_rest = "",
                       std::string const& p_head = "")
{
    return "<DATA-OBJECT-PROP ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME>" + p_head + p_compuMethod +
           p_codedType + p_physicalType + p_rest + "</DATA-OBJECT-PROP>\n";
}

// An IDENTICAL A_UINT32 DATA-OBJECT-PROP of the given bit length; low-high
// when p_highLow is false.
inline std::string UIntDop(std::string const& p_id, unsigned p_bitLength, bool p_highLow = true)
{
    return Dop(p_id, CompuMethod("IDENTICAL"),
               StandardLength("A_UINT32", static_cast<int>(p_bitLength),
                              p_highLow ? "" : "IS-HIGHLOW-BYTE-ORDER=\"false\""),
               Physical("A_UINT32"));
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

inline std::string ShortName(std::string const& p_shortName)
{
    return "<SHORT-NAME>" + p_shortName + "</SHORT-NAME>";
}

// PARAMs and STRUCTUREs. A VALUE PARAM over the DOP with the ID, with
// BYTE-POSITION and BIT-POSITION where given.
inline std::string ValueParam(std::string const& p_name, std::string const& p_dopId,
                              std::string const& p_bytePosition = "", std::string const& p_bitPosition = "")
{
    return "<PARAM xsi:type=\"VALUE\"><SHORT-NAME>" + p_name + "</SHORT-NAME>" +
           (p_bytePosition.empty() ? std::string() : "<BYTE-POSITION>" + p_bytePosition + "</BYTE-POSITION>") +
           (p_bitPosition.empty() ? std::string() : "<BIT-POSITION>" + p_bitPosition + "</BIT-POSITION>") +
           "<DOP-REF ID-REF=\"" + p_dopId + "\"/></PARAM>";
}

inline std::string ReservedParam(std::string const& p_name, std::string const& p_bitLength,
                                 std::string const& p_bytePosition = "", std::string const& p_bitPosition = "")
{
    return "<PARAM xsi:type=\"RESERVED\"><SHORT-NAME>" + p_name + "</SHORT-NAME>" +
           (p_bytePosition.empty() ? std::string() : "<BYTE-POSITION>" + p_bytePosition + "</BYTE-POSITION>") +
           (p_bitPosition.empty() ? std::string() : "<BIT-POSITION>" + p_bitPosition + "</BIT-POSITION>") +
           "<BIT-LENGTH>" + p_bitLength + "</BIT-LENGTH></PARAM>";
}

// A STRUCTURE with the given PARAMs (and BYTE-SIZE when p_byteSize is not
// empty).
inline std::string Structure(std::string const& p_id, std::string const& p_params, std::string const& p_byteSize = "")
{
    return "<STRUCTURE ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME>" +
           (p_byteSize.empty() ? std::string() : "<BYTE-SIZE>" + p_byteSize + "</BYTE-SIZE>") + "<PARAMS>" +
           p_params + "</PARAMS></STRUCTURE>\n";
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
