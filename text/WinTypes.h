// The scalar types that the stored formats and the command and style numbers are
// written in. Defined here once, so every layer agrees on their widths.
#pragma once

#include <cstdint>

using DWORD = std::uint32_t;
using UINT = unsigned int;
