// The bundled suite with its tables and the sample job, built into the
// test's folder and set in the suite's settings, for the tests that run the
// program on the sample document.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "data/generator/suite.h"
#include "hyko_test_support.h"
#include "platform/testing/environment.h"

namespace hyko_test {

// The sample document's path (UTF-8 as on disk); empty, with the test
// failed, when the suite could not be built.
inline std::string PostavVzorovouSadu()
{
    const suitedata::fs::path koren = suitedata::fs::path(kelvo::testing::WorkDir()) / "Kelvo92";
    std::string chyba;
    if (!suitedata::BuildSuite(kelvo::testing::SourceDir() + "/data/tables", koren, chyba)) {
        ADD_FAILURE() << chyba;
        return std::string();
    }
    const suitedata::Folders slozky = suitedata::FoldersOf(koren);
    NastavHodnotuSady("PathMain", slozky.main.string());
    NastavHodnotuSady("PathTmp", slozky.tmp.string());
    NastavHodnotuSady("PathWorking", slozky.working.string());
    NastavHodnotuSady("PathProject", slozky.project.string());
    NastavHodnotuSady("PathData", slozky.data.string());
    return suitedata::SampleDocumentPath(koren).string();
}

}  // namespace hyko_test
