// Writes the record items of an intermediate DTC into its trouble code: each
// item becomes a record column of the trouble-code collection, or, when the
// target keeps that name as an attribute, an attribute of the trouble code.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace ImportTamo {
class VTroubleCode;
class VTroubleCodeCollection;
}  // namespace ImportTamo

namespace NODXIM {
class VRecordItemCollection;
}

namespace NODX220::SmidgetsImport {

// The names of the record items that become trouble-code attributes instead
// of record columns.
class VDtcAttributeListProvider {
public:
    VDtcAttributeListProvider() = default;
    VDtcAttributeListProvider(VDtcAttributeListProvider const&) = delete;
    VDtcAttributeListProvider& operator=(VDtcAttributeListProvider const&) = delete;
    virtual ~VDtcAttributeListProvider();

    virtual std::set<std::wstring> const& GetAttributeNames() const = 0;
};

// No attributes: every record item is a column.
class VDtcAttributeListProviderEmpty : public VDtcAttributeListProvider {
public:
    VDtcAttributeListProviderEmpty();
    ~VDtcAttributeListProviderEmpty() override;

    std::set<std::wstring> const& GetAttributeNames() const override;

protected:
    std::set<std::wstring> mAttributeNames;
};

// A Daimler target names its attributes in the importer's settings (the DTC
// attribute names given to the factory).
class VDtcAttributeListProviderDaimler : public VDtcAttributeListProviderEmpty {
public:
    VDtcAttributeListProviderDaimler();
    ~VDtcAttributeListProviderDaimler() override;
};

class VInterModelDTC2ImportTamoMapper {
public:
    // Learns the columns the collection's record template already has; a
    // content that stands there twice keeps its lower index.
    explicit VInterModelDTC2ImportTamoMapper(ImportTamo::VTroubleCodeCollection& p_collection);
    VInterModelDTC2ImportTamoMapper(VInterModelDTC2ImportTamoMapper const&) = delete;
    VInterModelDTC2ImportTamoMapper& operator=(VInterModelDTC2ImportTamoMapper const&) = delete;
    virtual ~VInterModelDTC2ImportTamoMapper();

    // The items in their order; a column the template lacks is appended to it.
    void MapRecordItems(ImportTamo::VTroubleCode& p_troubleCode, NODXIM::VRecordItemCollection const& p_items);

private:
    std::uint32_t GetColumnIndex(std::wstring const& p_name);

    ImportTamo::VTroubleCodeCollection* mpTroubleCodeCollection;  // not owned
    std::map<std::wstring, std::uint32_t> mColumnIndexes;
};

}  // namespace NODX220::SmidgetsImport
