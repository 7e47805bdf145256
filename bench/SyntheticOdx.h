// A generator of large synthetic ODX-D documents for the benchmarks. The
// document is built from blocks of the same mix, so that its size grows with
// the number of blocks and nothing else; one block holds:
// - 20 DATA-OBJECT-PROPs over all eight computation methods (IDENTICAL,
//   LINEAR and TEXTTABLE most often, as in real files; SCALE-LINEAR, TAB-INTP,
//   RAT-FUNC, SCALE-RAT-FUNC and COMPUCODE less), with sub-byte TEXTTABLEs,
//   scale constraints and units;
// - 6 STRUCTUREs (sub-byte members, CODED-CONST and RESERVED members, one
//   STRUCTURE nested in another), one of each of the four fields over an
//   item STRUCTURE, and a MUX with two cases and a default case;
// - 8 DTCs with SDGs in a DTC-DOP shared by 50 blocks;
// - 10 services with their REQUESTs and POS-RESPONSEs (sub-byte VALUE PARAMs
//   of SEMANTIC "DATA", PARAMs over the STRUCTUREs, fields and the MUX, some
//   repeated in several RESPONSEs as real files repeat them) and a
//   NEG-RESPONSE.
// An ECU-SHARED-DATA holds the units and physical dimensions, which the
// BASE-VARIANT inherits. Names and IDs are unique; references use ODXLINKs
// and SNREFs like real files.
#pragma once

#include <cstddef>
#include <string>

namespace odxbench {

// Builds one XML text in memory by appending to a shared string. Write() emits the fixed frame and
// runs each part method once per block through Section(), so a list holds the items of all blocks
// before the next list opens. Parts never pass objects to each other: they agree only on numbers
// computed from the block and a place in it, and a reference is right only while both sides use
// the same numbering helper and ID prefix. Many helpers leave an element open for their caller to
// close, so their call order is the nesting of the XML.
class VSyntheticOdxWriter {
public:
    // A count of 0 becomes 1, so that each list has content and the references between the lists
    // have targets.
    explicit VSyntheticOdxWriter(std::size_t p_blocks) : mBlocks(p_blocks < 1 ? 1 : p_blocks) {}

    // Writes the shared layer first, then the BASE-VARIANT with its dictionary, services and
    // messages. p_reserve is only a capacity hint: with 0 the string grows as needed and the text
    // is the same.
    std::string Write(std::size_t p_reserve = 0)
    {
        // Needed for a second call on the same writer: the return below moves the string out,
        // which leaves its content unspecified.
        mOut.clear();
        mOut.reserve(p_reserve);
        mOut += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<ODX MODEL-VERSION=\"2.2.0\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                "xsi:noNamespaceSchemaLocation=\"odx.xsd\">\n"
                "  <DIAG-LAYER-CONTAINER ID=\"DLC.Synthetic\">\n    <SHORT-NAME>Synthetic</SHORT-NAME>\n";
        SharedData();
        mOut += "    <BASE-VARIANTS>\n      <BASE-VARIANT ID=\"BV.Synthetic\">\n"
                "      <SHORT-NAME>SyntheticEcu</SHORT-NAME>\n      <DIAG-DATA-DICTIONARY-SPEC>\n";
        // Not run through Section(), because one DTC-DOP spans many blocks while Section() calls
        // its part once for each block.
        DtcDops();
        Section("DATA-OBJECT-PROPS", &VSyntheticOdxWriter::Dops);
        Section("STRUCTURES", &VSyntheticOdxWriter::Structures);
        Section("STATIC-FIELDS", &VSyntheticOdxWriter::StaticField);
        Section("DYNAMIC-LENGTH-FIELDS", &VSyntheticOdxWriter::DynamicLengthField);
        Section("DYNAMIC-ENDMARKER-FIELDS", &VSyntheticOdxWriter::DynamicEndmarkerField);
        Section("END-OF-PDU-FIELDS", &VSyntheticOdxWriter::EndOfPduField);
        Section("MUXS", &VSyntheticOdxWriter::Mux);
        mOut += "      </DIAG-DATA-DICTIONARY-SPEC>\n";
        Section("DIAG-COMMS", &VSyntheticOdxWriter::Services);
        Section("REQUESTS", &VSyntheticOdxWriter::Requests);
        Section("POS-RESPONSES", &VSyntheticOdxWriter::PosResponses);
        Section("NEG-RESPONSES", &VSyntheticOdxWriter::NegResponse);
        mOut += "        <PARENT-REFS>\n"
                "          <PARENT-REF ID-REF=\"ESD.Synthetic\" xsi:type=\"ECU-SHARED-DATA-REF\"/>\n"
                "        </PARENT-REFS>\n"
                "      </BASE-VARIANT>\n    </BASE-VARIANTS>\n  </DIAG-LAYER-CONTAINER>\n</ODX>\n";
        // Moves the buffer out instead of copying it, since the text can be very large. A member
        // is not moved implicitly on return, so the explicit move matters.
        return std::move(mOut);
    }

    // Must stay one above the last slot of VDopSlot. Dop() multiplies by it, so a smaller value
    // would give DOPs of neighbouring blocks the same number.
    static constexpr std::size_t kDopsPerBlock = 20;
    // Also the length of the record table in PosResponses(), which has to be extended together
    // with it.
    static constexpr std::size_t kServicesPerBlock = 10;
    static constexpr std::size_t kDtcsPerBlock = 8;
    static constexpr std::size_t kBlocksPerDtcDop = 50;
    // Fixed, whatever the number of blocks, so the shared layer does not grow with the document;
    // Unit() wraps its index to this range.
    static constexpr std::size_t kUnits = 24;

private:
    // The DATA-OBJECT-PROP kinds of a block, by their place in it.
    enum VDopSlot : std::size_t {
        // Each enumerator is the first slot of its kind, and a kind runs up to the next
        // enumerator. DopOf() tests them with "less than" in rising order, so the values must stay
        // ascending. Further slots of a kind are reached by adding, as in eTwoBits + 1 for slot
        // 12.
        eByte = 0,         // IDENTICAL, 8 bits (slots 0 to 2)
        eWord = 3,         // IDENTICAL, 16 bits (3, 4)
        eLong = 5,         // IDENTICAL, 32 bits
        eLinear = 6,       // LINEAR, 16 bits (6 to 10)
        eTwoBits = 11,     // TEXTTABLE, 2 bits (11, 12)
        eFourBits = 13,    // TEXTTABLE, 4 bits
        eState = 14,       // TEXTTABLE, 8 bits (14, 15)
        eScaleLinear = 16, // SCALE-LINEAR, 8 bits
        eTabIntp = 17,     // TAB-INTP, 8 bits
        eRatFunc = 18,     // RAT-FUNC, 16 bits, or SCALE-RAT-FUNC, 8 bits, in turn
        eCompuCode = 19,   // COMPUCODE, 16 bits
    };

    using VPart = void (VSyntheticOdxWriter::*)(std::size_t);

    static std::string N(std::size_t p_value) { return std::to_string(p_value); }

    // The document-wide number of a DOP as text, without a prefix: block 2, slot 6 gives 2 * 20 +
    // 6 = "46". The ID adds "DOP." to it and the SHORT-NAME adds "Dop_".
    std::string Dop(std::size_t p_block, std::size_t p_slot) const { return N(p_block * kDopsPerBlock + p_slot); }

    // Writes the list's tags once and calls the given member function for blocks 0 to mBlocks - 1
    // in between. The part may write several items, but must close each element it opens.
    void Section(char const* p_list, VPart p_part)
    {
        mOut += std::string("        <") + p_list + ">\n";
        for (std::size_t block = 0; block < mBlocks; ++block) {
            (this->*p_part)(block);
        }
        mOut += std::string("        </") + p_list + ">\n";
    }

    // Writes the layer that the PARENT-REF at the end of Write() names. The units sit here and not
    // in the BASE-VARIANT, so a DOP's UNIT-REF leads to another layer.
    void SharedData()
    {
        mOut += "    <ECU-SHARED-DATAS>\n      <ECU-SHARED-DATA ID=\"ESD.Synthetic\">\n"
                "        <SHORT-NAME>SyntheticShared</SHORT-NAME>\n        <DIAG-DATA-DICTIONARY-SPEC>\n"
                "          <UNIT-SPEC>\n            <UNITS>\n";
        for (std::size_t i = 0; i < kUnits; ++i) {
            // The factor is i + 1 and therefore never 0. The dimension is i % 4, so the 24 units
            // spread evenly, six to each: unit 6 refers to PD.2.
            mOut += "              <UNIT ID=\"UNIT." + N(i) + "\">\n                <SHORT-NAME>Unit_" + N(i) +
                    "</SHORT-NAME>\n                <DISPLAY-NAME>u" + N(i) +
                    "</DISPLAY-NAME>\n                <FACTOR-SI-TO-UNIT>" + N(i + 1) +
                    "</FACTOR-SI-TO-UNIT>\n                <OFFSET-SI-TO-UNIT>0</OFFSET-SI-TO-UNIT>\n"
                    "                <PHYSICAL-DIMENSION-REF ID-REF=\"PD." + N(i % 4) +
                    "\"/>\n              </UNIT>\n";
        }
        mOut += "            </UNITS>\n            <PHYSICAL-DIMENSIONS>\n";
        // One entry for each PHYSICAL-DIMENSION. The length 4 is repeated in the loop below and in
        // the i % 4 of the units, so all three change together.
        static char const* const kExponents[4] = {"<LENGTH-EXP>1</LENGTH-EXP><TIME-EXP>-1</TIME-EXP>",
                                                  "<TEMPERATURE-EXP>1</TEMPERATURE-EXP>",
                                                  "<LENGTH-EXP>2</LENGTH-EXP><MASS-EXP>1</MASS-EXP>"
                                                  "<TIME-EXP>-3</TIME-EXP><CURRENT-EXP>-1</CURRENT-EXP>",
                                                  "<CURRENT-EXP>1</CURRENT-EXP>"};
        for (std::size_t i = 0; i < 4; ++i) {
            mOut += "              <PHYSICAL-DIMENSION ID=\"PD." + N(i) + "\">\n                <SHORT-NAME>Dim_" +
                    N(i) + "</SHORT-NAME>\n                " + kExponents[i] +
                    "\n              </PHYSICAL-DIMENSION>\n";
        }
        mOut += "            </PHYSICAL-DIMENSIONS>\n          </UNIT-SPEC>\n        </DIAG-DATA-DICTIONARY-SPEC>\n"
                "      </ECU-SHARED-DATA>\n    </ECU-SHARED-DATAS>\n";
    }

    // Groups the DTCs of up to 50 consecutive blocks under one DTC-DOP. For 120 blocks the outer
    // loop starts at 0, 50 and 100 and writes DTCDOP.0 to DTCDOP.2, the last with the DTCs of 20
    // blocks.
    void DtcDops()
    {
        mOut += "        <DTC-DOPS>\n";
        for (std::size_t first = 0; first < mBlocks; first += kBlocksPerDtcDop) {
            const std::string d = N(first / kBlocksPerDtcDop);
            mOut += "        <DTC-DOP ID=\"DTCDOP." + d + "\">\n          <SHORT-NAME>Dtcs_" + d +
                    "</SHORT-NAME>\n"
                    "          <DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">"
                    "<BIT-LENGTH>24</BIT-LENGTH></DIAG-CODED-TYPE>\n"
                    "          <PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\" DISPLAY-RADIX=\"HEX\"/>\n"
                    "          <COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>\n          <DTCS>\n";
            // The first test ends the last group early when the number of blocks is not a multiple
            // of 50.
            for (std::size_t block = first; block < mBlocks && block < first + kBlocksPerDtcDop; ++block) {
                // Numbers the DTCs across the whole document and not within their group: block 51
                // writes DTCs 408 to 415, so the IDs stay unique between DTC-DOPs.
                for (std::size_t i = block * kDtcsPerBlock; i < (block + 1) * kDtcsPerBlock; ++i) {
                    const std::string n = N(i);
                    // The trouble code is written in decimal, 1048576 for DTC 0. It fits the 24
                    // bits declared above up to DTC 15728639, that is for 1966080 blocks. The two
                    // captions of a DTC need the different prefixes CAP and CAPT, because both end
                    // in the same number.
                    mOut += "            <DTC ID=\"DTC." + n + "\">\n              <SHORT-NAME>Dtc_" + n +
                            "</SHORT-NAME>\n              <TROUBLE-CODE>" + N(0x100000 + i) +
                            "</TROUBLE-CODE>\n              <DISPLAY-TROUBLE-CODE>P" + n +
                            "</DISPLAY-TROUBLE-CODE>\n              <TEXT TI=\"dtc." + n + "\">Fault number " + n +
                            "</TEXT>\n              <LEVEL>" + N(i % 4) +
                            "</LEVEL>\n              <SDGS>\n"
                            "                <SDG><SDG-CAPTION ID=\"CAP." + n +
                            "\"><SHORT-NAME>Info</SHORT-NAME></SDG-CAPTION>"
                            "<SD SI=\"Severity\">" + (i % 2 == 0 ? "high" : "low") +
                            "</SD><SD SI=\"Lamp\">on</SD></SDG>\n"
                            "                <SDG><SDG-CAPTION ID=\"CAPT." + n +
                            "\"><SHORT-NAME>Test</SHORT-NAME></SDG-CAPTION>"
                            "<SD SI=\"TestCondition\">Ignition on for " + N(i % 10) +
                            " s</SD></SDG>\n              </SDGS>\n            </DTC>\n";
                }
            }
            mOut += "          </DTCS>\n        </DTC-DOP>\n";
        }
        mOut += "        </DTC-DOPS>\n";
    }

    void Dops(std::size_t p_block)
    {
        for (std::size_t slot = 0; slot < kDopsPerBlock; ++slot) {
            DopOf(p_block, slot);
        }
    }

    // p_extra goes into the start tag straight after the last attribute, so it has to begin with a
    // space, as the byte order attribute of the LINEAR DOPs does.
    void Coded(std::size_t p_bits, char const* p_extra = "")
    {
        mOut += std::string("          <DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" "
                            "BASE-DATA-TYPE=\"A_UINT32\"") +
                p_extra + ">\n            <BIT-LENGTH>" + N(p_bits) + "</BIT-LENGTH>\n          </DIAG-CODED-TYPE>\n";
    }

    // Writes one COMPU-SCALE with a range and a rational function. The coefficients arrive as
    // finished V elements, lowest power first, and are inserted unchanged: "-40" and "0.125" over
    // "1" turn the raw value 800 into -40 + 0.125 * 800 = 60.
    void Scale(std::string const& p_lower, std::string const& p_upper, std::string const& p_numerator,
               std::string const& p_denominator)
    {
        mOut += "                <COMPU-SCALE>\n                  <LOWER-LIMIT>" + p_lower +
                "</LOWER-LIMIT>\n                  <UPPER-LIMIT>" + p_upper +
                "</UPPER-LIMIT>\n                  <COMPU-RATIONAL-COEFFS>\n"
                "                    <COMPU-NUMERATOR>" + p_numerator + "</COMPU-NUMERATOR>\n";
        // An empty denominator leaves the element out, which means division by 1.
        if (!p_denominator.empty()) {
            mOut += "                    <COMPU-DENOMINATOR>" + p_denominator + "</COMPU-DENOMINATOR>\n";
        }
        mOut += "                  </COMPU-RATIONAL-COEFFS>\n                </COMPU-SCALE>\n";
    }

    // Leaves COMPU-METHOD open, since what follows depends on the category: nothing for IDENTICAL,
    // scales for most others, program code for COMPUCODE.
    void Compu(char const* p_category)
    {
        mOut += std::string("          <COMPU-METHOD>\n            <CATEGORY>") + p_category + "</CATEGORY>\n";
    }

    // Opens three levels down to COMPU-SCALES. CloseScales() is the counterpart, except for
    // TEXTTABLE, which closes them itself.
    void OpenScales(char const* p_category)
    {
        Compu(p_category);
        mOut += "            <COMPU-INTERNAL-TO-PHYS>\n              <COMPU-SCALES>\n";
    }

    // Closes what OpenScales() opened and then writes the coded type, which follows COMPU-METHOD
    // in the DOP. The caller adds the physical type after it.
    void CloseScales(std::size_t p_bits, char const* p_codedExtra = "")
    {
        mOut += "              </COMPU-SCALES>\n            </COMPU-INTERNAL-TO-PHYS>\n          </COMPU-METHOD>\n";
        Coded(p_bits, p_codedExtra);
    }

    void Float(char const* p_type, int p_precision)
    {
        mOut += std::string("          <PHYSICAL-TYPE BASE-DATA-TYPE=\"") + p_type + "\">\n            <PRECISION>" +
                std::to_string(p_precision) + "</PRECISION>\n          </PHYSICAL-TYPE>\n";
    }

    // Takes the document-wide DOP number and wraps it to the existing units: slot 6 of block 1 is
    // DOP 26 and gets UNIT.2.
    void Unit(std::size_t p_index) { mOut += "          <UNIT-REF ID-REF=\"UNIT." + N(p_index % kUnits) + "\"/>\n"; }

    // Writes the names all kinds share, then the body chosen by the slot, then the end tag. Each
    // branch keeps the same order: computation method, coded type, physical type, and constraint
    // or unit where it has them.
    void DopOf(std::size_t p_block, std::size_t p_slot)
    {
        const std::string n = Dop(p_block, p_slot);
        const std::size_t index = p_block * kDopsPerBlock + p_slot;
        mOut += "        <DATA-OBJECT-PROP ID=\"DOP." + n + "\">\n          <SHORT-NAME>Dop_" + n +
                "</SHORT-NAME>\n          <LONG-NAME TI=\"ln." + n + "\">Data object " + n + "</LONG-NAME>\n";
        if (p_slot < eLinear) {
            Compu("IDENTICAL");
            mOut += "          </COMPU-METHOD>\n";
            // Slots 0 to 2 get 8 bits, 3 and 4 get 16 and slot 5 gets 32. The STRUCTUREs place
            // their members by these widths.
            Coded(p_slot < eWord ? 8 : p_slot < eLong ? 16 : 32);
            // Even slots (0, 2 and 4) ask for a hexadecimal display, the odd ones do not, so both
            // forms of the physical type occur.
            mOut += p_slot % 2 == 0 ? "          <PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\" DISPLAY-RADIX=\"HEX\"/>\n"
                                    : "          <PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/>\n";
        } else if (p_slot < eTwoBits) {
            OpenScales("LINEAR");
            Scale("0", "65535", "<V>-40</V><V>0.125</V>", "<V>1</V>");
            CloseScales(16, " IS-HIGHLOW-BYTE-ORDER=\"true\"");
            Float("A_FLOAT64", 3);
            // The single value 65535 lies inside the valid range of the scale but is marked as not
            // available, so a reader of the document has to treat it apart from the 65535 values
            // below it.
            mOut += "          <INTERNAL-CONSTR>\n            <LOWER-LIMIT>0</LOWER-LIMIT>\n"
                    "            <UPPER-LIMIT>65535</UPPER-LIMIT>\n            <SCALE-CONSTRS>\n"
                    "              <SCALE-CONSTR VALIDITY=\"NOT-AVAILABLE\">\n"
                    "                <SHORT-LABEL>NA</SHORT-LABEL>\n"
                    "                <LOWER-LIMIT>65535</LOWER-LIMIT>\n"
                    "                <UPPER-LIMIT>65535</UPPER-LIMIT>\n"
                    "              </SCALE-CONSTR>\n            </SCALE-CONSTRS>\n          </INTERNAL-CONSTR>\n";
            Unit(index);
        } else if (p_slot < eScaleLinear) {
            // Slots 11 and 12 get 2 bits, slot 13 gets 4, slots 14 and 15 get 8. Structures()
            // packs the first three kinds into single bytes and relies on these widths.
            const std::size_t bits = p_slot < eFourBits ? 2 : p_slot == eFourBits ? 4 : 8;
            // Three texts for 2 bits leave the raw value 3 without one, so that even the narrowest
            // table can reach its default text. The wider ones name 0 to 3 and leave the rest to
            // the default.
            const std::size_t states = bits == 2 ? 3 : 4;
            mOut += "          <DESC>\n            <p>Status value " + n + " with texts</p>\n          </DESC>\n";
            OpenScales("TEXTTABLE");
            for (std::size_t i = 0; i < states; ++i) {
                const std::string v = N(i);
                mOut += "                <COMPU-SCALE>\n                  <SHORT-LABEL>State" + v +
                        "</SHORT-LABEL>\n                  <LOWER-LIMIT>" + v +
                        "</LOWER-LIMIT>\n                  <UPPER-LIMIT>" + v +
                        "</UPPER-LIMIT>\n                  <COMPU-CONST><VT TI=\"vt." + n + "." + v + "\">State " +
                        v + " of " + n + "</VT></COMPU-CONST>\n                </COMPU-SCALE>\n";
            }
            // CloseScales() does not fit here: the default value has to stand between the end of
            // COMPU-SCALES and the end of COMPU-INTERNAL-TO-PHYS.
            mOut += "              </COMPU-SCALES>\n"
                    "              <COMPU-DEFAULT-VALUE><VT>Unknown</VT></COMPU-DEFAULT-VALUE>\n"
                    "            </COMPU-INTERNAL-TO-PHYS>\n          </COMPU-METHOD>\n";
            Coded(bits);
            mOut += "          <PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UNICODE2STRING\"/>\n";
        } else if (p_slot == eScaleLinear) {
            OpenScales("SCALE-LINEAR");
            // The two ranges join without a jump: raw 199 gives 199 / 10 = 19.9 and raw 200 gives
            // 200 - 180 = 20. Raw 255 belongs to neither.
            Scale("0", "199", "<V>0</V><V>1</V>", "<V>10</V>");
            Scale("200", "254", "<V>-180</V><V>1</V>", "");
            CloseScales(8);
            Float("A_FLOAT32", 1);
            Unit(index);
        } else if (p_slot == eTabIntp) {
            OpenScales("TAB-INTP");
            // Pairs of raw and physical value, with linear interpolation between neighbours: raw
            // 64 lies halfway between 0 and 128 and gives -40 + 65 / 2 = -7.5. A point has no
            // upper limit and no coefficients, so Scale() is not used for it.
            static char const* const kPoints[3][2] = {{"0", "-40"}, {"128", "25"}, {"255", "130"}};
            for (auto const& point : kPoints) {
                mOut += std::string("                <COMPU-SCALE>\n                  <LOWER-LIMIT>") + point[0] +
                        "</LOWER-LIMIT>\n                  <COMPU-CONST><V>" + point[1] +
                        "</V></COMPU-CONST>\n                </COMPU-SCALE>\n";
            }
            CloseScales(8);
            Float("A_FLOAT32", 1);
            Unit(index);
        } else if (p_slot == eRatFunc && p_block % 2 == 0) {
            OpenScales("RAT-FUNC");
            // The raw value is the divisor, 120000 / x, so the range starts at 1 to keep 0 out.
            // Raw 60000 gives 2.
            Scale("1", "60000", "<V>120000</V>", "<V>0</V><V>1</V>");
            CloseScales(16);
            Float("A_FLOAT64", 1);
            Unit(index);
        } else if (p_slot == eRatFunc) {
            OpenScales("SCALE-RAT-FUNC");
            // Odd blocks use this form for the same slot, in 8 bits instead of 16. The steps are
            // 0.05 up to raw 99 (4.95) and 0.1 from raw 100, which gives -5 + 10 = 5.
            Scale("0", "99", "<V>0</V><V>0.05</V>", "");
            Scale("100", "254", "<V>-5</V><V>0.1</V>", "");
            CloseScales(8);
            Float("A_FLOAT32", 2);
        } else {
            // Reached by slot 19 alone. The class name carries the DOP number, so each COMPUCODE
            // DOP names a program of its own.
            Compu("COMPUCODE");
            mOut += "            <COMPU-INTERNAL-TO-PHYS>\n              <PROG-CODE>\n"
                    "                <CODE-FILE>com.synthetic.Convert" + n + ".class</CODE-FILE>\n"
                    "                <SYNTAX>CLASS</SYNTAX>\n                <REVISION>1.0</REVISION>\n"
                    "              </PROG-CODE>\n            </COMPU-INTERNAL-TO-PHYS>\n          </COMPU-METHOD>\n";
            Coded(16);
            Float("A_FLOAT32", 1);
        }
        mOut += "        </DATA-OBJECT-PROP>\n";
    }

    // A VALUE PARAM; a bit position below 0 writes none. Every third DOP is
    // referenced by its SHORT-NAME.
    void Value(std::string const& p_name, std::size_t p_byte, int p_bit, std::string const& p_target,
               bool p_snref = false, char const* p_semantic = nullptr)
    {
        mOut += "            <PARAM xsi:type=\"VALUE\"";
        if (p_semantic != nullptr) {
            mOut += std::string(" SEMANTIC=\"") + p_semantic + "\"";
        }
        mOut += ">\n              <SHORT-NAME>" + p_name + "</SHORT-NAME>\n              <BYTE-POSITION>" +
                N(p_byte) + "</BYTE-POSITION>\n";
        if (p_bit >= 0) {
            mOut += "              <BIT-POSITION>" + N(static_cast<std::size_t>(p_bit)) + "</BIT-POSITION>\n";
        }
        // The two forms expect different targets. By SHORT-NAME p_target is the bare number and
        // "Dop_" is put before it here; by ID it is the complete ID with its prefix. STRUCTUREs,
        // fields and MUXs therefore have to be passed with p_snref false.
        if (p_snref) {
            mOut += "              <DOP-SNREF SHORT-NAME=\"Dop_" + p_target + "\"/>\n";
        } else {
            mOut += "              <DOP-REF ID-REF=\"" + p_target + "\"/>\n";
        }
        mOut += "            </PARAM>\n";
    }

    // Places a DOP of the same block and picks the way to refer to it, so callers need to know
    // only the slot.
    void DopValue(std::string const& p_name, std::size_t p_byte, int p_bit, std::size_t p_block, std::size_t p_slot,
                  char const* p_semantic = nullptr)
    {
        // Depends on block and slot alone, so all PARAMs over one DOP refer to it in the same way.
        // Slot 11 of block 0 is written as the ID DOP.11; slot 11 of block 1 has the sum 12 and is
        // written as the SHORT-NAME Dop_31.
        const bool snref = (p_block + p_slot) % 3 == 0;
        const std::string dop = Dop(p_block, p_slot);
        Value(p_name, p_byte, p_bit, snref ? dop : "DOP." + dop, snref, p_semantic);
    }

    // Carries its coded type inline instead of referring to a DOP. The value is written in
    // decimal, 0xA5 as 165, and must fit into p_bits, which is not checked here.
    void CodedConst(std::string const& p_name, std::size_t p_byte, std::size_t p_value, std::size_t p_bits,
                    char const* p_semantic)
    {
        mOut += std::string("            <PARAM xsi:type=\"CODED-CONST\" SEMANTIC=\"") + p_semantic +
                "\">\n              <SHORT-NAME>" + p_name + "</SHORT-NAME>\n              <BYTE-POSITION>" +
                N(p_byte) + "</BYTE-POSITION>\n              <CODED-VALUE>" + N(p_value) +
                "</CODED-VALUE>\n"
                "              <DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">\n"
                "                <BIT-LENGTH>" + N(p_bits) + "</BIT-LENGTH>\n              </DIAG-CODED-TYPE>\n"
                "            </PARAM>\n";
    }

    // Leaves STRUCTURE and PARAMS open: the members follow, then EndStructure(). A null p_byteSize
    // writes no BYTE-SIZE, so the size follows from the members; a given size has to cover them.
    void Structure(std::string const& p_id, char const* p_byteSize)
    {
        mOut += "        <STRUCTURE ID=\"STRUCT." + p_id + "\">\n          <SHORT-NAME>Struct_" + p_id +
                "</SHORT-NAME>\n";
        if (p_byteSize != nullptr) {
            mOut += std::string("          <BYTE-SIZE>") + p_byteSize + "</BYTE-SIZE>\n";
        }
        mOut += "          <PARAMS>\n";
    }

    void EndStructure() { mOut += "          </PARAMS>\n        </STRUCTURE>\n"; }

    // The 6 is the number of STRUCTUREs that Structures() writes for a block. Adding a seventh
    // without raising it would repeat IDs: index 6 of block 0 and index 0 of block 1 are both 6.
    std::string StructureId(std::size_t p_block, std::size_t p_index) const { return N(p_block * 6 + p_index); }

    void Structures(std::size_t p_block)
    {
        // Sub-byte states, a byte and a word.
        Structure(StructureId(p_block, 0), "4");
        // Byte 0 is filled without a gap: bits 0 and 1 here, 2 and 3 for the next member, 4 to 7
        // for the third. With a byte and a 16-bit value behind it that makes the declared 4 bytes.
        DopValue("Mode", 0, 0, p_block, eTwoBits);
        DopValue("Direction", 0, 2, p_block, eTwoBits + 1);
        DopValue("Level", 0, 4, p_block, eFourBits);
        DopValue("Counter", 1, -1, p_block, eByte);
        DopValue("Speed", 2, -1, p_block, eLinear);
        EndStructure();
        // The less common computation methods.
        Structure(StructureId(p_block, 1), nullptr);
        DopValue("Raw", 0, -1, p_block, eWord);
        DopValue("Voltage", 2, -1, p_block, eScaleLinear);
        DopValue("Temperature", 3, -1, p_block, eTabIntp);
        // Has to stay the last member: this slot is 16 bits wide in even blocks and 8 in odd ones,
        // so the STRUCTURE ends after 6 or 5 bytes, and no BYTE-SIZE is given.
        DopValue("Current", 4, -1, p_block, eRatFunc);
        EndStructure();
        Structure(StructureId(p_block, 2), nullptr);
        CodedConst("Marker", 0, 0xA5, 8, "ID");
        // Takes bytes 1 to 4 behind the one-byte constant, hence the next member at byte 5; the
        // whole is 7 bytes long.
        DopValue("Address", 1, -1, p_block, eLong);
        DopValue("Force", 5, -1, p_block, eCompuCode);
        EndStructure();
        Structure(StructureId(p_block, 3), "4");
        // Written out by hand because a RESERVED PARAM has a bit length of its own and no DOP. It
        // covers the lower four bits of byte 0 and the next member the upper four.
        mOut += "            <PARAM xsi:type=\"RESERVED\">\n              <SHORT-NAME>Spare</SHORT-NAME>\n"
                "              <BYTE-POSITION>0</BYTE-POSITION>\n              <BIT-POSITION>0</BIT-POSITION>\n"
                "              <BIT-LENGTH>4</BIT-LENGTH>\n            </PARAM>\n";
        DopValue("Grade", 0, 4, p_block, eFourBits);
        DopValue("State", 1, -1, p_block, eState);
        DopValue("Rate", 2, -1, p_block, eLinear + 1);
        EndStructure();
        // A STRUCTURE inside a STRUCTURE.
        Structure(StructureId(p_block, 4), "5");
        // STRUCTURE 0 of the same block is 4 bytes long, so the member after it starts at byte 4
        // and the total is 5. A change to its size has to be followed here.
        Value("Inner", 0, -1, "STRUCT." + StructureId(p_block, 0));
        DopValue("Checksum", 4, -1, p_block, eByte + 1);
        EndStructure();
        // The item of the fields.
        Structure(StructureId(p_block, 5), "2");
        // Two members of one byte each make an item of 2 bytes. StaticField() repeats this size,
        // so both must change together.
        DopValue("Item", 0, -1, p_block, eByte + 2);
        DopValue("ItemState", 1, -1, p_block, eState + 1);
        EndStructure();
    }

    // Writes the beginning that all four fields share and leaves the element open; the caller adds
    // the rest and the end tag, which must match p_kind. PosResponses() builds references from the
    // same prefixes.
    void FieldStart(char const* p_kind, char const* p_prefix, std::size_t p_block)
    {
        const std::string n = N(p_block);
        mOut += std::string("        <") + p_kind + " ID=\"" + p_prefix + "." + n + "\">\n          <SHORT-NAME>" +
                p_prefix + "_" + n + "</SHORT-NAME>\n          <BASIC-STRUCTURE-REF ID-REF=\"STRUCT." +
                StructureId(p_block, 5) + "\"/>\n";
    }

    // Three items of 2 bytes, 6 bytes in all. The item size has to cover the STRUCTURE that
    // FieldStart() refers to.
    void StaticField(std::size_t p_block)
    {
        FieldStart("STATIC-FIELD", "SF", p_block);
        mOut += "          <FIXED-NUMBER-OF-ITEMS>3</FIXED-NUMBER-OF-ITEMS>\n"
                "          <ITEM-BYTE-SIZE>2</ITEM-BYTE-SIZE>\n        </STATIC-FIELD>\n";
    }

    // The count is in byte 0 and the items start at offset 1, right behind it: a count of 2 gives
    // 1 + 2 * 2 = 5 bytes.
    void DynamicLengthField(std::size_t p_block)
    {
        FieldStart("DYNAMIC-LENGTH-FIELD", "DLF", p_block);
        mOut += "          <OFFSET>1</OFFSET>\n          <DETERMINE-NUMBER-OF-ITEMS>\n"
                "            <BYTE-POSITION>0</BYTE-POSITION>\n            <DATA-OBJECT-PROP-REF ID-REF=\"DOP." +
                Dop(p_block, eByte) + "\"/>\n          </DETERMINE-NUMBER-OF-ITEMS>\n        </DYNAMIC-LENGTH-FIELD>\n";
    }

    // The end marker is read through an IDENTICAL DOP of 8 bits, so the termination value 255 is
    // also the raw byte 0xFF.
    void DynamicEndmarkerField(std::size_t p_block)
    {
        FieldStart("DYNAMIC-ENDMARKER-FIELD", "DEF", p_block);
        mOut += "          <DYN-END-DOP-REF ID-REF=\"DOP." + Dop(p_block, eByte) +
                "\">\n            <TERMINATION-VALUE>255</TERMINATION-VALUE>\n          </DYN-END-DOP-REF>\n"
                "        </DYNAMIC-ENDMARKER-FIELD>\n";
    }

    // Has no count and no marker: the items run to the end of the message, between one and eight
    // of them, which is 2 to 16 bytes. Nothing can follow such a field, so it must be the last
    // member of a response.
    void EndOfPduField(std::size_t p_block)
    {
        FieldStart("END-OF-PDU-FIELD", "EOPF", p_block);
        mOut += "          <MAX-NUMBER-OF-ITEMS>8</MAX-NUMBER-OF-ITEMS>\n"
                "          <MIN-NUMBER-OF-ITEMS>1</MIN-NUMBER-OF-ITEMS>\n        </END-OF-PDU-FIELD>\n";
    }

    // Byte 0 holds the key and the chosen STRUCTURE starts at byte 1. Key 0 selects STRUCTURE 1 of
    // the block, key 1 STRUCTURE 2 and any other key STRUCTURE 3 as the default.
    void Mux(std::size_t p_block)
    {
        const std::string n = N(p_block);
        mOut += "        <MUX ID=\"MUX." + n + "\">\n          <SHORT-NAME>Mux_" + n +
                "</SHORT-NAME>\n          <BYTE-POSITION>1</BYTE-POSITION>\n"
                "          <SWITCH-KEY>\n            <BYTE-POSITION>0</BYTE-POSITION>\n"
                "            <DATA-OBJECT-PROP-REF ID-REF=\"DOP." + Dop(p_block, eByte) +
                "\"/>\n          </SWITCH-KEY>\n"
                "          <DEFAULT-CASE>\n            <SHORT-NAME>Other</SHORT-NAME>\n"
                "            <STRUCTURE-REF ID-REF=\"STRUCT." + StructureId(p_block, 3) +
                "\"/>\n          </DEFAULT-CASE>\n          <CASES>\n";
        // Lower and upper limit are equal, so a case matches exactly one key and the two cannot
        // overlap.
        for (std::size_t c = 0; c < 2; ++c) {
            const std::string v = N(c);
            mOut += "            <CASE>\n              <SHORT-NAME>Case" + v +
                    "</SHORT-NAME>\n              <STRUCTURE-REF ID-REF=\"STRUCT." + StructureId(p_block, 1 + c) +
                    "\"/>\n              <LOWER-LIMIT>" + v + "</LOWER-LIMIT>\n              <UPPER-LIMIT>" + v +
                    "</UPPER-LIMIT>\n            </CASE>\n";
        }
        mOut += "          </CASES>\n        </MUX>\n";
    }

    // One number for a service, its REQUEST and its POS-RESPONSE; only the prefixes DS, RQ and PR
    // differ. Service 3 of block 2 is number 23.
    std::string ServiceId(std::size_t p_block, std::size_t p_service) const
    {
        return N(p_block * kServicesPerBlock + p_service);
    }

    // Each service has a REQUEST and a POS-RESPONSE of its own, while the ten services of a block
    // share one NEG-RESPONSE, which is why that reference uses the block number.
    void Services(std::size_t p_block)
    {
        for (std::size_t s = 0; s < kServicesPerBlock; ++s) {
            const std::string n = ServiceId(p_block, s);
            mOut += "        <DIAG-SERVICE ID=\"DS." + n +
                    "\" SEMANTIC=\"DATA-READ\">\n          <SHORT-NAME>Service_" +
                    n + "</SHORT-NAME>\n          <REQUEST-REF ID-REF=\"RQ." + n +
                    "\"/>\n          <POS-RESPONSE-REFS><POS-RESPONSE-REF ID-REF=\"PR." + n +
                    "\"/></POS-RESPONSE-REFS>\n          <NEG-RESPONSE-REFS><NEG-RESPONSE-REF ID-REF=\"NR." +
                    N(p_block) + "\"/></NEG-RESPONSE-REFS>\n        </DIAG-SERVICE>\n";
        }
    }

    // The remainder keeps the value within the 16 bits of the "Did" constant, from 0 to 65534.
    // Numbers repeat from service 65535 on, which gets 0 again; the IDs of the elements are not
    // affected.
    std::size_t Identifier(std::size_t p_block, std::size_t p_service) const
    {
        return (p_block * kServicesPerBlock + p_service) % 0xFFFF;
    }

    void Requests(std::size_t p_block)
    {
        for (std::size_t s = 0; s < kServicesPerBlock; ++s) {
            const std::string n = ServiceId(p_block, s);
            mOut += "        <REQUEST ID=\"RQ." + n + "\">\n          <SHORT-NAME>Request_" + n +
                    "</SHORT-NAME>\n          <PARAMS>\n";
            // Even services use 0x22 and odd ones 0x2E. PosResponses() makes the same choice by s
            // % 2 with values higher by 0x40, so the two must stay in step.
            CodedConst("Sid", 0, s % 2 == 0 ? 0x22 : 0x2E, 8, "SERVICE-ID");
            CodedConst("Did", 1, Identifier(p_block, s), 16, "ID");
            if (s % 2 == 1) {
                // A write service: the record to write, with sub-byte values.
                DopValue("NewMode", 3, 0, p_block, eTwoBits, "DATA");
                // Starts at bit 4 although the value before it ends at bit 1, so bits 2 and 3 of
                // byte 3 stay unused and the request contains a gap within a byte.
                DopValue("NewLevel", 3, 4, p_block, eFourBits, "DATA");
                DopValue("NewValue", 4, -1, p_block, eWord, "DATA");
            }
            mOut += "          </PARAMS>\n        </REQUEST>\n";
        }
    }

    void PosResponses(std::size_t p_block)
    {
        // What each response carries after its identifier: one of the
        // block's STRUCTUREs (by its number) or its field or MUX (by prefix).
        struct VRecord {
            // Null means that the record is STRUCTURE mStructure of the block; otherwise the
            // prefix names the target and mStructure is ignored.
            char const* mpPrefix;
            std::size_t mStructure;
        };
        // One entry for each service, found by its place. Entries 0 and 7 must name the same
        // STRUCTURE, because those two responses use the same record name. If kServicesPerBlock
        // grows and the table does not, the added entries are zero and silently mean STRUCTURE 0.
        static constexpr VRecord kRecords[kServicesPerBlock] = {
            {nullptr, 0}, {nullptr, 4}, {"SF", 0},      {"DLF", 0},     {"DEF", 0},
            {"EOPF", 0},  {"MUX", 0},   {nullptr, 0},   {nullptr, 3},   {nullptr, 1}};
        for (std::size_t s = 0; s < kServicesPerBlock; ++s) {
            const std::string n = ServiceId(p_block, s);
            mOut += "        <POS-RESPONSE ID=\"PR." + n + "\">\n          <SHORT-NAME>Response_" + n +
                    "</SHORT-NAME>\n          <PARAMS>\n";
            CodedConst("Sid", 0, s % 2 == 0 ? 0x62 : 0x6E, 8, "SERVICE-ID");
            CodedConst("Did", 1, Identifier(p_block, s), 16, "ID");
            // Three sub-byte values fill byte 3 exactly: bits 0 and 1, 2 and 3, then 4 to 7. The
            // record can therefore start at byte 4 in each response.
            DopValue("Flag", 3, 0, p_block, eTwoBits + 1, "DATA");
            DopValue("Grade", 3, 2, p_block, eTwoBits, "DATA");
            DopValue("Step", 3, 4, p_block, eFourBits, "DATA");
            const VRecord& record = kRecords[s];
            // In block 2, service 1 gets STRUCT.16 (2 * 6 + 4) and service 2 gets SF.2. Fields and
            // MUXs occur once per block, so the block number is enough for them.
            const std::string target = record.mpPrefix == nullptr
                                           ? "STRUCT." + StructureId(p_block, record.mStructure)
                                           : std::string(record.mpPrefix) + "." + N(p_block);
            // Responses 0 and 7 carry the same record under the same name, as
            // real files repeat a record in several services.
            Value(s == 0 || s == 7 ? std::string("Record") : "Record_" + n, 4, -1, target, false, "DATA");
            mOut += "          </PARAMS>\n        </POS-RESPONSE>\n";
        }
    }

    // Numbered by the block, not by a service, to match the reference that Services() writes.
    void NegResponse(std::size_t p_block)
    {
        const std::string n = N(p_block);
        mOut += "        <NEG-RESPONSE ID=\"NR." + n + "\">\n          <SHORT-NAME>Negative_" + n +
                "</SHORT-NAME>\n          <PARAMS>\n";
        CodedConst("Sid", 0, 0x7F, 8, "SERVICE-ID");
        DopValue("Code", 1, -1, p_block, eByte, "DATA");
        mOut += "          </PARAMS>\n        </NEG-RESPONSE>\n";
    }

    // At least 1 and unchanged after construction by the methods here.
    std::size_t mBlocks;
    // The document so far. The writing methods only append to it, so the order of their calls is
    // the order of the text.
    std::string mOut;
};

// A document of about p_targetBytes bytes: the size of one block is measured
// on a small document and the number of blocks chosen from it.
inline std::string MakeSyntheticOdx(std::size_t p_targetBytes)
{
    // The size of one block together with the parts written once, such as the frame and the shared
    // layer.
    const std::size_t one = VSyntheticOdxWriter(1).Write().size();
    // The difference removes those fixed parts. It remains an estimate: numbers get longer in
    // later blocks, odd and even blocks differ in one DOP, and each 50 blocks add another DTC-DOP.
    const std::size_t perBlock = VSyntheticOdxWriter(2).Write().size() - one;
    // The first block is already in "one", hence the + 1. With 60000 bytes for one, 40000 per
    // block and a target of 200000 this gives 140000 / 40000 + 1 = 4 blocks, about 180000 bytes,
    // as the division rounds down. The test keeps the unsigned subtraction from wrapping for small
    // targets.
    const std::size_t blocks = p_targetBytes > one ? (p_targetBytes - one) / perBlock + 1 : 1;
    // An eighth more than the target leaves room for the longer numbers of later blocks, so the
    // large buffer is seldom reallocated and copied while it fills.
    return VSyntheticOdxWriter(blocks).Write(p_targetBytes + p_targetBytes / 8);
}

}  // namespace odxbench
