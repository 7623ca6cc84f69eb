#include "platform/base/registry.h"
#include "platform/base/registry_text.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/base/atomicfile.h"
#include "platform/base/encoding.h"
#include "platform/base/paths.h"

// A key handle names a key by its full path; the key itself lives in the store.
struct HKEY__ {
  std::string path;
};

namespace {

const char kStoreName[] = "registry.txt";
const char kLockName[] = "registry.lock";

struct Value {
  std::string name;
  DWORD type = REG_NONE;
  std::string data;  // REG_SZ: the text without its NUL; others: the bytes
};

struct Key {
  std::string path;  // full path as first created, root name included
  std::vector<Value> values;
};

struct FileId {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  long mtimeSec = 0, mtimeNsec = 0, ctimeSec = 0, ctimeNsec = 0;
  bool operator==(const FileId&) const = default;
};

FileId IdOf(const struct stat& st) {
  FileId id;
  id.exists = true;
  id.dev = st.st_dev;
  id.ino = st.st_ino;
  id.size = st.st_size;
  id.mtimeSec = st.st_mtim.tv_sec;
  id.mtimeNsec = st.st_mtim.tv_nsec;
  id.ctimeSec = st.st_ctim.tv_sec;
  id.ctimeNsec = st.st_ctim.tv_nsec;
  return id;
}

std::string Fold(const std::string& s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(Cp1250ToLower(static_cast<unsigned char>(c)));
  return out;
}

const char* RootName(HKEY key) {
  if (key == HKEY_CLASSES_ROOT) return "HKEY_CLASSES_ROOT";
  if (key == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
  if (key == HKEY_LOCAL_MACHINE) return "HKEY_LOCAL_MACHINE";
  return nullptr;
}

bool IsRootPath(const std::string& path) { return path.find('\\') == std::string::npos; }

// A key path of the store's file as the API would have made it: empty parts
// dropped; refused beyond the depth and name length Windows allows, so a
// damaged file cannot make the store build an endless chain of keys.
bool NormalKeyPath(const std::string& raw, std::string& out) {
  constexpr size_t kMaxDepth = 512;
  constexpr size_t kMaxName = 255;
  out.clear();
  size_t depth = 0;
  size_t pos = 0;
  while (pos <= raw.size()) {
    size_t end = raw.find('\\', pos);
    if (end == std::string::npos) end = raw.size();
    if (end > pos) {
      if (end - pos > kMaxName || ++depth > kMaxDepth) return false;
      if (!out.empty()) out += '\\';
      out.append(raw, pos, end - pos);
    }
    pos = end + 1;
  }
  return !out.empty();
}

// --- the text form of the store ---------------------------------------------
// Texts are written in UTF-8; '%', '"', ']', control characters and bytes with
// no character in cp1250 are written as %HH of their cp1250 byte.

bool NeedsEscape(unsigned char c) {
  return c < 0x20 || c == 0x7F || c == '%' || c == '"' || c == ']' || Cp1250ToCodePoint(c) == 0xFFFD;
}

std::string Escape(const std::string& cp1250) {
  std::string out;
  std::string run;
  for (char ch : cp1250) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (NeedsEscape(c)) {
      out += Cp1250ToUtf8(run);
      run.clear();
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    } else {
      run += ch;
    }
  }
  return out + Cp1250ToUtf8(run);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Unescape(const std::string& utf8) {
  std::string out;
  std::string run;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] == '%' && i + 2 < utf8.size() && HexDigit(utf8[i + 1]) >= 0 && HexDigit(utf8[i + 2]) >= 0) {
      out += Utf8ToCp1250(run);
      run.clear();
      out += static_cast<char>(HexDigit(utf8[i + 1]) * 16 + HexDigit(utf8[i + 2]));
      i += 2;
    } else {
      run += utf8[i];
    }
  }
  return out + Utf8ToCp1250(run);
}

// Reads a quoted text at line[pos]; pos moves past the closing quote.
bool ReadQuoted(const std::string& line, size_t& pos, std::string& out) {
  if (pos >= line.size() || line[pos] != '"') return false;
  size_t end = line.find('"', pos + 1);
  if (end == std::string::npos) return false;
  out = Unescape(line.substr(pos + 1, end - pos - 1));
  pos = end + 1;
  return true;
}

class Store {
 public:
  std::mutex mutex;
  std::set<HKEY> handles;

  // The store as the file holds it now.
  void Refresh() {
    std::string path = CurrentPath();
    if (path != m_path) {
      m_path = path;
      m_id = FileId();
      m_keys.clear();
      m_loaded = false;
    }
    struct stat st;
    FileId now;
    if (::stat(m_path.c_str(), &st) == 0) now = IdOf(st);
    if (m_loaded && now == m_id) return;
    Load();
  }

  // Runs change() on the freshly read store under the lock and writes the result.
  template <class F>
  LONG Modify(F change) {
    std::string folder = OsPath(GetUserFolder());
    m_path = folder + kStoreName;
    m_pathFor = PathKey();
    int lock = ::open((folder + kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0) return ERROR_ACCESS_DENIED;
    while (::flock(lock, LOCK_EX) != 0 && errno == EINTR) {
    }
    // A store that is there but cannot be read is not empty: writing our one
    // change over it would drop every other setting of every program.
    if (!Load()) {
      ::flock(lock, LOCK_UN);
      ::close(lock);
      return ERROR_ACCESS_DENIED;
    }
    bool changed = false;
    LONG rc = change(changed);
    if (rc == ERROR_SUCCESS && changed) {
      std::string text = Serialize();
      if (!AtomicWriteOsFile(m_path, text.data(), text.size(), 0600)) {
        rc = ERROR_WRITE_FAULT;
        m_loaded = false;
      } else {
        struct stat st;
        if (::stat(m_path.c_str(), &st) == 0) m_id = IdOf(st);
      }
    }
    ::flock(lock, LOCK_UN);
    ::close(lock);
    return rc;
  }

  // What the file would hold: `text`, read as if from the file as it is now.
  void LoadText(const std::string& text) {
    m_path = FilePath();
    m_pathFor = PathKey();
    m_keys.clear();
    m_loaded = true;
    m_id = FileId();
    struct stat st;
    if (::stat(m_path.c_str(), &st) == 0) m_id = IdOf(st);
    Parse(text);
  }

  std::string Text() const { return Serialize(); }

  Key* Find(const std::string& path) {
    auto it = m_keys.find(Fold(path));
    return it == m_keys.end() ? nullptr : &it->second;
  }

  bool Exists(const std::string& path) { return IsRootPath(path) || Find(path) != nullptr; }

  // Creates the key and its missing parents; true when it was new.
  bool Create(const std::string& path) {
    if (IsRootPath(path) || Find(path)) return false;
    for (size_t slash = path.find('\\'); slash != std::string::npos; slash = path.find('\\', slash + 1)) {
      std::string parent = path.substr(0, slash);
      if (!IsRootPath(parent) && !Find(parent)) m_keys[Fold(parent)] = Key{parent, {}};
    }
    m_keys[Fold(path)] = Key{path, {}};
    return true;
  }

  void Erase(const std::string& path) { m_keys.erase(Fold(path)); }

  std::vector<std::string> Children(const std::string& path) {
    std::string prefix = Fold(path) + "\\";
    std::vector<std::pair<std::string, std::string>> found;
    for (auto it = m_keys.lower_bound(prefix); it != m_keys.end() && it->first.compare(0, prefix.size(), prefix) == 0;
         ++it) {
      if (it->first.find('\\', prefix.size()) != std::string::npos) continue;
      found.emplace_back(it->first, it->second.path.substr(prefix.size()));
    }
    std::vector<std::string> names;
    for (auto& f : found) names.push_back(f.second);
    return names;
  }

 private:
  static std::string FilePath() { return OsPath(GetUserFolder()) + kStoreName; }

  // What the user folder is made of.
  static std::string PathKey() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    return std::string(xdg ? xdg : "-") + '\0' + (home ? home : "-");
  }

  // The store's file, found again only when the environment names another
  // user folder: reading must not make folders or look up names each time.
  std::string CurrentPath() {
    std::string key = PathKey();
    if (m_path.empty() || key != m_pathFor) {
      m_pathFor = key;
      return FilePath();
    }
    return m_path;
  }

  // False when the file is there but could not be read whole; the store is
  // then empty and is read again at the next use.
  bool Load() {
    m_keys.clear();
    m_loaded = true;
    m_id = FileId();
    std::string text;
    struct stat st;
    switch (ReadWholeOsFile(m_path, text, &st)) {
      case WholeFileRead::Missing: return true;
      case WholeFileRead::Failed: m_loaded = false; return false;
      case WholeFileRead::Read: break;
    }
    m_id = IdOf(st);
    Parse(text);
    return true;
  }

  void Parse(const std::string& text) {
    Key* current = nullptr;
    size_t pos = 0;
    while (pos < text.size()) {
      size_t end = text.find('\n', pos);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(pos, end - pos);
      pos = end + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      if (line[0] == '[') {
        size_t close = line.rfind(']');
        current = nullptr;
        if (close == std::string::npos) continue;
        std::string path;
        if (!NormalKeyPath(Unescape(line.substr(1, close - 1)), path) || !RootOf(path)) continue;
        Create(path);
        current = Find(path);
        continue;
      }
      if (!current) continue;
      Value v;
      size_t p = 0;
      if (!ReadQuoted(line, p, v.name) || p >= line.size() || line[p] != '=') continue;
      std::string rest = line.substr(p + 1);
      if (rest.compare(0, 3, "sz:") == 0) {
        size_t q = 3;
        if (!ReadQuoted(rest, q, v.data)) continue;
        v.type = REG_SZ;
      } else if (rest.compare(0, 6, "dword:") == 0) {
        unsigned long d = std::strtoul(rest.c_str() + 6, nullptr, 16);
        v.type = REG_DWORD;
        for (int i = 0; i < 4; ++i) v.data += static_cast<char>((d >> (8 * i)) & 0xFF);
      } else if (rest.compare(0, 4, "hex(") == 0) {
        char* after = nullptr;
        v.type = static_cast<DWORD>(std::strtoul(rest.c_str() + 4, &after, 10));
        if (!after || std::strncmp(after, "):", 2) != 0) continue;
        for (const char* h = after + 2; h[0] && h[1]; h += (h[2] == ',' ? 3 : 2)) {
          if (HexDigit(h[0]) < 0 || HexDigit(h[1]) < 0) break;
          v.data += static_cast<char>(HexDigit(h[0]) * 16 + HexDigit(h[1]));
          if (!h[2]) break;
        }
      } else {
        continue;
      }
      auto same = std::find_if(current->values.begin(), current->values.end(),
                               [&](const Value& x) { return Fold(x.name) == Fold(v.name); });
      if (same == current->values.end())
        current->values.push_back(v);
      else
        *same = v;
    }
  }

  static bool RootOf(const std::string& path) {
    std::string root = Fold(path.substr(0, path.find('\\')));
    return root == "hkey_classes_root" || root == "hkey_current_user" || root == "hkey_local_machine";
  }

  std::string Serialize() const {
    std::string out = "# Settings of the Kelvo 92 programs. Written by the programs; edit with care.\n";
    for (const auto& [folded, key] : m_keys) {
      out += "\n[" + Escape(key.path) + "]\n";
      for (const Value& v : key.values) {
        out += "\"" + Escape(v.name) + "\"=";
        if (v.type == REG_SZ) {
          out += "sz:\"" + Escape(v.data) + "\"";
        } else if (v.type == REG_DWORD && v.data.size() == 4) {
          DWORD d = 0;
          for (int i = 3; i >= 0; --i) d = (d << 8) | static_cast<unsigned char>(v.data[static_cast<size_t>(i)]);
          char buf[16];
          std::snprintf(buf, sizeof buf, "dword:%08x", d);
          out += buf;
        } else {
          out += "hex(" + std::to_string(v.type) + "):";
          for (size_t i = 0; i < v.data.size(); ++i) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%s%02x", i ? "," : "", static_cast<unsigned char>(v.data[i]));
            out += buf;
          }
        }
        out += "\n";
      }
    }
    return out;
  }

  std::string m_path;
  std::string m_pathFor;  // PathKey() when m_path was found
  FileId m_id;
  bool m_loaded = false;
  std::map<std::string, Key> m_keys;  // by folded full path
};

Store& GetStore() {
  static Store store;
  return store;
}

// The full path of key + subKey; false for a handle that is not open.
bool FullPath(Store& store, HKEY key, LPCTSTR subKey, std::string& out) {
  if (const char* root = RootName(key)) {
    out = root;
  } else if (key && store.handles.count(key)) {
    out = key->path;
  } else {
    return false;
  }
  std::string sub(subKey ? subKey : "");
  size_t pos = 0;
  while (pos <= sub.size()) {
    size_t end = sub.find('\\', pos);
    if (end == std::string::npos) end = sub.size();
    if (end > pos) out += "\\" + sub.substr(pos, end - pos);
    pos = end + 1;
  }
  return true;
}

HKEY NewHandle(Store& store, const std::string& path) {
  Key* key = store.Find(path);
  HKEY h = new HKEY__{key ? key->path : path};
  store.handles.insert(h);
  return h;
}

Value* FindValue(Key* key, LPCTSTR name) {
  if (!key) return nullptr;
  std::string folded = Fold(name ? name : "");
  for (Value& v : key->values)
    if (Fold(v.name) == folded) return &v;
  return nullptr;
}

// Copies a value's data as RegQueryValueEx hands it out.
LONG CopyData(const Value& v, LPDWORD type, LPBYTE data, LPDWORD cbData) {
  std::string bytes = v.data;
  if (v.type == REG_SZ || v.type == REG_EXPAND_SZ) bytes += '\0';
  if (type) *type = v.type;
  if (!cbData) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
  DWORD need = static_cast<DWORD>(bytes.size());
  if (data && *cbData < need) {
    *cbData = need;
    return ERROR_MORE_DATA;
  }
  if (data) std::memcpy(data, bytes.data(), need);
  *cbData = need;
  return ERROR_SUCCESS;
}

// One call on the key named by key and subKey: the store locked for it and
// the key's full path found; a handle that is not open fails the call.
template <class Call>
LONG OnKey(HKEY key, LPCTSTR subKey, Call call) {
  Store& store = GetStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  std::string path;
  if (!FullPath(store, key, subKey, path)) return ERROR_INVALID_HANDLE;
  return call(store, path);
}

}  // namespace

LONG RegOpenKeyEx(HKEY key, LPCTSTR subKey, DWORD, REGSAM, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  return OnKey(key, subKey, [&](Store& store, const std::string& path) -> LONG {
    store.Refresh();
    if (!store.Exists(path)) return ERROR_FILE_NOT_FOUND;
    *result = NewHandle(store, path);
    return ERROR_SUCCESS;
  });
}

LONG RegOpenKey(HKEY key, LPCTSTR subKey, PHKEY result) { return RegOpenKeyEx(key, subKey, 0, KEY_ALL_ACCESS, result); }

LONG RegCreateKeyEx(HKEY key, LPCTSTR subKey, DWORD, LPTSTR, DWORD, REGSAM, void*, PHKEY result,
                    LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  return OnKey(key, subKey, [&](Store& store, const std::string& path) -> LONG {
    bool created = false;
    LONG rc = store.Modify([&](bool& changed) -> LONG {
      created = changed = store.Create(path);
      return ERROR_SUCCESS;
    });
    if (rc != ERROR_SUCCESS) return rc;
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = NewHandle(store, path);
    return ERROR_SUCCESS;
  });
}

LONG RegCreateKey(HKEY key, LPCTSTR subKey, PHKEY result) {
  return RegCreateKeyEx(key, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, result, nullptr);
}

LONG RegCloseKey(HKEY key) {
  if (RootName(key)) return ERROR_SUCCESS;
  Store& store = GetStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  if (!key || !store.handles.erase(key)) return ERROR_INVALID_HANDLE;
  delete key;
  return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY key, LPCTSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD cbData) {
  return OnKey(key, nullptr, [&](Store& store, const std::string& path) -> LONG {
    store.Refresh();
    if (!store.Exists(path)) return ERROR_KEY_DELETED;
    Value* v = FindValue(store.Find(path), valueName);
    if (!v) return ERROR_FILE_NOT_FOUND;
    return CopyData(*v, type, data, cbData);
  });
}

LONG RegSetValueEx(HKEY key, LPCTSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD cbData) {
  Value value;
  value.name = valueName ? valueName : "";
  value.type = type;
  if (!data && cbData) return ERROR_INVALID_PARAMETER;
  const char* bytes = reinterpret_cast<const char*>(data);
  if (type == REG_SZ || type == REG_EXPAND_SZ) {
    value.data.assign(bytes ? bytes : "", bytes ? strnlen(bytes, cbData) : 0);
  } else if (type == REG_DWORD) {
    if (cbData < 4) return ERROR_INVALID_PARAMETER;
    value.data.assign(bytes, 4);
  } else {
    value.data.assign(bytes ? bytes : "", cbData);
  }
  return OnKey(key, nullptr, [&](Store& store, const std::string& path) -> LONG {
    if (IsRootPath(path)) return ERROR_ACCESS_DENIED;
    return store.Modify([&](bool& changed) -> LONG {
      Key* k = store.Find(path);
      if (!k) return ERROR_KEY_DELETED;
      Value* old = FindValue(k, valueName);
      if (old) {
        if (old->type == value.type && old->data == value.data) return ERROR_SUCCESS;
        old->type = value.type;
        old->data = value.data;
      } else {
        k->values.push_back(value);
      }
      changed = true;
      return ERROR_SUCCESS;
    });
  });
}

LONG RegDeleteValue(HKEY key, LPCTSTR valueName) {
  return OnKey(key, nullptr, [&](Store& store, const std::string& path) -> LONG {
    return store.Modify([&](bool& changed) -> LONG {
      Key* k = store.Find(path);
      if (!k) return IsRootPath(path) ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
      std::string folded = Fold(valueName ? valueName : "");
      auto it = std::find_if(k->values.begin(), k->values.end(), [&](const Value& v) { return Fold(v.name) == folded; });
      if (it == k->values.end()) return ERROR_FILE_NOT_FOUND;
      k->values.erase(it);
      changed = true;
      return ERROR_SUCCESS;
    });
  });
}

LONG RegDeleteKey(HKEY key, LPCTSTR subKey) {
  return OnKey(key, subKey, [&](Store& store, const std::string& path) -> LONG {
    if (IsRootPath(path)) return ERROR_ACCESS_DENIED;
    return store.Modify([&](bool& changed) -> LONG {
      if (!store.Find(path)) return ERROR_FILE_NOT_FOUND;
      if (!store.Children(path).empty()) return ERROR_ACCESS_DENIED;
      store.Erase(path);
      changed = true;
      return ERROR_SUCCESS;
    });
  });
}

LONG RegEnumKeyEx(HKEY key, DWORD index, LPTSTR name, LPDWORD cchName, LPDWORD, LPTSTR keyClass, LPDWORD cchClass,
                  void*) {
  if (!name || !cchName) return ERROR_INVALID_PARAMETER;
  return OnKey(key, nullptr, [&](Store& store, const std::string& path) -> LONG {
    store.Refresh();
    if (!store.Exists(path)) return ERROR_KEY_DELETED;
    std::vector<std::string> children = store.Children(path);
    if (index >= children.size()) return ERROR_NO_MORE_ITEMS;
    const std::string& child = children[index];
    if (child.size() >= *cchName) return ERROR_MORE_DATA;
    std::memcpy(name, child.c_str(), child.size() + 1);
    *cchName = static_cast<DWORD>(child.size());
    if (keyClass && cchClass && *cchClass) keyClass[0] = '\0';
    if (cchClass) *cchClass = 0;
    return ERROR_SUCCESS;
  });
}

LONG RegEnumValue(HKEY key, DWORD index, LPTSTR valueName, LPDWORD cchValueName, LPDWORD, LPDWORD type, LPBYTE data,
                  LPDWORD cbData) {
  if (!valueName || !cchValueName) return ERROR_INVALID_PARAMETER;
  return OnKey(key, nullptr, [&](Store& store, const std::string& path) -> LONG {
    store.Refresh();
    if (!store.Exists(path)) return ERROR_KEY_DELETED;
    Key* k = store.Find(path);
    if (!k || index >= k->values.size()) return ERROR_NO_MORE_ITEMS;
    const Value& v = k->values[index];
    if (v.name.size() >= *cchValueName) {
      // The name does not fit; the caller still learns the size of the data.
      CopyData(v, type, nullptr, cbData);
      return ERROR_MORE_DATA;
    }
    std::memcpy(valueName, v.name.c_str(), v.name.size() + 1);
    *cchValueName = static_cast<DWORD>(v.name.size());
    return CopyData(v, type, data, cbData);
  });
}

namespace kelvo::registry {

void LoadStoreText(const std::string& text) {
  Store& store = GetStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  store.LoadText(text);
}

std::string StoreText() {
  Store& store = GetStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  return store.Text();
}

}  // namespace kelvo::registry
