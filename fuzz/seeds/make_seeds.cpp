// Writes the seeds of the other fuzz targets with the suite's own writers:
// make_seeds <corpus folder>; each target's seeds go to <corpus folder>/<target>.
#include <cstdio>
#include <filesystem>
#include <string>

#include "fuzz/harness/fuzz_support.h"
#include "heatloss/core/building_data.h"
#include "heatloss/core/hko_document.h"
#include "heatloss/core/testsupport/sample_building.h"
#include "platform/base/inifile.h"
#include "platform/base/registry.h"
#include "platform/base/winfile.h"

namespace {

bool Documents(const std::string& dir) {
  PostavJednuMistnost(theBudova);
  if (!UlozDokument((dir + "/one-room.hko").c_str())) return false;
  theBudova = HykoBudova();
  std::snprintf(theBudova.UdajeBudovy.NazevProjektu1, sizeof theBudova.UdajeBudovy.NazevProjektu1, "Rodinný dům");
  return UlozDokument((dir + "/no-rooms.hko").c_str());
}

bool Inis(const std::string& dir) {
  const std::string a = dir + "/editor.ini", b = dir + "/quoted.ini";
  return WritePrivateProfileString("Nastaveni", "Cesta", "/home/kelvo/Kelvo 92/Data", a.c_str()) &&
         WritePrivateProfileString("Nastaveni", "Sloupce", "12", a.c_str()) &&
         WritePrivateProfileString("Okno", "Levy", "-4", a.c_str()) &&
         WritePrivateProfileString("Okno", "Nazev", "Úpravy tabulky", a.c_str()) &&
         WritePrivateProfileString("Soubory", "Posledni", "\"  s mezerami  \"", b.c_str()) &&
         WritePrivateProfileString("Soubory", "Prazdny", "", b.c_str()) &&
         WritePrivateProfileString("Jine", "Klic", "a=b;c", b.c_str());
}

bool Registry(const std::string& dir) {
  const std::string store = fuzz::WorkFolder() + "/config/kelvo92/registry.txt";
  HKEY key = nullptr;
  if (RegCreateKey(HKEY_CURRENT_USER, "Software\\Kelvo 92\\DomitekMirto\\Main", &key) != ERROR_SUCCESS) return false;
  const char path[] = "/home/kelvo/Kelvo 92/Sada \"A\" 100%";
  DWORD number = 0x12345678;
  const BYTE bytes[] = {0, 1, 0xFE, 0xFF};
  bool ok = RegSetValueEx(key, "Cesta", 0, REG_SZ, reinterpret_cast<const BYTE*>(path), sizeof path) == ERROR_SUCCESS &&
            RegSetValueEx(key, "Počet", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4) == ERROR_SUCCESS &&
            RegSetValueEx(key, "Data", 0, REG_BINARY, bytes, sizeof bytes) == ERROR_SUCCESS;
  RegCloseKey(key);
  HKEY other = nullptr;
  ok = ok && RegCreateKey(HKEY_LOCAL_MACHINE, "Software\\Kelvo 92\\Sorn\\Okno]", &other) == ERROR_SUCCESS;
  RegCloseKey(other);
  ok = ok && std::filesystem::copy_file(store, dir + "/store.txt", std::filesystem::copy_options::overwrite_existing);
  return ok;
}

bool Texts(const std::string& dir) {
  FILE* f = fopen((dir + "/lines.txt").c_str(), "w");
  if (!f) return false;
  fputs("První řádek\nsecond line\r\n\n\rlast without end", f);
  fclose(f);
  f = fopen((dir + "/ctrl-z.txt").c_str(), "wb");
  if (!f) return false;
  fputs("text\r\nbefore\r\x1A after", f);
  return fclose(f) == 0;
}

bool CommandLines(const std::string& dir) {
  const char* const lines[] = {
      "Zavo.exe \"/home/kelvo/Kelvo 92/Zakazky/rozpocet 1.dbf\" /p",
      "\"/home/kelvo/Kelvo 92/Sorn.exe\" a\\\\\\\"b \"c d\\\\\" \"\"\"\" e\tf",
  };
  int n = 0;
  for (const char* line : lines) {
    FILE* f = fopen((dir + "/line" + std::to_string(++n) + ".txt").c_str(), "wb");
    if (!f) return false;
    fputs(line, f);
    fclose(f);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  const std::string root = argv[1];
  fuzz::WorkFolder();
  for (const char* t : {"hko", "ini", "registry", "textfile", "cmdline"}) std::filesystem::create_directories(root + "/" + t);
  bool ok = Documents(root + "/hko") && Inis(root + "/ini") && Registry(root + "/registry") &&
            Texts(root + "/textfile") && CommandLines(root + "/cmdline");
  return ok ? 0 : 1;
}
