// The text of a value that the CAD link or a workbook returns.
#pragma once

#include "platform/automation/variant.h"
#include "platform/base/cstring.h"

// The text of a value by its type; `decimals` -1 means the default of 0.
CString VariantNaText(const VARIANT* v, int decimals);
