// Formatting shared by the core's sources (not part of its interface).
#pragma once

#include "platform/base/cstring.h"

namespace editcore::detail {

// A CString printed with printf's format.
CString Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace editcore::detail
