// The energy label's files of the bundled suite: the label workbook of the
// working folder, prepared with the sample job's label, and in Main/Hyko the
// two HTML templates and the picture of the class scale.
#pragma once

#include <filesystem>
#include <string>

namespace suitedata {

namespace fs = std::filesystem;

inline constexpr char kLabelWorkbook[] = "EnergetickyStitek.xls";
inline constexpr char kLabelTemplate[] = "EnergetickyStitekSablona.htm";
inline constexpr char kLabelPrintTemplate[] = "EnergetickyStitekTisk.htm";
inline constexpr char kLabelPicture[] = "EnergetickyStitekObrazek.gif";

// Writes the four files under the suite root, each replaced whole.
bool WriteEnergyLabelFiles(const fs::path& root, std::string& error);

// The two templates as the program reads them (cp1250 text).
std::string LabelTemplate(bool print);
// A GIF89a picture of the class scale.
std::string ClassScaleGif();

}  // namespace suitedata
