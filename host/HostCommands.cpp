#include "HostCommands.h"

#include <filesystem>
#include <memory>

#include "odxsmidgets/OdxSmidgetsImporter.h"

namespace OdxImportHost {

namespace {

using NODX220::SmidgetsImport::VOdxSmidgetsImporter;

std::unique_ptr<VOdxSmidgetsImporter> CreateImporter(VHostOptions const& p_options)
{
    return std::unique_ptr<VOdxSmidgetsImporter>(NODX220::SmidgetsImport::CreateOdxSmidgetsImporter(
        p_options.maxShortName, p_options.identifyingAttribute.c_str(), p_options.synchronizationId.c_str(),
        static_cast<NODXACCESS::VOdxVersion>(p_options.odxVersion),
        static_cast<NODXACCESS::VProtocolStandard>(p_options.protocol),
        static_cast<NODXACCESS::VManufacturer>(p_options.sourceManufacturer),
        static_cast<NODXACCESS::VManufacturer>(p_options.targetManufacturer), p_options.defaultMaxLength,
        p_options.dtcAttributes, p_options.vwRangeExcludingMux));
}

}  // namespace

std::string RunCommand(VHostOptions const& p_options)
{
    if (!std::filesystem::is_regular_file(p_options.file)) {
        throw VUsageError{"no such file: " + p_options.file};
    }
    auto importer = CreateImporter(p_options);
    throw VUsageError{"loading ODX files is not available in this build"};
}

}  // namespace OdxImportHost
