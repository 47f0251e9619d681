// The program's name as the user sees it.
#pragma once

#include <string>
#include <string_view>

namespace toolkit {

// The file name of the executable without its folder and without its last
// extension: "/usr/bin/project1" gives "project1", "half.adder.bin" gives
// "half.adder".
std::string EffectiveTitle(std::string_view executablePath);

// The path this process was started as.
std::string ExecutablePath();

}  // namespace toolkit
