// What the importer benchmarks share: a one-layer ODX document around a
// DIAG-DATA-DICTIONARY-SPEC and an importer of the generic manufacturer case.
#pragma once

#include <memory>
#include <string>

#include "odxsmidgets/OdxSmidgetsImporter.h"

namespace odxbench {

// One BASE-VARIANT "BV" whose DIAG-DATA-DICTIONARY-SPEC holds p_dictionary.
inline std::string BaseVariantDocument(std::string const& p_dictionary)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ODX xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "MODEL-VERSION=\"2.2.0\"><DIAG-LAYER-CONTAINER ID=\"DLC\"><SHORT-NAME>DLC</SHORT-NAME><BASE-VARIANTS>"
           "<BASE-VARIANT ID=\"BV\"><SHORT-NAME>BV</SHORT-NAME><DIAG-DATA-DICTIONARY-SPEC>" +
           p_dictionary +
           "</DIAG-DATA-DICTIONARY-SPEC></BASE-VARIANT></BASE-VARIANTS></DIAG-LAYER-CONTAINER></ODX>";
}

inline std::unique_ptr<NODX220::SmidgetsImport::VOdxSmidgetsImporter> MakeImporter()
{
    unsigned const maxLength = 0xFFFFFFFFu;
    return std::unique_ptr<NODX220::SmidgetsImport::VOdxSmidgetsImporter>(
        NODX220::SmidgetsImport::CreateOdxSmidgetsImporter(
            64, L"", L"", NODXACCESS::VOdxVersion(0), NODXACCESS::VProtocolStandard(2),
            NODXACCESS::VManufacturer(36), NODXACCESS::VManufacturer(36), maxLength, {}, false));
}

}  // namespace odxbench
