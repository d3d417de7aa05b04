// The report texts of the default catalogue, as a run shows them.
#pragma once

#include <string>

namespace listora::testing {

// "Fisn1" output "Fisn2" input "Fisn3".
inline std::string report(int output, int input)
{
    return "整理完成！最后输出总个数[" + std::to_string(output) + "], 原总个数[" + std::to_string(input) + "]！";
}

} // namespace listora::testing
