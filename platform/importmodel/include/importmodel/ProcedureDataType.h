// The procedure data type: the conversion is code described by functions
// (files, entry point, syntax, version, encryption); nothing is run.
#pragma once

#include <cstddef>
#include <list>
#include <string>

#include "importmodel/DataType.h"
#include "importmodel/ImportDocChild.h"
#include "importmodel/ImportModelExport.h"
#include "importmodel/Properties.h"

namespace ImportTamo {

// A plain value holding a path as text. Setting the path neither opens nor checks a file, and
// unlike a function the object is no document child.
class IMPORTMODEL_EXPORT VFile {
public:
    std::wstring const& GetPath() const { return mPath; }
    void SetPath(std::wstring const& p_path) { mPath = p_path; }

private:
    std::wstring mPath;
};

// Files in insertion order; references stay valid while the collection lives.
class IMPORTMODEL_EXPORT VAdditionalFileCollection {
public:
    using iterator = std::list<VFile>::iterator;
    using const_iterator = std::list<VFile>::const_iterator;

    // The caller sets the path on the returned reference, which later additions leave valid.
    VFile& AddNewAdditionalFile();
    // Destroys the files, so references and iterators to them must not be used afterwards, even
    // though the collection itself lives on.
    void Clear() { mFiles.clear(); }

    std::size_t Count() const { return mFiles.size(); }
    iterator Begin() { return mFiles.begin(); }
    iterator End() { return mFiles.end(); }
    const_iterator Begin() const { return mFiles.cbegin(); }
    const_iterator End() const { return mFiles.cend(); }
    // The lower-case forms let a range-based for loop run over the collection.
    iterator begin() { return Begin(); }
    iterator end() { return End(); }
    const_iterator begin() const { return Begin(); }
    const_iterator end() const { return End(); }

private:
    // A list keeps each element at its address while others are added; a vector could move them
    // and break references already handed out.
    std::list<VFile> mFiles;
};

// The texts are stored as given, with no check that syntax, version or entry point fit together.
class IMPORTMODEL_EXPORT VFunction : public VImportDocChild {
public:
    VFunction(VConstructionKey, VImportDoc& p_doc);
    ~VFunction() override;

    std::wstring const& GetVersion() const { return mVersion; }
    void SetVersion(std::wstring const& p_text) { mVersion = p_text; }
    std::wstring const& GetSyntax() const { return mSyntax; }
    void SetSyntax(std::wstring const& p_text) { mSyntax = p_text; }
    std::wstring const& GetEncryption() const { return mEncryption; }
    void SetEncryption(std::wstring const& p_text) { mEncryption = p_text; }
    std::wstring const& GetEntryPoint() const { return mEntryPoint; }
    void SetEntryPoint(std::wstring const& p_text) { mEntryPoint = p_text; }

    // The source file is a direct member and so exists in every function; an empty path is the
    // only sign that none was set. Additional files may number zero.
    VFile& SourceFile() { return mSourceFile; }
    VFile const& SourceFile() const { return mSourceFile; }
    VAdditionalFileCollection& AdditionalFileCollection() { return mAdditionalFiles; }
    VAdditionalFileCollection const& AdditionalFileCollection() const { return mAdditionalFiles; }

private:
    std::wstring mVersion;
    std::wstring mSyntax;
    std::wstring mEncryption;
    std::wstring mEntryPoint;
    VFile mSourceFile;
    VAdditionalFileCollection mAdditionalFiles;
};

class IMPORTMODEL_EXPORT VFunctionCollection : public VChildCollection<VFunction> {
public:
    VFunctionCollection(VImportDoc& p_doc, VImportDocChild* p_owner);

    // The new function is returned for the caller to fill in; its texts are independent, so any of
    // them can stay empty.
    VFunction& AddNewFunction();
};

class IMPORTMODEL_EXPORT VProcedureDataType : public VDataType {
public:
    VProcedureDataType(VConstructionKey, VImportDoc& p_doc);
    ~VProcedureDataType() override;

    VDataTypeKind GetKind() const override { return VDataTypeKind::Procedure; }
    void Accept(VDataTypeVisitor& p_visitor) override;

    // Writing a size info through this reference also turns the value into a field: after
    // SetSizeInfo(SizeInfoNone) the quantity is 1, not 0. For an atom, leave the size info
    // unwritten.
    VCodedProperties& CodedProperties() { return mCoded; }
    VCodedProperties const& CodedProperties() const { return mCoded; }
    VPhysicalProperties& PhysicalProperties() { return mPhysical; }
    VPhysicalProperties const& PhysicalProperties() const { return mPhysical; }

    // Each direction has its own collection, so a type can have functions for coded to physical
    // and none for the way back. Adding to one does not change the other.
    VFunctionCollection& CodedToPhysFunctionCollection() { return mCodedToPhys; }
    VFunctionCollection const& CodedToPhysFunctionCollection() const { return mCodedToPhys; }
    VFunctionCollection& PhysToCodedFunctionCollection() { return mPhysToCoded; }
    VFunctionCollection const& PhysToCodedFunctionCollection() const { return mPhysToCoded; }

private:
    VCodedProperties mCoded;
    VPhysicalProperties mPhysical;
    VFunctionCollection mCodedToPhys;
    VFunctionCollection mPhysToCoded;
};

}  // namespace ImportTamo
