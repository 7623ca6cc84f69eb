// Makes a workbook of one sheet, adds rows through a recordset, then changes
// one value of every row, and closes: the workbook is written when the
// recordset closes, so the changes should cost far less than one write each.
//   workbook_bench [path [rows]]     (default /tmp/workbook_bench.xls, 4000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/dao/dao.h"
#include "platform/base/bench_usage.h"

using kelvo::SecondsSince;

int main(int argc, char** argv) {
  if (int status = kelvo::BenchUsage(argc, argv, "workbook_bench [path [rows]]   (default /tmp/workbook_bench.xls, 4000)"); status >= 0) return status;
  const char* path = argc > 1 ? argv[1] : "/tmp/workbook_bench.xls";
  const long rows = argc > 2 ? std::atol(argv[2]) : 4000;
  std::remove(path);
  try {
    CDaoDatabase db;
    db.Open(path, FALSE, FALSE, "Excel 8.0");
    {
      CDaoTableDef td(&db);
      td.Create("Data");
      td.CreateField("Nazev", dbText, 30);
      td.CreateField("Vykon", dbDouble, 0);
      td.Append();
    }
    auto start = std::chrono::steady_clock::now();
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, "SELECT * FROM [Data$]");
    for (long i = 0; i < rows; ++i) {
      rs.AddNew();
      rs.SetFieldValue(0, COleVariant("Radiator"));
      rs.SetFieldValue(1, COleVariant(double(i)));
      rs.Update();
    }
    std::printf("add     %8.3f s  %ld rows\n", SecondsSince(start), rows);
    start = std::chrono::steady_clock::now();
    rs.MoveFirst();
    for (long i = 0; i < rows && !rs.IsEOF(); ++i, rs.MoveNext()) {
      rs.Edit();
      rs.SetFieldValue(1, COleVariant(double(i) * 1.5));
      rs.Update();
    }
    std::printf("change  %8.3f s  %ld values\n", SecondsSince(start), rows);
    start = std::chrono::steady_clock::now();
    rs.Close();
    std::printf("close   %8.3f s  the workbook written once\n", SecondsSince(start));
    db.Close();
  } catch (CDaoException* e) {
    std::fprintf(stderr, "%s\n", e->m_pErrorInfo ? e->m_pErrorInfo->m_strDescription.GetString() : "DAO error");
    e->Delete();
    return 1;
  }
  return 0;
}
