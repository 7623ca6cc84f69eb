// The heating network of the sample job as the CAD side writes it from the
// drawing: a supply and a return file of two risers with the heaters of the
// house, in "PathWorking"/RD1/RD1_r001.txt and RD1_z001.txt.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace suitedata {

// The lines of the two files, without line ends.
extern const char* const VzorovaSitPrivodu[];
extern const std::size_t PocetRadkuPrivodu;
extern const char* const VzorovaSitVratky[];
extern const std::size_t PocetRadkuVratky;

// "RD1_r001.txt" for 'r', "RD1_z001.txt" for 'z', in the job's folder of the working folder.
std::filesystem::path SampleNetworkPath(const std::filesystem::path& root, char kind);

// Writes both files, each line ended by CR LF as a Windows program writes text.
bool WriteSampleNetworks(const std::filesystem::path& root, std::string& error);

}  // namespace suitedata
