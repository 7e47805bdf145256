// The choice interfaces: where ODX allows one of several children, the model
// hands out the child through an interface that its alternatives implement.
// Each interface tells which alternative it holds (IsX) and gives it (AsX,
// null for another alternative); a dynamic_cast to the alternative's class
// works as well.
#pragma once

#include "odxmodel/OdxModelExport.h"

namespace NODX220 {

class VOdxElement;
class VCompuScaleCollection;
class VProgCode;
class VCompuConst;
class VCompuRationalCoeffs;
class VDtc;
class VDtcLink;
class VSdg;
class VSd;
class VSdgCaption;
class VSdgCaptionLink;
class VTableRow;
class VTableRowLink;
class VOdxlinkToTable;
class VSnrefToTable;
class VDataObjectPropLink;
class VStructureLink;
class VBasicStructureLink;
class VEnvDataDescLink;

class ODXMODEL_API IOdxChoice {
public:
    virtual ~IOdxChoice();
    // The element that stands for the alternative.
    virtual VOdxElement& GetChoiceElement() = 0;
};

// COMPU-SCALES or PROG-CODE of a COMPU-INTERNAL-TO-PHYS / COMPU-PHYS-TO-INTERNAL.
class ODXMODEL_API ICompuScalesProgCodeChoice : public virtual IOdxChoice {
public:
    virtual bool IsCompuScales() const { return false; }
    virtual VCompuScaleCollection* AsCompuScales() { return nullptr; }
    virtual bool IsProgCode() const { return false; }
    virtual VProgCode* AsProgCode() { return nullptr; }
};

// COMPU-CONST or COMPU-RATIONAL-COEFFS of a COMPU-SCALE.
class ODXMODEL_API ICompuConstCompuRationalCoeffsChoice : public virtual IOdxChoice {
public:
    virtual bool IsCompuConst() const { return false; }
    virtual VCompuConst* AsCompuConst() { return nullptr; }
    virtual bool IsCompuRationalCoeffs() const { return false; }
    virtual VCompuRationalCoeffs* AsCompuRationalCoeffs() { return nullptr; }
};

// One entry of DTCS: an inline DTC or a DTC-REF.
class ODXMODEL_API IDtcProxy : public virtual IOdxChoice {
public:
    virtual bool IsDtc() const { return false; }
    virtual VDtc* AsDtc() { return nullptr; }
    virtual bool IsDtcRef() const { return false; }
    virtual VDtcLink* AsDtcRef() { return nullptr; }
};

// One entry of an SDG: a nested SDG or an SD.
class ODXMODEL_API ISdgSdChoice : public virtual IOdxChoice {
public:
    virtual bool IsSdg() const { return false; }
    virtual VSdg* AsSdg() { return nullptr; }
    virtual bool IsSd() const { return false; }
    virtual VSd* AsSd() { return nullptr; }
};

// The caption of an SDG: an inline SDG-CAPTION or an SDG-CAPTION-REF.
class ODXMODEL_API ISdgCaptionLinkSdgCaptionChoice : public virtual IOdxChoice {
public:
    virtual bool IsSdgCaption() const { return false; }
    virtual VSdgCaption* AsSdgCaption() { return nullptr; }
    virtual bool IsSdgCaptionLink() const { return false; }
    virtual VSdgCaptionLink* AsSdgCaptionLink() { return nullptr; }
};

// One row wrapper of a TABLE: a TABLE-ROW or a TABLE-ROW-REF.
class ODXMODEL_API IRowWrapper : public virtual IOdxChoice {
public:
    virtual bool IsTableRow() const { return false; }
    virtual VTableRow* AsTableRow() { return nullptr; }
    virtual bool IsTableRowLink() const { return false; }
    virtual VTableRowLink* AsTableRowLink() { return nullptr; }
};

// How a TABLE-KEY names its table: TABLE-REF (with an optional
// TABLE-ROW-SNREF), TABLE-SNREF (with an optional TABLE-ROW-SNREF) or
// TABLE-ROW-REF.
class ODXMODEL_API IOdxlinkToTableSnrefToTableTableRowLinkChoice : public virtual IOdxChoice {
public:
    virtual bool IsOdxlinkToTable() const { return false; }
    virtual VOdxlinkToTable* AsOdxlinkToTable() { return nullptr; }
    virtual bool IsSnrefToTable() const { return false; }
    virtual VSnrefToTable* AsSnrefToTable() { return nullptr; }
    virtual bool IsTableRowLink() const { return false; }
    virtual VTableRowLink* AsTableRowLink() { return nullptr; }
};

// The content reference of a TABLE-ROW: DATA-OBJECT-PROP-REF/-SNREF or
// STRUCTURE-REF/-SNREF.
class ODXMODEL_API IDataObjectPropLinkStructureLinkChoice : public virtual IOdxChoice {
public:
    virtual bool IsDataObjectPropLink() const { return false; }
    virtual VDataObjectPropLink* AsDataObjectPropLink() { return nullptr; }
    virtual bool IsStructureLink() const { return false; }
    virtual VStructureLink* AsStructureLink() { return nullptr; }
    // The same questions by XML form.
    virtual bool HasDataObjectPropRef() const { return false; }
    virtual bool HasDataObjectPropSnref() const { return false; }
    virtual bool HasStructureRef() const { return false; }
    virtual bool HasStructureSnref() const { return false; }
};

// The structure reference of a field: BASIC-STRUCTURE-REF/-SNREF or
// ENV-DATA-DESC-REF/-SNREF.
class ODXMODEL_API IBasicStructureLinkEnvDataDescLinkChoice : public virtual IOdxChoice {
public:
    virtual bool IsBasicStructureLink() const { return false; }
    virtual VBasicStructureLink* AsBasicStructureLink() { return nullptr; }
    virtual bool IsEnvDataDescLink() const { return false; }
    virtual VEnvDataDescLink* AsEnvDataDescLink() { return nullptr; }
    // The same questions by XML form.
    virtual bool HasBasicStructureRef() const { return false; }
    virtual bool HasBasicStructureSnref() const { return false; }
    virtual bool HasEnvDataDescRef() const { return false; }
    virtual bool HasEnvDataDescSnref() const { return false; }
};

}  // namespace NODX220
