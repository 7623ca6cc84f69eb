// What the pressure evaluation's tests share: the suite's folders in the
// test's registry, the job context files of job "ABC", project 7, and
// network files written as the CAD side writes them.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tlak_test {

// Sets "PathTmp" and "PathWorking" to folders of the test and writes the
// context files of job `kod`, project `projekt`.
void PripravUlohu(const std::string& kod = "ABC", const std::string& projekt = "7");
// "PathWorking"/<kod>/<kod>_<druh>007.txt with the bytes given.
std::string CestaSite(char druh, const std::string& kod = "ABC");
void ZapisSoubor(const std::string& cesta, const std::string& obsah);
// A network file: the seven header lines, the unread line 8, then the
// records, each ended by LF.
std::string Sit(const std::vector<std::string>& zaznamy, const std::string& rezim = "P",
                const std::string& cerpadlo = "", const std::string& stoupacka = "St1");
// The whole file as bytes.
std::string Obsah(const std::string& cesta);

}  // namespace tlak_test
