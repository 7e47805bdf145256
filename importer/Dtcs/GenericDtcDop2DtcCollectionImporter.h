// Collection importers: fill the intermediate DTC collection from one ODX
// DTC-DOP, one entry per DTC of its DTC view, with the cleaned TEXT, its TI
// and record items from LEVEL, DISPLAY-TROUBLE-CODE and the SDGs. The classes
// of the manufacturer cases differ in the text cleaning and the record items
// they make; the column names come from the mapper of the case.
#pragma once

#include <string>

namespace NODX220 {
class VDiagLayer;
class VDiagLayerContainer;
class VDtc;
class VDtcDop;
class VSdg;
class VText;
}  // namespace NODX220

namespace NODXIM {
class VDtc;
class VDtcCollection;
}  // namespace NODXIM

namespace NODXIMPORTTOOLS {

class VSdg2DtcColumnMapper;

class VDtcDop2DtcCollectionImporter {
public:
    // Nothing given here is owned; the mapper outlives the importer.
    VDtcDop2DtcCollectionImporter(NODX220::VDtcDop* p_pDtcDop, NODX220::VDiagLayer* p_pDiagLayer,
                                  VSdg2DtcColumnMapper* p_pMapper);
    VDtcDop2DtcCollectionImporter(VDtcDop2DtcCollectionImporter const&) = delete;
    VDtcDop2DtcCollectionImporter& operator=(VDtcDop2DtcCollectionImporter const&) = delete;
    virtual ~VDtcDop2DtcCollectionImporter();

    // Fills the collection: its source name and one entry per DTC.
    virtual void Import(NODXIM::VDtcCollection& p_collection) = 0;
    // Deletes the importer; the factory's callers release it this way.
    virtual void Destroy();
    // The manufacturer's cleaning of a DTC's TEXT, in place.
    virtual void CleanText(std::wstring& p_text) = 0;

    NODX220::VDtcDop* GetDtcDop() const;
    NODX220::VDiagLayer* GetDiagLayer() const;
    VSdg2DtcColumnMapper* GetMapper() const;

protected:
    // DIAG-LAYER-CONTAINER "/" DIAG-LAYER "/" DTC-DOP, by SHORT-NAMEs.
    std::wstring BuildSourceName() const;
    // The parent of the layer's list; anything else breaks the object model.
    NODX220::VDiagLayerContainer& GetDiagLayerContainer() const;

private:
    NODX220::VDtcDop* mpDtcDop;
    NODX220::VDiagLayer* mpDiagLayer;
    VSdg2DtcColumnMapper* mpMapper;
};

// Line breaks removed, blanks trimmed; one item per SDG whose caption the
// mapper knows; no LEVEL or DISPLAY-TROUBLE-CODE items.
class VGenericDtcDop2DtcCollectionImporter : public VDtcDop2DtcCollectionImporter {
public:
    using VDtcDop2DtcCollectionImporter::VDtcDop2DtcCollectionImporter;
    ~VGenericDtcDop2DtcCollectionImporter() override;

    void Import(NODXIM::VDtcCollection& p_collection) override;
    void CleanText(std::wstring& p_text) override;
    virtual void ImportSdg(NODXIM::VDtc& p_entry, NODX220::VSdg& p_sdg);
    virtual void ImportLevel(NODXIM::VDtc& p_entry, std::wstring const& p_level);
    virtual void ImportDisplayTroubleCode(NODXIM::VDtc& p_entry, std::wstring const& p_displayTroubleCode);

protected:
    // ImportSdg for each SDG of the DTC, in document order.
    void ImportSdgs(NODXIM::VDtc& p_entry, NODX220::VDtc& p_dtc);
    // The caption rule: the SDG's caption SHORT-NAME names the column, its
    // first element, when that is an SD, gives value and TI.
    void ImportSdgByCaption(NODXIM::VDtc& p_entry, NODX220::VSdg& p_sdg);
    // Asks the mapper with a fresh column info; p_column is set when mapped.
    bool MapColumn(std::wstring const& p_key, std::wstring& p_column) const;
    // Every LF and CR replaced by p_replacement, then the blanks at both
    // ends cut.
    static void ReplaceLineBreaksAndTrim(std::wstring& p_text, wchar_t const* p_replacement);
};

// Whether an ODX TEXT carries a text id worth keeping.
class VTiImporter {
public:
    VTiImporter();
    virtual ~VTiImporter();

    // The TEXT has a TI and it is not empty.
    bool HasTi(NODX220::VText const& p_text) const;
};

}  // namespace NODXIMPORTTOOLS
