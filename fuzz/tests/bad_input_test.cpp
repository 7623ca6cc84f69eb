// What a bad file gets: the operation fails with a message, and nothing
// already on disk or in memory is damaged. One broken file of each kind the
// suite reads from elsewhere, each broken in the ways files do get broken:
// cut short, overwritten with something else, or another kind of file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dbf/dbf.h"
#include "heatloss/core/building_data.h"
#include "heatloss/core/hko_document.h"
#include "heatloss/core/results_export.h"
#include "heatloss/core/rooms_table.h"
#include "heatloss/core/testsupport/sample_building.h"
#include "platform/base/inifile.h"
#include "platform/base/registry.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/msgbox_script.h"
#if KELVO_FUZZ_HAVE_DAO
#include "platform/dao/dao.h"
#include "platform/dao/workbook.h"
#endif

using kelvo::testing::MessageBoxScript;
using kelvo::testing::ReadFileBytes;
using kelvo::testing::WriteFixtureFile;

namespace {

struct Field {
  const char* name;
  char type;
  int length;
};

// A table written by the table library itself.
std::string TableBytes(const std::vector<Field>& fields, const std::vector<std::vector<std::string>>& rows) {
  for (size_t i = 1; i <= fields.size(); ++i)
    dbf_lay_out_field(&dbf_a, int(i), fields[i - 1].name, fields[i - 1].type, fields[i - 1].length, 0);
  dbf_a.record_count = int(rows.size());
  const std::string path = kelvo::testing::MakeTempDir("table") + "/t.dbf";
  FILE* f = dbf_open(path.c_str(), "wb");
  EXPECT_NE(f, nullptr);
  if (!f) return {};
  dbf_write_header(f);
  std::vector<char> record(size_t(dbf_a.record_length) + 1);
  for (const auto& row : rows) {
    for (size_t i = 1; i <= fields.size(); ++i) std::snprintf(dbf_a.value[i], DBF_VALUE_SIZE, "%s", row[i - 1].c_str());
    dbf_format_record(record.data());
    fputs(record.data(), f);
  }
  fclose(f);
  return ReadFileBytes(path);
}

// A project rooms table of two rooms, as the project manager makes it.
std::string RoomsTable() {
  std::vector<Field> fields;
  static char names[TM_POCET_POLI][11];
  for (int i = 0; i < TM_POCET_POLI; ++i) {
    std::snprintf(names[i], sizeof names[i], "POLE%d", i + 1);
    fields.push_back({names[i], 'C', 8});
  }
  std::vector<std::string> room1(TM_POCET_POLI), room2(TM_POCET_POLI);
  room1[0] = "101", room1[1] = "Kuchyn", room1[13] = "NE";
  room2[0] = "102", room2[1] = "Pokoj", room2[13] = "ANO";
  return TableBytes(fields, {room1, room2});
}

std::string DocumentText() {
  auto b = std::make_unique<HykoBudova>();
  PostavJednuMistnost(*b);
  return TextDokumentu(*b);
}

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  return names;
}

struct Broken {
  const char* what;
  std::string bytes;
};

// ---- a document --------------------------------------------------------------

TEST(BadDocument, LeavesTheOpenBuildingAndTheFileAsTheyWere) {
  const std::string good = DocumentText();
  // The 19th line holds the number of rooms + 1.
  size_t countLine = 0;
  for (int line = 1; line < 19; ++line) countLine = good.find('\n', countLine) + 1;
  const std::string overCapacity =
      good.substr(0, countLine) + "500" + good.substr(good.find('\n', countLine));
  const std::string lines = good.substr(0, good.find("N\n"));  // ends inside the room
  const Broken cases[] = {
      {"a table in place of a document", RoomsTable()},
      {"cut inside a room", lines},
      {"overwritten with zeros from the middle", good.substr(0, good.size() / 2) + std::string(200, '\0')},
      {"a room count beyond the capacity", overCapacity},
      {"empty", ""},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.what);
    PostavJednuMistnost(theBudova);
    std::strcpy(theBudova.UdajeBudovy.Lokalita, "Brno");
    StavDat = 2;
    auto before = std::make_unique<HykoBudova>(theBudova);
    const std::string path = kelvo::testing::WorkDir() + "/vadny.hko";
    WriteFixtureFile(path, c.bytes);
    std::snprintf(CestaDokumentu, sizeof CestaDokumentu, "%s", path.c_str());
    DokumentBezNazvu = 0;
    {
      MessageBoxScript boxes;
      boxes.Expect({.textContains = "The open data are kept unchanged.", .caption = "Hyko - error"});
      EXPECT_EQ(0, NactiData());
    }
    EXPECT_EQ(0, std::memcmp(before.get(), &theBudova, sizeof(HykoBudova)));
    EXPECT_EQ(2, StavDat);
    EXPECT_EQ(ReadFileBytes(path), c.bytes);
  }
}

// ---- a table -----------------------------------------------------------------

TEST(BadTable, ExportIntoABrokenRoomsTableWritesNothing) {
  const std::string good = RoomsTable();
  const size_t headerLength = 32 + 32 * TM_POCET_POLI + 1;
  const Broken cases[] = {
      {"not a table", "\x30" + good.substr(1)},
      {"cut inside its header", good.substr(0, headerLength / 2)},
      {"cut inside its last record", good.substr(0, good.size() - 10)},
      {"a table of too few fields", TableBytes({{"CISLO", 'C', 8}, {"NAZEV", 'C', 20}}, {{"101", "Kuchyn"}})},
      {"a document in place of the table", DocumentText()},
  };
  std::vector<RadekVysledku> rows(1);
  rows[0].Poradi = 1;
  rows[0].Cislo = "103";
  rows[0].Nazev = "Loznice";
  rows[0].Ti = "20";
  rows[0].Ztrata = "950";
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = kelvo::testing::MakeTempDir("rooms");
    const std::string path = folder + "/MISTNOST.DBF";
    WriteFixtureFile(path, c.bytes);
    MessageBoxScript boxes;
    boxes.AnswerOthersWith(IDOK);
    EXPECT_EQ(EXPORT_CHYBA, ZapisVysledkyDoTabulky(path.c_str(), rows, [] { return int(VOLBA_PREPSAT_VSE); }));
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_NE(boxes.Shown().back().text.Find("Nothing was written into the rooms table"), -1)
        << kelvo::testing::DescribeBox(boxes.Shown().back());
    EXPECT_EQ(ReadFileBytes(path), c.bytes);
    EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"MISTNOST.DBF"});
  }
}

// ---- an ini file -------------------------------------------------------------

// The lines of an ini file as its reader splits them (LF, one CR before it dropped).
std::vector<std::string> IniLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    pos = end + 1;
  }
  return lines;
}

TEST(BadIni, ReadsWhatItCanAndAWriteKeepsEveryLine) {
  const std::string good = "[Nastaveni]\r\nCesta=/data\r\n";
  const Broken cases[] = {
      {"binary bytes and zeros after the section", good + std::string("\x00\x01\xFF=\x00[\r\x1A", 8) + "\r\n"},
      {"lines ending in CR only", good + "Sloupce=12\rRadky=3\r"},
      {"a section header never closed", good + "[Okno\r\nLevy=4\r\n"},
      {"keys before any section", "Osamely=1\r\n" + good},
      {"a line of 100000 characters", good + std::string(100000, 'x') + "\r\n"},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = kelvo::testing::MakeTempDir("ini") + "/EDITOR.INI";
    WriteFixtureFile(path, c.bytes);
    char value[64];
    GetPrivateProfileString("Nastaveni", "Cesta", "", value, sizeof value, path.c_str());
    EXPECT_STREQ(value, "/data");
    GetPrivateProfileString("Nastaveni", "Chybi", "vychozi", value, sizeof value, path.c_str());
    EXPECT_STREQ(value, "vychozi");

    ASSERT_TRUE(WritePrivateProfileString("Nastaveni", "Novy", "1", path.c_str()));
    std::vector<std::string> after = IniLines(ReadFileBytes(path));
    std::vector<std::string> expected = IniLines(c.bytes);
    auto at = std::find(after.begin(), after.end(), "Novy=1");
    ASSERT_NE(at, after.end());
    after.erase(at);
    EXPECT_EQ(after, expected);
  }
}

// ---- the registry store ------------------------------------------------------

std::string StoreValue(const char* subKey, const char* name) {
  HKEY key = nullptr;
  if (RegOpenKey(HKEY_CURRENT_USER, subKey, &key) != ERROR_SUCCESS) return "<no key>";
  char data[256] = {};
  DWORD type = 0, size = sizeof data;
  LONG rc = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS && type == REG_SZ ? std::string(data) : "<no value>";
}

void WriteStore(const std::string& text) {
  const std::string path = kelvo::testing::UserFolder() + "registry.txt";
  std::filesystem::remove(path);
  WriteFixtureFile(path, text);
}

TEST(BadRegistry, ReadsWhatItCanAndAWriteKeepsIt) {
  const std::string good =
      "[HKEY_CURRENT_USER\\Software\\Kelvo 92\\DomitekMirto\\Main]\n\"Cesta\"=sz:\"/home/k/Sada\"\n";
  const Broken cases[] = {
      {"binary bytes between the lines", std::string("\x01\xFF\xFE\x00garbage\n", 12) + good + std::string("\x00\x00\x7F\n", 4)},
      {"a value of no known kind and an unterminated text", good + "\"X\"=qword:12\n\"Y\"=sz:\"open\n"},
      {"a key line without its bracket and values before any key", "\"Z\"=sz:\"lost\"\n[HKEY_CURRENT_USER\\A\n" + good},
      {"a key of another root and one cut short", "[HKEY_USERS\\X]\n\"Q\"=dword:1\n" + good + "[HKEY_CURR"},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.what);
    WriteStore(c.bytes);
    EXPECT_EQ(StoreValue("Software\\Kelvo 92\\DomitekMirto\\Main", "Cesta"), "/home/k/Sada");
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Kelvo 92\\Sorn", &key), ERROR_SUCCESS);
    const char text[] = "ano";
    EXPECT_EQ(RegSetValueEx(key, "Okno", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(StoreValue("Software\\Kelvo 92\\DomitekMirto\\Main", "Cesta"), "/home/k/Sada");
    EXPECT_EQ(StoreValue("Software\\Kelvo 92\\Sorn", "Okno"), "ano");
  }
}

// A damaged key line of 60000 '\' once made a key of every one, recursively
// with the whole path so far: seconds, gigabytes, then a stack overflow.
TEST(BadRegistry, AKeyLineOfBackslashesIsReadQuickly) {
  const std::string good = "[HKEY_CURRENT_USER\\Software\\Kelvo 92]\n\"Jazyk\"=sz:\"cz\"\n";
  WriteStore("[HKEY_CURRENT_USER" + std::string(60000, '\\') + "x]\n" + good);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(StoreValue("Software\\Kelvo 92", "Jazyk"), "cz");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

#if KELVO_FUZZ_HAVE_DAO
// ---- a workbook --------------------------------------------------------------

TEST(BadWorkbook, IsRefusedAndNotRewritten) {
  kelvo::dao::XlWorkbook book;
  book.sheets.push_back({"Cenik", {{{kelvo::dao::XlCell::Text, 0, "Nazev"}, {kelvo::dao::XlCell::Text, 0, "Cena"}},
                                   {{kelvo::dao::XlCell::Text, 0, "Ventil"}, {kelvo::dao::XlCell::Number, 99.5, ""}}}});
  std::vector<uint8_t> written;
  std::string error;
  ASSERT_TRUE(kelvo::dao::WriteWorkbook(book, &written, &error)) << error;
  const std::string good(written.begin(), written.end());
  const Broken cases[] = {
      {"cut in half", good.substr(0, good.size() / 2)},
      {"its directory overwritten", good.substr(0, 512) + std::string(good.size() - 512, '\xFF')},
      {"a table in place of a workbook", RoomsTable()},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = kelvo::testing::MakeTempDir("book");
    const std::string path = folder + "/cenik.xls";
    WriteFixtureFile(path, c.bytes);
    CDaoDatabase db;
    bool refused = false;
    try {
      db.Open(path.c_str(), FALSE, FALSE, "Excel 8.0");
    } catch (CDaoException* e) {
      refused = true;
      e->Delete();
    }
    EXPECT_TRUE(refused);
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(ReadFileBytes(path), c.bytes);
    EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"cenik.xls"});
  }
}
#endif

}  // namespace
