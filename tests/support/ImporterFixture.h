// A test of the importer through its interface: the process-wide state reset
// and the log captured, one loaded document and a layer of it, an importer
// from the exported factory, an import document, no bit-field records and a
// result object.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LogCapture.h"
#include "OdxFixture.h"
#include "importmodel/ImportDoc.h"
#include "odxmodel/DiagLayer.h"
#include "odxsmidgets/BitfieldDataContainer.h"
#include "odxsmidgets/OdxSmidgetsImporter.h"

namespace OdxTestSupport {

class VImporterTest : public ::testing::Test {
protected:
    // Captures the log from p_logLevel on.
    explicit VImporterTest(int p_logLevel) : mLog(p_logLevel) {}

    // Loads the text, finds the layer and creates the importer.
    void LoadAndCreate(std::string const& p_xml, wchar_t const* p_layer)
    {
        mLoad = LoadOdx(p_xml);
        mLayer = mLoad->FindDiagLayer(p_layer);
        ASSERT_NE(mLayer, nullptr) << "no layer in the fixture";
        CreateImporter(NODXACCESS::ManufacturerDefault);
    }

    // A new importer; the factory writes the target into the process-wide
    // environment.
    void CreateImporter(NODXACCESS::VManufacturer p_target)
    {
        unsigned const maxLength = 0xFFFFFFFFu;
        mImporter.reset(NODX220::SmidgetsImport::CreateOdxSmidgetsImporter(
            64, L"", L"", NODXACCESS::VOdxVersion(0), NODXACCESS::VProtocolStandard(2),
            NODXACCESS::ManufacturerDefault, p_target, maxLength, {}, false));
    }

    VLogCapture mLog;
    std::unique_ptr<NODX220::VOdxLoad> mLoad;
    NODX220::VDiagLayer* mLayer = nullptr;
    std::unique_ptr<NODX220::SmidgetsImport::VOdxSmidgetsImporter> mImporter;
    ImportTamo::VImportDoc mDoc;
    NODXACCESS::VBitfieldDataContainer const mNoBitfields;
    NODX220::SmidgetsImport::VImportResultInfo mResult;
};

}  // namespace OdxTestSupport
