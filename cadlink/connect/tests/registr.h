// Tests write the registry values an installation would have left.
#pragma once

#include "platform/base/registry.h"

#include <gtest/gtest.h>

#include <cstring>

inline void ZapisDoRegistru(HKEY koren, const char* klic, const char* nazev, const char* text)
{
    HKEY h = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(koren, klic, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                            KEY_WRITE, nullptr, &h, nullptr));
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(h, nazev, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                           DWORD(std::strlen(text) + 1)));
    RegCloseKey(h);
}
