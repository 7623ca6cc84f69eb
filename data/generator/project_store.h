// The project manager's part of the bundled suite folder: the system tables of
// the data folder with their list, and the sample job as an entry of the job
// list with its project, its per-project tables and its documents.
#pragma once

#include <filesystem>
#include <string>

namespace suitedata {

// Writes every table source of `systemSources` (*.csv) into Data/ of the
// root ("Iqd_data.Cz.csv" becomes "Iqd_data.Cz.dbf"), then the sample job's
// store: Project/_project.dbf, Project/RD1/RD1_proj.dbf and RD1_doc.dbf in
// the layout of their templates in Main/Stru, the per-project tables the job's
// heating project gets, the heat-loss document under its store name, and the
// heat-loss prototype of the module folder. Needs the templates and the
// sample document written first.
bool BuildProjectStore(const std::filesystem::path& systemSources, const std::filesystem::path& root,
                       std::string& error);

}  // namespace suitedata
