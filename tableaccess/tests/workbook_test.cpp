#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/encoding.h"
#include "platform/dao/tests/soffice.h"
#include "platform/testing/msgbox_script.h"
#include "tableaccess/tests/fixture.h"

using fixture::work;

// The energy label's use: a workbook that another program made, opened with
// the workbook driver, its cells read and written by column and row.
TEST(CDataWorkbook, CellsOfAWorkbookMadeElsewhereAreReadAndWritten) {
    if (!kelvo::testing::HaveSoffice()) GTEST_SKIP() << "soffice (libreoffice-calc-nogui) is not installed";
    {
        std::ofstream csv(kelvo::testing::WorkDir() + "/EnStitek.csv");
        csv << Cp1250ToUtf8("Položka,Hodnota\nPlocha,120.5\nObjem,300\nTřída,2\n");
    }
    ASSERT_TRUE(kelvo::testing::RunSoffice("--infilter='Text - txt - csv (StarCalc):44,34,76' --convert-to xls EnStitek.csv"));

    CData d;
    d.m_bShowErrors = 1;
    ASSERT_EQ(d.Open(work("EnStitek.xls"), "Excel 8.0", 0, 0), 1);
    ASSERT_EQ(d.OpenTable("EnStitek$", "", 0), 1);
    EXPECT_EQ(d.m_nRecordCount, 3);
    EXPECT_EQ(d.m_nCurrentRow, 0);
    CString s;
    ASSERT_EQ(d.GetStringValue(0, s, 2, -1), 1);
    EXPECT_EQ(s, "Třída");
    ASSERT_EQ(d.GetStringValue(1, s, 0, 1), 1);
    EXPECT_EQ(s, "120.5");
    ASSERT_EQ(d.SetStringValue(1, "250.75", 1), 1);
    ASSERT_EQ(d.SetStringValue(0, "Obestavěný prostor", 1), 1);
    {
        // A row past the end is the engine's error, shown, and adds nothing.
        kelvo::testing::MessageBoxScript boxes;
        boxes.Expect({.textContains = "Invalid argument.", .flags = MB_YESNO, .answer = IDNO});
        EXPECT_EQ(d.SetStringValue(1, "1", 3), 0);
    }
    d.CloseTable();
    d.Close();

    ASSERT_TRUE(kelvo::testing::RunSoffice(std::string("--convert-to ") + kelvo::testing::CsvFilter() +
                                           " --outdir out EnStitek.xls"));
    EXPECT_EQ(kelvo::testing::ReadWholeFile(kelvo::testing::WorkDir() + "/out/EnStitek-EnStitek.csv"),
              Cp1250ToUtf8("Položka,Hodnota\nPlocha,120.5\nObestavěný prostor,250.75\nTřída,2\n"));
}
