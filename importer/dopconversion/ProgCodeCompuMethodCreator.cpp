/*
 * Describes a conversion given as program code in a procedure data type, without running the code.
 * Fill expects the data type from MakeDataType in mpDataType and adds one function for each
 * direction the COMPU-METHOD has. FillFunction then copies the PROG-CODE's attributes and leaves
 * the naming of the code file to VProgCodeHelper. The direction to physical is mandatory, the one
 * back is optional.
 */
#include "dopconversion/ProgCodeCompuMethodCreator.h"

#include <string>

#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "importmodel/ImportDoc.h"
#include "importmodel/ProcedureDataType.h"
#include "odxmodel/CompuMethod.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/Link.h"
#include "odxsmidgets/ProgCodeHelper.h"

namespace NODX220::SmidgetsImport {

namespace {

// The PROG-CODE of one conversion direction, or null.
NODX220::VProgCode* ProgCodeOf(NODX220::VCompuConversion const* p_pConversion)
{
    // Null stands alike for a missing direction, a missing choice and a choice that holds no
    // PROG-CODE, so callers need one check.
    if (p_pConversion == nullptr) {
        return nullptr;
    }
    NODX220::ICompuScalesProgCodeChoice* pChoice = p_pConversion->GetCompuScalesProgCodeChoice();
    return pChoice != nullptr && pChoice->IsProgCode() ? pChoice->AsProgCode() : nullptr;
}

ImportTamo::VFunction& AddFunction(ImportTamo::VFunctionCollection& p_functions)
{
    ImportTamo::VFunction& function = p_functions.AddNewFunction();
    function.SetImported(true);
    return function;
}

}  // namespace

VProgCodeCompuMethodCreator::VProgCodeCompuMethodCreator() = default;

VProgCodeCompuMethodCreator::~VProgCodeCompuMethodCreator() = default;

bool VProgCodeCompuMethodCreator::IsSupported(NODX220::VDiagCodedType::VCodedDataType const&,
                                              NODX220::VPhysicalType::VPhysicalDataType const&)
{
    return true;
}

ImportTamo::VDataType* VProgCodeCompuMethodCreator::MakeDataType(ImportTamo::VImportDoc& p_doc,
                                                                 NODX220::VCompuMethod&)
{
    return &p_doc.MakeProcedureDataType();
}

void VProgCodeCompuMethodCreator::Fill(NODX220::VCompuMethod& p_compuMethod)
{
    auto* pProcedure = dynamic_cast<ImportTamo::VProcedureDataType*>(mpDataType);
    // Another kind of data type here is an error of the calling code, not of the imported file.
    LG_ASSERT_TEXT(pProcedure != nullptr, "pProcedure != 0", 0);

    // A COMPU-INTERNAL-TO-PHYS without PROG-CODE, or none at all, is found in
    // real files: it is a DOP that cannot be imported, not an internal error.
    NODX220::VProgCode* pToPhys = ProgCodeOf(p_compuMethod.GetCompuInternalToPhys());
    // Tested before AddFunction, so a skip leaves no function behind in the collection.
    if (pToPhys == nullptr) {
        throw VSkipDopImportException(L"No <PROG-CODE> found in <COMPU-METHOD> of type 'COMPUCODE'");
    }
    FillFunction(AddFunction(pProcedure->CodedToPhysFunctionCollection()), *pToPhys);

    if (p_compuMethod.HasCompuPhysToInternal()) {
        // The function is added before its PROG-CODE is looked up: a COMPU-PHYS-TO-INTERNAL
        // without PROG-CODE still yields a function, marked as imported but otherwise not filled
        // here.
        ImportTamo::VFunction& function = AddFunction(pProcedure->PhysToCodedFunctionCollection());
        if (NODX220::VProgCode* pToInternal = ProgCodeOf(p_compuMethod.GetCompuPhysToInternal())) {
            FillFunction(function, *pToInternal);
        }
    }
}

void VProgCodeCompuMethodCreator::FillFunction(ImportTamo::VFunction& p_function, NODX220::VProgCode& p_progCode)
{
    p_function.SetVersion(p_progCode.GetRevision());
    p_function.SetSyntax(p_progCode.GetSyntax());
    p_function.SetEncryption(p_progCode.GetEncryption());
    p_function.SetEntryPoint(p_progCode.GetEntrypoint());

    std::wstring codeFile;
    std::wstring entryPoint;
    VProgCodeHelper::GetProgCodeFile(codeFile, &p_progCode, entryPoint);
    // The helper sets an entry point just for class code that names none itself; in other cases
    // entryPoint stays empty and the value set above is kept.
    if (!entryPoint.empty()) {
        p_function.SetEntryPoint(entryPoint);
    }
    p_function.SourceFile().SetPath(codeFile);

    if (!p_progCode.HasLibraryLinkCollection()) {
        return;
    }
    for (NODX220::VLibraryLink const& link : p_progCode.LibraryLinkCollection()) {
        NODX220::VLibrary const* pLibrary = link.GetLibrary();
        // A library that does not resolve or names no file is left out without failing the DOP.
        if (pLibrary == nullptr || pLibrary->GetCodeFile().empty()) {
            continue;
        }
        p_function.AdditionalFileCollection().AddNewAdditionalFile().SetPath(pLibrary->GetCodeFile());
    }
}

}  // namespace NODX220::SmidgetsImport
