// Formatting shared by the core's sources (not part of its interface).
#pragma once

#include "platform/base/cstring.h"

namespace editcore::detail {

// A CString printed with printf's format.
CString Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "The file cannot be written" with the cause the errno of the failure gives.
CString CannotWrite(const CString& path, int error);

}  // namespace editcore::detail
