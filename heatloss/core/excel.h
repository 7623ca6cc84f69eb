// Workbook sheets through the table-access library.
#pragma once

#include "heatloss/core/variant_text.h"
#include "platform/base/cstring.h"

class CData;

// Opens the workbook `path` ("Excel 8.0") and its sheet `sheet` with the
// query `sql` in `data`, which then reports its own errors. 0 when both are
// open; -1 when the workbook did not open, -2 when the sheet did not (the
// workbook is closed again); each failure is shown first.
int OtevriTabulkuExcel(CData& data, CString path, CString sheet, CString sql);
