// ODX texts and helpers for the tests of the DTC-DOP conversion and import:
// a container with an ECU-SHARED-DATA "ESD" and a BASE-VARIANT "BV" that
// inherits from it, and what a trouble code looks like after the import.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "frame/SmidgetsImportEnvironment.h"
#include "importmodel/Attribute.h"
#include "importmodel/Text.h"
#include "importmodel/TroubleCode.h"

namespace OdxDtcImportTest {

// p_esdDictionary and p_bvDictionary fill the DIAG-DATA-DICTIONARY-SPECs;
// p_bvSubComponents (a SUB-COMPONENTS element) follows the BASE-VARIANT's.
inline std::string TwoLayerDocument(std::string const& p_esdDictionary, std::string const& p_bvDictionary,
                                    std::string const& p_bvSubComponents = "")
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<ODX xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" MODEL-VERSION="2.2.0">
  <DIAG-LAYER-CONTAINER ID="DLC">
    <SHORT-NAME>DLC</SHORT-NAME>
    <ECU-SHARED-DATAS>
      <ECU-SHARED-DATA ID="ESD">
        <SHORT-NAME>ESD</SHORT-NAME>
        <DIAG-DATA-DICTIONARY-SPEC>
)" + p_esdDictionary +
           R"(        </DIAG-DATA-DICTIONARY-SPEC>
      </ECU-SHARED-DATA>
    </ECU-SHARED-DATAS>
    <BASE-VARIANTS>
      <BASE-VARIANT ID="BV">
        <SHORT-NAME>BV</SHORT-NAME>
        <DIAG-DATA-DICTIONARY-SPEC>
)" + p_bvDictionary +
           "        </DIAG-DATA-DICTIONARY-SPEC>\n" + p_bvSubComponents + R"(
        <PARENT-REFS>
          <PARENT-REF ID-REF="ESD" xsi:type="ECU-SHARED-DATA-REF"/>
        </PARENT-REFS>
      </BASE-VARIANT>
    </BASE-VARIANTS>
  </DIAG-LAYER-CONTAINER>
</ODX>
)";
}

// A SUB-COMPONENT whose DTC-CONNECTORS each name (DTC-DOP ID, DTC SHORT-NAME).
inline std::string SubComponent(std::string const& p_shortName,
                                std::vector<std::pair<std::string, std::string>> const& p_connectors)
{
    std::string connectors;
    for (auto const& [dtcDop, dtc] : p_connectors) {
        connectors += "<DTC-CONNECTOR><SHORT-NAME>C" + std::to_string(connectors.size()) +
                      "</SHORT-NAME><DTC-DOP-REF ID-REF=\"" + dtcDop + "\"/><DTC-SNREF SHORT-NAME=\"" + dtc +
                      "\"/></DTC-CONNECTOR>";
    }
    return "<SUB-COMPONENT ID=\"SC_" + p_shortName + "\"><SHORT-NAME>" + p_shortName +
           "</SHORT-NAME><DTC-CONNECTORS>" + connectors + "</DTC-CONNECTORS></SUB-COMPONENT>\n";
}

inline std::string Text(std::string const& p_content, std::string const& p_attributes = "")
{
    return "<TEXT" + p_attributes + ">" + p_content + "</TEXT>";
}

inline std::string Sdgs(std::string const& p_sdgs)
{
    return "<SDGS>" + p_sdgs + "</SDGS>";
}

// An SDG whose caption SHORT-NAME is p_caption (none when empty), holding
// one SD with p_value and the SD's attributes (SI, TI). The caption's ID is
// made from caption and value, so values should differ within a document.
inline std::string Sdg(std::string const& p_caption, std::string const& p_value, std::string const& p_sdAttributes = "")
{
    std::string const caption = p_caption.empty() ? ""
                                                  : "<SDG-CAPTION ID=\"CAP_" + p_caption + "_" + p_value +
                                                        "\"><SHORT-NAME>" + p_caption + "</SHORT-NAME></SDG-CAPTION>";
    return "<SDG>" + caption + "<SD" + p_sdAttributes + ">" + p_value + "</SD></SDG>";
}

// The settings the factory would write.
inline void SetManufacturers(int p_source, int p_target, std::set<std::wstring> const& p_dtcAttributeNames = {},
                             int p_protocolStandard = 2)
{
    auto& environment = NODX220::SmidgetsImport::VSmidgetsImportEnvironment::GetInstance();
    environment.mSourceManufacturer = static_cast<NODXACCESS::VManufacturer>(p_source);
    environment.mTargetManufacturer = static_cast<NODXACCESS::VManufacturer>(p_target);
    environment.mProtocolStandard = static_cast<NODXACCESS::VProtocolStandard>(p_protocolStandard);
    environment.mDtcAttributeNames = p_dtcAttributeNames;
    environment.mbSourceTargetProtocolInitialized = true;
}

inline std::vector<ImportTamo::VAttribute> Attributes(ImportTamo::VTroubleCode const& p_code)
{
    return {p_code.AttributeCollection().begin(), p_code.AttributeCollection().end()};
}

inline std::vector<std::wstring> Record(ImportTamo::VTroubleCode const& p_code)
{
    std::vector<std::wstring> record;
    for (std::uint32_t i = 0; i < p_code.GetNumberOfItems(); ++i) {
        record.push_back(p_code.GetItem(i).GetText());
    }
    return record;
}

inline std::vector<std::wstring> Template(ImportTamo::VTroubleCodeCollection const& p_collection)
{
    std::vector<std::wstring> columns;
    ImportTamo::VRecordTemplateMapping const& mapping = p_collection.RecordTemplateMapping();
    for (std::uint32_t i = 0; i < mapping.GetNumberOfTemplateItem(); ++i) {
        columns.push_back(mapping.GetItemMapping(i).GetContent());
    }
    return columns;
}

inline std::vector<ImportTamo::VTroubleCode const*> Codes(ImportTamo::VTroubleCodeCollection const& p_collection)
{
    std::vector<ImportTamo::VTroubleCode const*> codes;
    for (ImportTamo::VTroubleCode const& code : p_collection) {
        codes.push_back(&code);
    }
    return codes;
}

}  // namespace OdxDtcImportTest

namespace ImportTamo {

inline void PrintTo(VAttribute const& p_attribute, std::ostream* p_out)
{
    *p_out << testing::PrintToString(p_attribute.GetKey()) << "/" << testing::PrintToString(p_attribute.GetDisplayName())
           << "=" << testing::PrintToString(p_attribute.GetValue());
}

}  // namespace ImportTamo
