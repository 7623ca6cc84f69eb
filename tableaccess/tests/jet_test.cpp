// Jet (.mdb) files written outside the suite, through CData: read, never written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/testing/msgbox_script.h"
#include "tableaccess/tests/fixture.h"

using fixture::work;

namespace {

std::string bytesOf(const CString& path) {
    std::ifstream in(path.GetString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The committed Jet file copied into the test's folder: what a refused write
// would spoil is the copy.
CString usersMdb() {
    const CString path = work("users.mdb");
    std::filesystem::copy_file(kelvo::testing::SourceDir() + "/tableaccess/tests/data/jet4_users.mdb",
                               path.GetString(), std::filesystem::copy_options::overwrite_existing);
    return path;
}

}  // namespace

TEST(JetFiles, TablesColumnsAndValuesReadWithTheirTypes) {
    CData d;
    ASSERT_EQ(d.Open(usersMdb(), "Access", 0, 0), 1);
    ASSERT_EQ(d.m_nTableCount, 1);
    EXPECT_EQ(d.m_aTableNames[0], "Users");
    ASSERT_EQ(d.OpenTable("Users"), 1);
    ASSERT_EQ(d.m_nColumnCount, 5);
    ASSERT_EQ(d.m_nRecordCount, 3);
    struct Column {
        const char* name;
        int type;
    } columns[] = {{"UserId", dbLong},      {"UserName", dbText},      {"UserSex", dbText},
                   {"UserBirthday", dbDate}, {"UserMarried", dbBoolean}};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(d.m_aColumnNames[c], columns[c].name) << c;
        EXPECT_EQ(d.m_aColumnTypes[c], columns[c].type) << c;
    }
    EXPECT_EQ(d.m_aColumnSizes[1], 255);

    // The rows as mdb-export lists them; the birthdays as days since 30 December 1899.
    struct Row {
        long id;
        const char* name;
        const char* sex;
        double birthday;
        bool married;
    } rows[] = {{1, "Nuintun", "Male", 32533, true}, {2, "Angela", "Female", 32495, false}};
    for (int r = 0; r < 2; ++r) {
        COleVariant v;
        ASSERT_EQ(d.GetValue("UserId", v, r), 1);
        EXPECT_EQ(v.vt, VT_I4);
        EXPECT_EQ(v.lVal, rows[r].id);
        CString s;
        ASSERT_EQ(d.GetStringValue("UserName", s, r), 1);
        EXPECT_EQ(s, rows[r].name);
        ASSERT_EQ(d.GetStringValue("UserSex", s, r), 1);
        EXPECT_EQ(s, rows[r].sex);
        ASSERT_EQ(d.GetValue("UserBirthday", v, r), 1);
        EXPECT_EQ(v.vt, VT_DATE);
        EXPECT_EQ(v.date, rows[r].birthday);
        ASSERT_EQ(d.GetValue("UserMarried", v, r), 1);
        EXPECT_EQ(v.vt, VT_BOOL);
        EXPECT_EQ(v.boolVal, rows[r].married ? VARIANT_TRUE : VARIANT_FALSE);
    }
    COleVariant v;
    ASSERT_EQ(d.GetValue("UserId", v, 2), 1);
    EXPECT_EQ(v.lVal, 3);
}

TEST(JetFiles, EveryWriteIsRefusedWithTheReasonAndTheFileStaysAsItWas) {
    const CString path = usersMdb();
    const std::string before = bytesOf(path);
    CData d;
    ASSERT_EQ(d.Open(path, "Access", 0, 0), 1);
    ASSERT_EQ(d.OpenTable("Users"), 1);
    d.m_bShowErrors = 1;
    kelvo::testing::MessageBoxScript boxes;
    boxes.AnswerOthersWith(IDNO);
    EXPECT_EQ(d.SetStringValue("UserName", "Jiný", 0), 0);
    EXPECT_EQ(d.AddRow(), 0);
    d.CloseTable();
    EXPECT_EQ(d.DeleteTable("Users"), 0);
    d.AddColBeforeCreateTable("A", dbLong, 4, -2);
    EXPECT_EQ(d.CreateTable("Nova"), 0);
    ASSERT_EQ(boxes.Shown().size(), 4u);
    for (const auto& box : boxes.Shown())
        EXPECT_GE(box.text.Find("can only be read"), 0) << box.text.GetString();

    d.Close();
    EXPECT_EQ(bytesOf(path), before);

    // Nor was the table changed in what was read: it reads as before.
    CData again;
    ASSERT_EQ(again.Open(path, "Access", 0, 0), 1);
    ASSERT_EQ(again.m_nTableCount, 1);
    ASSERT_EQ(again.OpenTable("Users"), 1);
    EXPECT_EQ(again.m_nRecordCount, 3);
    CString s;
    ASSERT_EQ(again.GetStringValue("UserName", s, 0), 1);
    EXPECT_EQ(s, "Nuintun");
}

TEST(JetFiles, ADatabaseTheLibraryCreatesIsAnSqliteFile) {
    const CString path = work("nova.mdb");
    CData d;
    ASSERT_EQ(d.Create(path, "Access"), 1);
    d.AddColBeforeCreateTable("A", dbLong, 4, -2);
    ASSERT_EQ(d.CreateTable("T"), 1);
    d.Close();
    EXPECT_EQ(bytesOf(path).substr(0, 16), std::string("SQLite format 3\0", 16));
}
