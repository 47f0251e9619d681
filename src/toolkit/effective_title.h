// The program's name as the user sees it.
#pragma once

#include <string>
#include <string_view>

namespace toolkit {

// The file name of the executable without its folder and without its last
// extension: "/usr/bin/project1" gives "project1", "half.adder.bin" gives
// "half.adder", ".hidden" gives the empty title. The folder ends at the last
// separator of the platform's paths ("/"; on Windows "\", "/" or ":").
std::string EffectiveTitle(std::string_view executablePath);

}  // namespace toolkit
