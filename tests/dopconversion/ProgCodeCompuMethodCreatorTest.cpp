/*
 * Checks how DOPs with a COMPU-METHOD of category COMPUCODE become procedure data types whose
 * functions describe the PROG-CODE of each direction. The helpers build the ODX text from the
 * inside out: a PROG-CODE goes into a COMPU-METHOD, that into a DOP, and the DOPs into a layer,
 * with LIBRARYs beside them where needed. A test must load the text before it converts a DOP from
 * it. Other tests cover the properties of string and byte codings and the DOPs that are skipped
 * because they have no code for the way to physical.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CompuCreatorsFixture.h"
#include "dopconversion/DataTypeLengthDetector.h"
#include "dopconversion/ProgCodeCompuMethodCreator.h"

namespace NODX220::SmidgetsImport::DataObjectPropTest {
namespace {

// A PROG-CODE of REVISION 1.2; empty texts leave ENCRYPTION, ENTRYPOINT and
// LIBRARY-REFS out.
std::string ProgCode(std::string const& p_codeFile, std::string const& p_syntax, std::string const& p_entryPoint = "",
                     std::string const& p_encryption = "", std::string const& p_libraryRefs = "")
{
    // Optional elements are inserted at their fixed place: ENCRYPTION before SYNTAX, ENTRYPOINT
    // and LIBRARY-REFS after REVISION. The parameters come in another order, with the entry point
    // ahead of the encryption.
    std::string text = "<PROG-CODE><CODE-FILE>" + p_codeFile + "</CODE-FILE>";
    if (!p_encryption.empty()) {
        text += "<ENCRYPTION>" + p_encryption + "</ENCRYPTION>";
    }
    text += "<SYNTAX>" + p_syntax + "</SYNTAX><REVISION>1.2</REVISION>";
    if (!p_entryPoint.empty()) {
        text += "<ENTRYPOINT>" + p_entryPoint + "</ENTRYPOINT>";
    }
    if (!p_libraryRefs.empty()) {
        text += "<LIBRARY-REFS>" + p_libraryRefs + "</LIBRARY-REFS>";
    }
    return text + "</PROG-CODE>";
}

// Each argument is the whole content of its direction, so it may be a PROG-CODE, COMPU-SCALES or a
// default value. An empty one leaves the direction's element out altogether.
std::string CompuCode(std::string const& p_toPhys, std::string const& p_toInternal = "")
{
    std::string text = "<COMPU-METHOD><CATEGORY>COMPUCODE</CATEGORY>";
    if (!p_toPhys.empty()) {
        text += "<COMPU-INTERNAL-TO-PHYS>" + p_toPhys + "</COMPU-INTERNAL-TO-PHYS>";
    }
    if (!p_toInternal.empty()) {
        text += "<COMPU-PHYS-TO-INTERNAL>" + p_toInternal + "</COMPU-PHYS-TO-INTERNAL>";
    }
    return text + "</COMPU-METHOD>";
}

// The DOPs in the BASE-VARIANT "BV", which also holds the LIBRARYs.
std::string OdxWithLibraries(std::string const& p_dops, std::string const& p_libraries)
{
    // The LIBRARYs belong to the layer and stand outside its data dictionary, so a PROG-CODE
    // reaches them only by LIBRARY-REF.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<ODX xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" MODEL-VERSION=\"2.2.0\">"
           "<DIAG-LAYER-CONTAINER ID=\"DLC\"><SHORT-NAME>DLC</SHORT-NAME>"
           "<BASE-VARIANTS><BASE-VARIANT ID=\"BV\"><SHORT-NAME>BV</SHORT-NAME><DIAG-DATA-DICTIONARY-SPEC>"
           "<DATA-OBJECT-PROPS>" +
           p_dops + "</DATA-OBJECT-PROPS></DIAG-DATA-DICTIONARY-SPEC><LIBRARYS>" + p_libraries +
           "</LIBRARYS></BASE-VARIANT></BASE-VARIANTS></DIAG-LAYER-CONTAINER></ODX>";
}

// An empty code file still writes the CODE-FILE element, which gives a library that resolves but
// has no file to offer.
std::string Library(std::string const& p_id, std::string const& p_codeFile)
{
    return "<LIBRARY ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME><CODE-FILE>" + p_codeFile +
           "</CODE-FILE><SYNTAX>JAR</SYNTAX><REVISION>1</REVISION><ENTRYPOINT>x</ENTRYPOINT></LIBRARY>";
}

// The id is not checked against the libraries, so a reference can be left unresolved on purpose.
std::string LibraryRef(std::string const& p_id)
{
    return "<LIBRARY-REF ID-REF=\"" + p_id + "\"/>";
}

// Keeps the order of the collection, so comparing the result also checks the order of the files.
std::vector<std::wstring> AdditionalFiles(ImportTamo::VFunction const& p_function)
{
    std::vector<std::wstring> paths;
    for (ImportTamo::VFile const& file : p_function.AdditionalFileCollection()) {
        paths.push_back(file.GetPath());
    }
    return paths;
}

class ProgCodeCompuMethodCreatorTest : public VCompuCreatorsFixture {};

TEST_F(ProgCodeCompuMethodCreatorTest, FunctionsDescribeBothProgCodes)
{
    // Four references lead to two files: LIB_Empty has no code file and LIB_Nowhere is not
    // defined. Both stand between the good ones, which shows that passing over them does not end
    // the list.
    std::string const toPhys =
        ProgCode("conv.jar", "JAR", "Convert", "AES",
                 LibraryRef("LIB_Math") + LibraryRef("LIB_Empty") + LibraryRef("LIB_Nowhere") + LibraryRef("LIB_Util"));
    // A CLASS names a class and not a path. The entry point is the name without its suffix,
    // com.ab.Back, and in the file the dots of the package become backslashes, com\ab\Back.class.
    std::string const toInternal = ProgCode("com.ab.Back.class", "CLASS");
    Load(OdxWithLibraries(
             Dop("Coded", CompuCode(toPhys, toInternal), StandardLength("A_UINT32", 16), Physical("A_FLOAT64")),
             Library("LIB_Math", "math.jar") + Library("LIB_Empty", "") + Library("LIB_Util", "lib/util.jar")),
         true);
    auto* pType = ConvertTo<ImportTamo::VProcedureDataType>(L"Coded");
    ASSERT_NE(pType, nullptr);

    // The count is asserted first, because Front needs an element.
    ASSERT_EQ(pType->CodedToPhysFunctionCollection().Count(), 1u);
    ImportTamo::VFunction const& toPhysFunction = pType->CodedToPhysFunctionCollection().Front();
    EXPECT_EQ(toPhysFunction.GetVersion(), L"1.2");
    EXPECT_EQ(toPhysFunction.GetSyntax(), L"JAR");
    EXPECT_EQ(toPhysFunction.GetEncryption(), L"AES");
    EXPECT_EQ(toPhysFunction.GetEntryPoint(), L"Convert");
    EXPECT_EQ(toPhysFunction.SourceFile().GetPath(), L"conv.jar");
    // Unresolved libraries and libraries without a code file are passed over.
    EXPECT_EQ(AdditionalFiles(toPhysFunction), (std::vector<std::wstring>{L"math.jar", L"lib/util.jar"}));

    ASSERT_EQ(pType->PhysToCodedFunctionCollection().Count(), 1u);
    ImportTamo::VFunction const& toInternalFunction = pType->PhysToCodedFunctionCollection().Front();
    EXPECT_EQ(toInternalFunction.GetSyntax(), L"CLASS");
    // An absent ENCRYPTION reads as empty text and takes nothing from the function of the other
    // direction, which has AES.
    EXPECT_EQ(toInternalFunction.GetEncryption(), L"");
    EXPECT_EQ(toInternalFunction.GetEntryPoint(), L"com.ab.Back");
    EXPECT_EQ(toInternalFunction.SourceFile().GetPath(), L"com\\ab\\Back.class");
    EXPECT_TRUE(AdditionalFiles(toInternalFunction).empty());

    // The coded and physical settings of the 16-bit coding.
    EXPECT_EQ(pType->CodedProperties().GetAtomicBitLength(), 16u);
    EXPECT_EQ(pType->PhysicalProperties().GetEncoding(), ImportTamo::VProperties::EncodingFloat64);
}

// Both texts are expected results: the entry point after the default has been applied, and the
// path as the source file holds it.
struct VEntryPointCase {
    char const* name;
    std::string progCode;
    std::wstring entryPoint;
    std::wstring file;
};

TEST_F(ProgCodeCompuMethodCreatorTest, EntryPointAndFileBySyntax)
{
    // For CLASS the suffix may be missing in ODX: com.ab.Conv and com.ab.Conv.class give the same
    // file and the same default entry point. An ENTRYPOINT from ODX replaces that default but
    // leaves the path alone. For JAR the path is kept as written, slash included, and a missing
    // entry point stays empty.
    std::vector<VEntryPointCase> const cases = {
        {"ClassWithoutEntryPoint", ProgCode("com.ab.Conv.class", "CLASS"), L"com.ab.Conv", L"com\\ab\\Conv.class"},
        {"ClassWithEntryPoint", ProgCode("com.ab.Conv.class", "CLASS", "convert"),
         L"convert", L"com\\ab\\Conv.class"},
        {"ClassWithoutSuffix", ProgCode("com.ab.Conv", "CLASS"), L"com.ab.Conv", L"com\\ab\\Conv.class"},
        {"Jar", ProgCode("lib/x.jar", "JAR", "Main"), L"Main", L"lib/x.jar"},
        {"JarWithoutEntryPoint", ProgCode("lib/x.jar", "JAR"), L"", L"lib/x.jar"},
    };
    std::string dops;
    for (VEntryPointCase const& c : cases) {
        dops += Dop(c.name, CompuCode(c.progCode), StandardLength("A_UINT32", 8), Physical("A_UINT32"));
    }
    Load(Odx(dops));
    for (VEntryPointCase const& c : cases) {
        SCOPED_TRACE(c.name);
        auto* pType = ConvertTo<ImportTamo::VProcedureDataType>(Wide(c.name));
        ASSERT_NE(pType, nullptr);
        ImportTamo::VFunction const& function = pType->CodedToPhysFunctionCollection().Front();
        EXPECT_EQ(function.GetEntryPoint(), c.entryPoint);
        EXPECT_EQ(function.SourceFile().GetPath(), c.file);
        // No COMPU-PHYS-TO-INTERNAL, no physical-to-coded function.
        EXPECT_EQ(pType->PhysToCodedFunctionCollection().Count(), 0u);
    }
}

// What counts is whether COMPU-PHYS-TO-INTERNAL is there. With the element but no PROG-CODE
// inside, the data type gets a function whose texts are empty; without the element it gets none.
TEST_F(ProgCodeCompuMethodCreatorTest, PhysToInternalWithoutProgCodeGivesAnEmptyFunction)
{
    std::string const toInternal = "<COMPU-SCALES>" + Scale(Lower("0") + ConstV("0")) + "</COMPU-SCALES>";
    Load(Odx(Dop("Half", CompuCode(ProgCode("a.jar", "JAR"), toInternal), StandardLength("A_UINT32", 8),
                 Physical("A_UINT32"))));
    auto* pType = ConvertTo<ImportTamo::VProcedureDataType>(L"Half");
    ASSERT_NE(pType, nullptr);
    ASSERT_EQ(pType->PhysToCodedFunctionCollection().Count(), 1u);
    ImportTamo::VFunction const& function = pType->PhysToCodedFunctionCollection().Front();
    EXPECT_EQ(function.GetSyntax(), L"");
    EXPECT_EQ(function.GetVersion(), L"");
    EXPECT_EQ(function.SourceFile().GetPath(), L"");
}

// The code knows what it converts: no combination is refused.
TEST_F(ProgCodeCompuMethodCreatorTest, AnyTypeCombinationPasses)
{
    // The same code serves both DOPs, so only the types differ. Neither pair would pass the linear
    // creator, which takes numbers on both sides only.
    std::string const code = CompuCode(ProgCode("a.jar", "JAR"));
    Load(Odx(Dop("FloatToText", code, StandardLength("A_FLOAT32", 32), Physical("A_UNICODE2STRING")) +
             Dop("BytesToInt", code, StandardLength("A_BYTEFIELD", 16), Physical("A_INT32"))));
    EXPECT_NE(ConvertTo<ImportTamo::VProcedureDataType>(L"FloatToText"), nullptr);
    EXPECT_NE(ConvertTo<ImportTamo::VProcedureDataType>(L"BytesToInt"), nullptr);
}

// A string or byte field is measured by its lengths, as an identity data
// type over the same coding is, not by one character.
TEST_F(ProgCodeCompuMethodCreatorTest, FieldCodingKeepsItsFieldProperties)
{
    // The maximum length counts units of 8 bits, while the bit length is that of the whole field,
    // with its terminator if it has one.
    struct VFieldCase {
        char const* name;
        std::string coded;
        std::string physical;
        std::uint32_t maxLength;
        ImportTamo::VFieldProperties::VSizeInfo sizeInfo;
        std::uint32_t bitLength;
    };
    // Text has at most 16 characters and a closing zero, so (16 + 1) * 8 = 136 bits. Bytes has 32
    // bits and no terminator, so its maximum length is 32 / 8 = 4 and its bit length stays 32.
    std::vector<VFieldCase> const cases = {
        {"Text",
         "<DIAG-CODED-TYPE BASE-DATA-TYPE=\"A_ASCIISTRING\" BASE-TYPE-ENCODING=\"ISO-8859-1\" "
         "xsi:type=\"MIN-MAX-LENGTH-TYPE\" TERMINATION=\"ZERO\"><MAX-LENGTH>16</MAX-LENGTH><MIN-LENGTH>1</MIN-LENGTH>"
         "</DIAG-CODED-TYPE>",
         "A_UNICODE2STRING", 16, ImportTamo::VFieldProperties::SizeInfoTerminatedString, 136},
        {"Bytes", StandardLength("A_BYTEFIELD", 32), "A_BYTEFIELD", 4, ImportTamo::VFieldProperties::SizeInfoNone, 32},
    };
    std::string dops;
    // Each row gives two DOPs over the same coding, one with code and one IDENTICAL. The second is
    // the yardstick and is found by the suffix "Identity", so a row's name must not clash with it.
    for (VFieldCase const& c : cases) {
        dops += Dop(c.name, CompuCode(ProgCode("a.jar", "JAR")), c.coded, Physical(c.physical)) +
                Dop(std::string(c.name) + "Identity", CompuMethod("IDENTICAL"), c.coded, Physical(c.physical));
    }
    Load(Odx(dops));
    for (VFieldCase const& c : cases) {
        SCOPED_TRACE(c.name);
        auto* pType = ConvertTo<ImportTamo::VProcedureDataType>(Wide(c.name));
        auto* pIdentity = ConvertTo<ImportTamo::VIdentityDataType>(Wide(c.name) + L"Identity");
        ASSERT_NE(pType, nullptr);
        ASSERT_NE(pIdentity, nullptr);
        ImportTamo::VCodedProperties const& coded = pType->CodedProperties();
        EXPECT_EQ(coded.GetQuantity(), ImportTamo::VProperties::QuantityField);
        EXPECT_EQ(coded.GetMaxLength(), c.maxLength);
        EXPECT_EQ(coded.GetSizeInfo(), c.sizeInfo);
        EXPECT_EQ(coded.GetAtomicBitLength(), 8u);

        // The detector is a visitor that keeps what it measured, so each data type gets a fresh
        // one and the two results can be compared side by side.
        VDataTypeLengthDetector procedureLength;
        pType->Accept(procedureLength);
        VDataTypeLengthDetector identityLength;
        pIdentity->Accept(identityLength);
        EXPECT_EQ(procedureLength.GetBitLength(), c.bitLength);
        // The number from the table is checked first. Comparing the two results alone would also
        // pass if both were wrong in the same way.
        EXPECT_EQ(procedureLength.GetBitLength(), identityLength.GetBitLength());
        EXPECT_EQ(procedureLength.IsFixedLength(), identityLength.IsFixedLength());
    }
}

// Holds no message, because the rows are all expected to fail with the same one.
struct VSkipCase {
    char const* name;
    std::string compuMethod;
};

// Without a PROG-CODE to describe there is no procedure; real files lack the
// COMPU-INTERNAL-TO-PHYS or its content too.
TEST_F(ProgCodeCompuMethodCreatorTest, WithoutProgCodeTheDopIsSkipped)
{
    // The three rows lack the code in different ways: the direction holds scales, the direction is
    // missing, or it holds nothing but a default value. CompuCode("") leaves out both directions,
    // so just the CATEGORY remains.
    std::vector<VSkipCase> const cases = {
        {"Scales", CompuCode("<COMPU-SCALES>" + Scale(Lower("0") + ConstV("1")) + "</COMPU-SCALES>")},
        {"NoToPhys", CompuCode("")},
        {"OnlyDefault", CompuCode("<COMPU-DEFAULT-VALUE><V>0</V></COMPU-DEFAULT-VALUE>")},
    };
    std::string dops;
    for (VSkipCase const& c : cases) {
        dops += Dop(c.name, c.compuMethod, StandardLength("A_UINT32", 8), Physical("A_UINT32"));
    }
    Load(Odx(dops), true);
    for (VSkipCase const& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring const id = Wide(c.name);
        // The skip text carries the DOP's id, so each row is matched to its own message although
        // the reason is shared.
        EXPECT_EQ(SkipOf(id), SkipText(id, L"No <PROG-CODE> found in <COMPU-METHOD> of type 'COMPUCODE'"));
    }
}

}  // namespace
}  // namespace NODX220::SmidgetsImport::DataObjectPropTest
