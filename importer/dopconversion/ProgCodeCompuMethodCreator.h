// COMPUCODE: the conversion is code. Makes a procedure data type whose
// coded-to-physical function describes the PROG-CODE of the
// COMPU-INTERNAL-TO-PHYS (files, entry point, syntax, revision, encryption)
// and, when the COMPU-METHOD has a COMPU-PHYS-TO-INTERNAL, a physical-to-coded
// function from that side's PROG-CODE. Nothing is run.
#pragma once

#include "dopconversion/CompuMethodCreator.h"

namespace ImportTamo {
class VFunction;
}

namespace NODX220 {
class VProgCode;
}

namespace NODX220::SmidgetsImport {

class VProgCodeCompuMethodCreator : public VCompuMethodCreator {
public:
    VProgCodeCompuMethodCreator();
    ~VProgCodeCompuMethodCreator() override;

    void Fill(NODX220::VCompuMethod& p_compuMethod) override;
    // Any coded and physical type: the code knows what it converts.
    bool IsSupported(NODX220::VDiagCodedType::VCodedDataType const& p_coded,
                     NODX220::VPhysicalType::VPhysicalDataType const& p_physical) override;
    ImportTamo::VDataType* MakeDataType(ImportTamo::VImportDoc& p_doc, NODX220::VCompuMethod& p_compuMethod) override;

    // Describes the PROG-CODE in the function: revision, syntax, encryption,
    // entry point, the code file as VProgCodeHelper names it, and the code
    // files of the libraries it refers to that resolve.
    static void FillFunction(ImportTamo::VFunction& p_function, NODX220::VProgCode& p_progCode);
};

}  // namespace NODX220::SmidgetsImport
