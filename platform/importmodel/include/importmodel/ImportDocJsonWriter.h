// The whole import document as JSON text (UTF-8), for hosts and tests that
// want to see what an import made. The format is described in
// docs/import-model-json.md.
//
// The text is one JSON object and depends only on the document's contents:
// the same document gives the same bytes, in every run. Objects refer to each
// other by ids given from their positions in the text ("T0", "T1", ... for
// data types, "I0", "I1", ... for interchangeables), never by UniquenessIds or
// addresses.
#pragma once

#include <ostream>
#include <string>

#include "importmodel/ImportModelExport.h"

namespace ImportTamo {

class VImportDoc;

struct IMPORTMODEL_EXPORT VJsonWriteOptions {
    // One member or element per line, indented by two blanks per level; when
    // false, everything on one line without blanks.
    bool indented = true;
    // Nesting level the text starts at, for a host that embeds it as a value
    // inside its own indented JSON: every line after the first gets two
    // blanks per level more. The first line is never indented.
    unsigned baseLevel = 0;
};

class IMPORTMODEL_EXPORT VImportDocJsonWriter {
public:
    static std::string Write(VImportDoc const& p_doc);
    static std::string Write(VImportDoc const& p_doc, VJsonWriteOptions const& p_options);
    // The same text, written to the stream as it is made, so that the whole
    // text is never held in memory; the stream's state tells whether all of
    // it was written.
    static void Write(VImportDoc const& p_doc, VJsonWriteOptions const& p_options, std::ostream& p_out);
};

}  // namespace ImportTamo
