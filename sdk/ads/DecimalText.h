// A float as the shortest decimal text that reads back as the same value ("20", "19.999998").
#pragma once

#include <string>

namespace Brisko {

std::string DecimalText(float value);

}  // namespace Brisko
