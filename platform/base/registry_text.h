// The settings store's text in memory, so that its reader and writer can be
// checked without files (the fuzz targets). The programs use registry.h only.
#pragma once

#include <string>

namespace kelvo::registry {

// The store holds what `text` says, as if it had read it from its file, until
// that file changes; the registry functions then answer from it.
void LoadStoreText(const std::string& text);
// The text the store would write for what it holds now.
std::string StoreText();

}  // namespace kelvo::registry
