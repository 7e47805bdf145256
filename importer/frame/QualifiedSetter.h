// The naming rules: short name, long name and description of every object
// the importer creates, taken from an ODX DOP-BASE or from a name record.
#pragma once

namespace ImportTamo {
class VQualified;
}

namespace NODX220 {
class VDopBase;
}

namespace NODX220::SmidgetsImport {

class VQualifying;

class VQualifiedSetter {
public:
    explicit VQualifiedSetter(ImportTamo::VQualified& p_target);
    virtual ~VQualifiedSetter();

    // Raises VSkipDopImportException "SHORTNAME is empty" for a DOP-BASE
    // without SHORT-NAME, before anything is written.
    void SetFromDop(NODX220::VDopBase const& p_dop);
    // The same rules for a record, without the notes and the digit prefix.
    void SetFromQualifying(VQualifying const& p_record);

private:
    ImportTamo::VQualified* mpTarget;
};

}  // namespace NODX220::SmidgetsImport
