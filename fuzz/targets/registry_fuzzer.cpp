// The registry store's file from elsewhere (hand-edited, cut short, another
// version's): every key walked and every value enumerated and queried with
// buffers of exactly the size asked for, then one value written. The write
// must keep every key and value as the store read them. Every input is read
// from memory and the text the store would write read again; a part of them
// also goes through the store's file with a real write.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "fuzz/harness/fuzz_support.h"
#include "platform/base/encoding.h"
#include "platform/base/paths.h"
#include "platform/base/registry.h"
#include "platform/base/registry_text.h"

namespace {

struct Walk {
  std::set<std::string> keys;
  std::map<std::pair<std::string, std::string>, std::pair<DWORD, std::string>> values;
};

std::string Fold(const std::string& s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(Cp1250ToLower(static_cast<unsigned char>(c)));
  return out;
}

void Values(HKEY key, const std::string& path, Walk& walk, bool query) {
  for (DWORD index = 0;; ++index) {
    char name[4096];
    DWORD cchName = sizeof name;
    DWORD type = 0, cbData = 0;
    LONG rc = RegEnumValue(key, index, name, &cchName, nullptr, &type, nullptr, &cbData);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc == ERROR_MORE_DATA) continue;  // a name longer than any the suite uses
    FUZZ_CHECK(rc == ERROR_SUCCESS, "enumerating a value failed");
    std::string valueName(name, cchName);
    std::unique_ptr<BYTE[]> data(new BYTE[cbData ? cbData : 1]);
    DWORD cb = cbData;
    DWORD cchAgain = sizeof name;
    rc = RegEnumValue(key, index, name, &cchAgain, nullptr, &type, data.get(), &cb);
    FUZZ_CHECK(rc == ERROR_SUCCESS && cb == cbData, "a value does not fit the size it asked for");
    std::string bytes(reinterpret_cast<char*>(data.get()), cb);
    if (cbData > 0) {
      DWORD shortCb = cbData - 1;
      cchAgain = sizeof name;
      rc = RegEnumValue(key, index, name, &cchAgain, nullptr, &type, data.get(), &shortCb);
      FUZZ_CHECK(rc == ERROR_MORE_DATA && shortCb == cbData, "a buffer one byte short is not refused");
    }
    if (query && valueName.find('\0') == std::string::npos) {
      DWORD qType = 0, qCb = cbData;
      std::unique_ptr<BYTE[]> q(new BYTE[cbData ? cbData : 1]);
      rc = RegQueryValueEx(key, valueName.c_str(), nullptr, &qType, q.get(), &qCb);
      FUZZ_CHECK(rc == ERROR_SUCCESS, "an enumerated value cannot be queried");
    }
    walk.values[{Fold(path), Fold(valueName)}] = {type, bytes};
  }
}

void WalkKey(HKEY key, const std::string& path, Walk& walk, int depth, bool query) {
  walk.keys.insert(Fold(path));
  Values(key, path, walk, query);
  if (depth > 200) return;
  for (DWORD index = 0;; ++index) {
    char name[4096];
    DWORD cchName = sizeof name;
    LONG rc = RegEnumKeyEx(key, index, name, &cchName, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc == ERROR_MORE_DATA) continue;
    FUZZ_CHECK(rc == ERROR_SUCCESS, "enumerating a subkey failed");
    std::string child(name, cchName);
    // An empty name opens the key itself again.
    if (child.empty() || child.find('\0') != std::string::npos) continue;
    HKEY sub = nullptr;
    rc = RegOpenKeyEx(key, child.c_str(), 0, KEY_READ, &sub);
    FUZZ_CHECK(rc == ERROR_SUCCESS, "an enumerated subkey does not open");
    WalkKey(sub, path + "\\" + child, walk, depth + 1, query);
    RegCloseKey(sub);
  }
}

Walk WalkAll(bool query) {
  Walk walk;
  WalkKey(HKEY_CURRENT_USER, "HKEY_CURRENT_USER", walk, 0, query);
  WalkKey(HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE", walk, 0, query);
  WalkKey(HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT", walk, 0, query);
  return walk;
}


// Every key and value of `before` is in `after` as it was.
void CheckKept(const Walk& before, const Walk& after, const char* what) {
  for (const std::string& k : before.keys) FUZZ_CHECK(after.keys.count(k), what);
  for (const auto& [where, value] : before.values) {
    if (where.first == "hkey_current_user\\software\\kelvo 92\\fuzz" && where.second == "probe") continue;
    auto it = after.values.find(where);
    FUZZ_CHECK(it != after.values.end() && it->second == value, what);
  }
}

// From memory, in a user folder without a store file: what the store would
// write reads again into the same keys and values, and is written alike.
void CheckText(std::string_view bytes) {
  static const std::string home = fuzz::WorkFolder() + "/home-memory";
  ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  kelvo::registry::LoadStoreText(std::string(bytes));
  const Walk before = WalkAll(true);
  const std::string text = kelvo::registry::StoreText();
  kelvo::registry::LoadStoreText(text);
  const Walk after = WalkAll(false);
  CheckKept(before, after, "what the store writes does not read back as it was");
  CheckKept(after, before, "what the store writes reads back with more than it held");
  FUZZ_CHECK(kelvo::registry::StoreText() == text, "the store's text, read again, is written otherwise");
}

void CheckFile(std::string_view bytes) {
  // Two user folders in turn: the store sees another file each time, however
  // quickly the runs follow each other.
  static unsigned run = 0;
  const std::string home = fuzz::WorkFolder() + ((run++ % 2) ? "/home-a" : "/home-b");
  ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  GetUserFolder();
  fuzz::WriteBytes(home + "/kelvo92/registry.txt", bytes);

  const Walk before = WalkAll(true);

  HKEY key = nullptr;
  FUZZ_CHECK(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Kelvo 92\\Fuzz", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr) == ERROR_SUCCESS,
             "creating a key failed");
  const char text[] = "fuzz value";
  FUZZ_CHECK(RegSetValueEx(key, "Probe", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text) == ERROR_SUCCESS,
             "writing a value failed");
  RegCloseKey(key);

  CheckKept(before, WalkAll(false), "writing a value lost or changed another");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietMessageBoxes quiet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckText(bytes);
  if (fuzz::ThroughFiles(data, size)) CheckFile(bytes);
  return 0;
}
