#include "platform/ui/language.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <algorithm>
#include <cstring>

#include "platform/base/registry.h"

namespace {

CString g_language;
QTranslator* g_qt = nullptr;

// The language versions of the suite and Qt's names of their languages.
struct Version {
  const char* suite;
  const char* qt;
};
const Version kVersions[] = {{"Cz", "cs"}, {"Sk", "sk"}, {"De", "de"}, {"En", "en"}, {"Pl", "pl"}};

struct Text {
  const char* english;
  const char* czech;
};
const Text kCzech[] = {
    {"Print Preview", "Náhled tisku"},
    {"&Print...", "&Tisk..."},
    {"&Next Page", "&Další strana"},
    {"Pre&v Page", "&Předchozí strana"},
    {"Zoom &In", "Z&většit"},
    {"Zoom &Out", "Z&menšit"},
    {"&Close", "&Zavřít"},
    {"Page %u of %u", "Strana %u z %u"},
    {"Page %u", "Strana %u"},
    {"OK", "OK"},
    {"Cancel", "Storno"},
    {"Print", "Tisk"},
    {"Print Setup", "Nastavení tisku"},
    {"Page Setup", "Vzhled stránky"},
    {"Printer", "Tiskárna"},
    {"&Name:", "&Název:"},
    {"Print to &file", "Tisk do &souboru"},
    {"&File:", "&Soubor:"},
    {"&Browse...", "&Procházet..."},
    {"Paper", "Papír"},
    {"Si&ze:", "&Velikost:"},
    {"Orientation", "Orientace"},
    {"P&ortrait", "Na &výšku"},
    {"L&andscape", "Na &šířku"},
    {"Print range", "Rozsah tisku"},
    {"&All", "&Vše"},
    {"Pa&ges", "&Stránky"},
    {"&from:", "&od:"},
    {"&to:", "&do:"},
    {"Number of &copies:", "Počet &kopií:"},
    {"Margins (millimetres)", "Okraje (milimetry)"},
    {"&Left:", "&Levý:"},
    {"&Right:", "&Pravý:"},
    {"&Top:", "&Horní:"},
    {"&Bottom:", "&Dolní:"},
    {"Find", "Najít"},
    {"Replace", "Nahradit"},
    {"Fi&nd what:", "&Najít:"},
    {"Re&place with:", "Nahradit &čím:"},
    {"Match &whole word only", "Jen &celá slova"},
    {"Match &case", "&Rozlišovat velikost"},
    {"Search &down", "Hledat &dolů"},
    {"&Find Next", "Najít &další"},
    {"&Replace", "Nah&radit"},
    {"Replace &All", "Nahradit &vše"},
    {"The help page was not found:\n%s", "Stránka nápovědy nebyla nalezena:\n%s"},
    {"The help page cannot be opened:\n%s", "Stránku nápovědy nelze otevřít:\n%s"},
    {"Help", "Nápověda"},
};

bool Czech() { return g_language.CompareNoCase("Cz") == 0; }

}  // namespace

CString AfxSuiteSetting_(LPCTSTR name) {
  CString result;
  HKEY key = nullptr;
  if (RegOpenKey(HKEY_CURRENT_USER, "Software\\Kelvo 92\\DomitekMirto\\Main", &key) == ERROR_SUCCESS) {
    char value[4096] = "";
    DWORD type = 0, size = sizeof value - 1;
    if (RegQueryValueEx(key, name, nullptr, &type, (BYTE*)value, &size) == ERROR_SUCCESS && type == REG_SZ) {
      value[std::min<DWORD>(size, sizeof value - 1)] = '\0';
      result = value;
    }
    RegCloseKey(key);
  }
  return result;
}

bool AfxLoadLanguage_() {
  g_language = AfxSuiteSetting_("JazykovaVerze");
  if (g_qt) {
    QCoreApplication::removeTranslator(g_qt);
    delete g_qt;
    g_qt = nullptr;
  }
  const char* qtName = nullptr;
  for (const Version& v : kVersions)
    if (g_language.CompareNoCase(v.suite) == 0) qtName = v.qt;
  if (!qtName || !qApp || std::strcmp(qtName, "en") == 0) return false;
  auto* translator = new QTranslator;
  if (!translator->load(QStringLiteral("qtbase_") + QLatin1String(qtName),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  g_qt = translator;
  return true;
}

CString AfxLanguage_() { return g_language; }

namespace ui {
const char* PlatformText(const char* english) {
  if (Czech())
    for (const Text& t : kCzech)
      if (std::strcmp(t.english, english) == 0) return t.czech;
  return english;
}
}  // namespace ui
