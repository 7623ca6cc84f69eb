// The language version of the suite ("Cz", ...), as the project manager keeps
// it for every program: Qt's own dialogs (files, printing, colours) and the
// platform's own texts (print preview, print and page dialogs, find) speak it,
// as the suite's resources do.
#pragma once

#include "platform/base/cstring.h"

// Reads the suite's language version from the settings, loads Qt's
// translations for it and switches the platform's texts. Run at the start of
// every program; false when Qt has no translations of that language.
bool AfxLoadLanguage_();
// A value of the suite's settings that the project manager keeps for every
// program (key "Software\Kelvo 92\DomitekMirto\Main"); "" when unset.
CString AfxSuiteSetting_(LPCTSTR name);
// The language version read last ("" before AfxLoadLanguage_, or when unset).
CString AfxLanguage_();

namespace ui {
// A text of the platform itself in the language version (the English text
// when there is no version of it).
const char* PlatformText(const char* english);
}  // namespace ui
