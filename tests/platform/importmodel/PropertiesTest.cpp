// Coded and physical properties, the quantity rule and the model's
// enumeration numbers.
#include <gtest/gtest.h>

#include "importmodel/ImportModel.h"

using namespace ImportTamo;

// Exercises the property classes of the import model: enumeration numbers, coded and physical
// setters, and the rule that tells an atom from a field. A VCodedProperties gives access to an
// atom part and a field part, and its own setters write into them, so a value written by one path
// is read back by the other. The quantity is a separate piece of state: a size info setter called
// on either path turns it to field, SetQuantity overrides it, and lengths leave it alone. Every
// test builds its own objects, so the tests do not depend on their order.
TEST(Properties, EnumerationNumbers)
{
    // The right-hand sides are literals on purpose of comparison: an enumerator inserted in the
    // middle shifts those after it and still compiles, but fails here.
    EXPECT_EQ(VProperties::EncodingUnsigned, 0);
    EXPECT_EQ(VProperties::EncodingTwosComplement, 1);
    EXPECT_EQ(VProperties::EncodingPackedBcd, 2);
    EXPECT_EQ(VProperties::EncodingFloat32, 3);
    EXPECT_EQ(VProperties::EncodingFloat64, 4);
    EXPECT_EQ(VProperties::Encoding8BitString, 5);
    EXPECT_EQ(VProperties::EncodingUcs2String, 6);
    EXPECT_EQ(VProperties::ByteOrderHighLow, 1);
    EXPECT_EQ(VProperties::QuantityAtom, 0);
    EXPECT_EQ(VProperties::QuantityField, 1);
    EXPECT_EQ(VPhysicalDisplayProperties::DisplayFormatHex, 0);
    EXPECT_EQ(VPhysicalDisplayProperties::DisplayFormatDec, 1);
    EXPECT_EQ(VPhysicalDisplayProperties::DisplayFormatPrecision, 4);
    EXPECT_EQ(VPhysicalDisplayProperties::DisplayFormatText, 5);
    EXPECT_EQ(VFieldProperties::SizeInfoNone, 0);
    // For the leading-length kinds the number equals the count of length bytes, 1 for one byte and
    // 5 for five; the terminated kinds follow at 6 and 7.
    EXPECT_EQ(VFieldProperties::SizeInfoLeadingLength1Byte, 1);
    EXPECT_EQ(VFieldProperties::SizeInfoLeadingLength5Bytes, 5);
    EXPECT_EQ(VFieldProperties::SizeInfoTerminatedField, 6);
    EXPECT_EQ(VFieldProperties::SizeInfoTerminatedString, 7);
    EXPECT_EQ(VInvalidRange::InvalidityNotValid, 1);
    EXPECT_EQ(VInvalidRange::InvalidityNotAvailable, 3);
    EXPECT_EQ(VInvalidRange::InvalidityNotDefined, 4);
    EXPECT_EQ(VDataType::SourceLayerProtocol, 1);
    EXPECT_EQ(VDataType::SourceLayerEcuSharedData, 5);
}

TEST(Properties, CodedPropertiesShareTheirAtomAndField)
{
    VCodedProperties coded;
    coded.SetAtomicBitLength(16);
    coded.SetEncoding(VProperties::EncodingTwosComplement);
    coded.SetByteOrder(VProperties::ByteOrderHighLow);
    coded.SetBitMask(0x0FFF);
    coded.SetMinLength(2);
    coded.SetMaxLength(5);

    // The values were written on the whole object and are read from its parts, which shows that
    // the setters forward to the parts.
    EXPECT_EQ(coded.CodedAtomProperties().GetBitLength(), 16u);
    EXPECT_EQ(coded.CodedAtomProperties().GetEncoding(), VProperties::EncodingTwosComplement);
    EXPECT_EQ(coded.CodedAtomProperties().GetByteOrder(), VProperties::ByteOrderHighLow);
    EXPECT_TRUE(coded.CodedAtomProperties().HasBitMask());
    EXPECT_EQ(coded.CodedAtomProperties().GetBitMask(), 0x0FFFu);
    EXPECT_EQ(coded.CodedFieldProperties().GetMinLength(), 2u);
    EXPECT_EQ(coded.CodedFieldProperties().GetMaxLength(), 5u);

    // The opposite direction: a write on the part replaces the 16 from above with 8 as seen by the
    // owner. It works only while the accessor hands out the owner's own part and not a copy.
    coded.CodedAtomProperties().SetBitLength(8);
    EXPECT_EQ(coded.GetAtomicBitLength(), 8u);
    coded.CodedFieldProperties().SetMaxLength(1);
    EXPECT_EQ(coded.GetMaxLength(), 1u);
    // Presence of a mask is asked by HasBitMask, which stays false until a mask is set.
    EXPECT_FALSE(VCodedAtomProperties().HasBitMask());
}

// The quantity rule: 0 (atom) at first, SetQuantity sets it, any size info
// written on the coded properties makes the value a field.
TEST(Properties, QuantityRule)
{
    VCodedProperties fresh;
    EXPECT_EQ(fresh.GetQuantity(), VProperties::QuantityAtom);

    // Size info 0 is in the loop as well, because the act of writing makes the value a field, not
    // the number written.
    for (int sizeInfo = 0; sizeInfo <= 9; ++sizeInfo) {
        VCodedProperties coded;
        coded.SetSizeInfo(VFieldProperties::VSizeInfo(sizeInfo));
        EXPECT_EQ(coded.GetQuantity(), VProperties::QuantityField) << sizeInfo;
        EXPECT_EQ(coded.GetSizeInfo(), sizeInfo);
        // The last write wins: SetQuantity after the size info brings the atom back, and the size
        // info does not hold it at field.
        coded.SetQuantity(VProperties::QuantityAtom);
        EXPECT_EQ(coded.GetQuantity(), VProperties::QuantityAtom) << sizeInfo;
    }

    VCodedProperties throughField;
    // The field part has to reach the quantity of the object it belongs to; a setter that stored
    // only the size info would leave this an atom.
    throughField.CodedFieldProperties().SetSizeInfo(VFieldProperties::SizeInfoTerminatedString);
    EXPECT_EQ(throughField.GetQuantity(), VProperties::QuantityField);

    // Lengths alone do not make a field.
    VCodedProperties lengthsOnly;
    // Both lengths are written through the owner here; the importer's identity atom further down
    // does the same through the field part.
    lengthsOnly.SetMinLength(1);
    lengthsOnly.SetMaxLength(1);
    EXPECT_EQ(lengthsOnly.GetQuantity(), VProperties::QuantityAtom);

    // A copy of the field properties is a plain value: writing its size info
    // changes no coded properties.
    VCodedProperties owner;
    // Copy construction takes the part by value. The copy must not keep a link to its owner, or
    // the next write would turn the owner into a field.
    VFieldProperties copy = owner.CodedFieldProperties();
    copy.SetSizeInfo(VFieldProperties::SizeInfoLeadingLength1Byte);
    EXPECT_EQ(owner.GetQuantity(), VProperties::QuantityAtom);
    // Assigning whole field properties copies lengths and size info only.
    owner.CodedFieldProperties() = copy;
    // The size info has arrived but the quantity is still atom, since assignment does not run the
    // setter. Code that assigns a whole field part and wants a field has to call SetQuantity as
    // well.
    EXPECT_EQ(owner.GetSizeInfo(), VFieldProperties::SizeInfoLeadingLength1Byte);
    EXPECT_EQ(owner.GetQuantity(), VProperties::QuantityAtom);

    // A copy of coded properties has its own quantity.
    VCodedProperties original;
    VCodedProperties duplicate(original);
    // The field part of the duplicate must report to the duplicate. If copying took over the link
    // of the original, this write would change the original's quantity instead.
    duplicate.SetSizeInfo(VFieldProperties::SizeInfoNone);
    EXPECT_EQ(duplicate.GetQuantity(), VProperties::QuantityField);
    EXPECT_EQ(original.GetQuantity(), VProperties::QuantityAtom);
    VCodedProperties assigned;
    // Assignment to an existing object takes another path than copy construction and needs the
    // same care for the link between part and owner.
    assigned = original;
    assigned.SetSizeInfo(VFieldProperties::SizeInfoNone);
    EXPECT_EQ(assigned.GetQuantity(), VProperties::QuantityField);
    EXPECT_EQ(original.GetQuantity(), VProperties::QuantityAtom);
}

// The writes the importer makes, kind by kind, give the quantity its readers
// expect: atoms where only atom values are written, fields wherever the field
// part is written.
TEST(Properties, QuantityOfTheImportersWrites)
{
    struct Case {
        char const* what;
        // A plain function pointer, so the lambdas in the table can capture nothing and work on
        // their argument alone.
        void (*write)(VCodedProperties&);
        VProperties::VQuantity expected;
    };
    Case const cases[] = {
        {"identity atom: lengths 1 and 1, quantity 0",
         [](VCodedProperties& p) {
             p.SetAtomicBitLength(16);
             p.SetQuantity(VProperties::QuantityAtom);
             // Lengths written through the field part keep the atom just as lengths on the owner
             // do; only a size info here would change the quantity.
             p.CodedFieldProperties().SetMinLength(1);
             p.CodedFieldProperties().SetMaxLength(1);
         },
         VProperties::QuantityAtom},
        {"identity field: lengths and size info, quantity not written",
         [](VCodedProperties& p) {
             p.SetMinLength(0);
             p.SetMaxLength(255);
             // This call alone makes the field. The bit length written after it does not turn the
             // value back into an atom.
             p.SetSizeInfo(VFieldProperties::SizeInfoLeadingLength1Byte);
             p.SetAtomicBitLength(8);
         },
         VProperties::QuantityField},
        {"byte-field fallback: size info 0",
         [](VCodedProperties& p) {
             p.SetMinLength(0);
             p.SetMaxLength(65536);
             // SizeInfoNone has the number 0 but is a write like the others, so leaving the call
             // out as redundant would make this value an atom.
             p.SetSizeInfo(VFieldProperties::SizeInfoNone);
         },
         VProperties::QuantityField},
        {"text table atom: bit length and encoding only",
         [](VCodedProperties& p) {
             p.SetAtomicBitLength(8);
             p.SetEncoding(VProperties::EncodingUnsigned);
         },
         VProperties::QuantityAtom},
        {"text table string: field part written",
         [](VCodedProperties& p) {
             p.SetAtomicBitLength(8);
             p.SetEncoding(VProperties::Encoding8BitString);
             p.SetMinLength(10);
             p.SetMaxLength(10);
             // Equal lengths of 10 and a string encoding are not enough for a field; the size info
             // written here decides.
             p.SetSizeInfo(VFieldProperties::SizeInfoNone);
         },
         VProperties::QuantityField},
        {"procedure: bit length, encoding, byte order",
         [](VCodedProperties& p) {
             p.SetAtomicBitLength(32);
             p.SetEncoding(VProperties::EncodingFloat32);
             // Encoding and byte order belong to the atom part and have no effect on the quantity.
             p.SetByteOrder(VProperties::ByteOrderHighLow);
         },
         VProperties::QuantityAtom},
    };
    for (Case const& c : cases) {
        // A new object for each row, so that a field made by one row cannot carry over into an
        // atom row.
        VCodedProperties coded;
        c.write(coded);
        EXPECT_EQ(coded.GetQuantity(), c.expected) << c.what;
    }
}

TEST(Properties, PhysicalPropertiesDefaultsAndSetters)
{
    VPhysicalDisplayProperties display;
    // Hex and unsigned are the state before any setter has run, so a reader may ask without a
    // check.
    EXPECT_EQ(display.GetDisplayFormat(), VPhysicalDisplayProperties::DisplayFormatHex);
    EXPECT_FALSE(display.IsSigned());
    display.SetDisplayFormat(VPhysicalDisplayProperties::DisplayFormatPrecision);
    display.SetPrecision(2);
    display.SetSigned(true);
    display.SetUnit(L"km/h");
    EXPECT_EQ(display.GetPrecision(), 2u);
    EXPECT_EQ(display.GetUnit(), L"km/h");

    // The atom variant takes coded traits such as the bit length and display traits such as the
    // format on one object.
    VPhysicalAtomProperties atom;
    atom.SetBitLength(64);
    atom.SetEncoding(VProperties::EncodingFloat64);
    atom.SetDisplayFormat(VPhysicalDisplayProperties::DisplayFormatDec);
    EXPECT_EQ(atom.GetBitLength(), 64u);
    EXPECT_EQ(atom.GetDisplayFormat(), VPhysicalDisplayProperties::DisplayFormatDec);

    // The combined class names the length setter SetAtomicBitLength, as the coded properties do,
    // while the atom part calls it SetBitLength.
    VPhysicalProperties physical;
    physical.SetAtomicBitLength(32);
    physical.SetEncoding(VProperties::EncodingFloat32);
    physical.SetUnit(L"V");
    EXPECT_EQ(physical.GetAtomicBitLength(), 32u);
    EXPECT_EQ(physical.GetUnit(), L"V");
}
