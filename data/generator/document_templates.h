// The files the project manager copies or expands when it opens a document:
// the prototypes of new documents (an RTF text report with its placeholders,
// a plain budget table) and the CAD menus and start-up scripts with their
// keywords, below the module folders of "PathMain".
#pragma once

#include <filesystem>
#include <string>

namespace suitedata {

// Every file below `sources` (tables/documents) into Main/ of the root at the
// same place: text files in cp1250, "*.csv" table sources as tables named by
// the rest of their name ("avo_pro.Dbf.csv" becomes "avo_pro.Dbf"). The base
// menu "all/aall.mnu" is also written under the names of the five CAD versions.
bool BuildDocumentTemplates(const std::filesystem::path& sources, const std::filesystem::path& root,
                            std::string& error);

}  // namespace suitedata
