#include "platform/base/msgbox.h"

#include <unistd.h>

#include <cstdio>
#include <mutex>

#include "platform/base/encoding.h"
#include "platform/base/paths.h"

namespace {

struct State {
  std::mutex mutex;
  MessageBoxService service;
  CString appName;
  bool appNameSet = false;
};

State& GetState() {
  static State state;
  return state;
}

CString ExecutableName() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return CString();
  std::string exe(buf, static_cast<size_t>(n));
  return MapProgramName(Utf8ToCp1250(exe.substr(exe.find_last_of('/') + 1)).c_str());
}

}  // namespace

MessageBoxService SetMessageBoxService(MessageBoxService service) {
  State& s = GetState();
  std::lock_guard<std::mutex> lock(s.mutex);
  MessageBoxService old = std::move(s.service);
  s.service = std::move(service);
  return old;
}

int DefaultMessageBoxAnswer(UINT flags) {
  static const int kButtons[][3] = {
      {IDOK, IDOK, IDOK},              // MB_OK
      {IDOK, IDCANCEL, IDOK},          // MB_OKCANCEL
      {IDABORT, IDRETRY, IDIGNORE},    // MB_ABORTRETRYIGNORE
      {IDYES, IDNO, IDCANCEL},         // MB_YESNOCANCEL
      {IDYES, IDNO, IDYES},            // MB_YESNO
      {IDRETRY, IDCANCEL, IDRETRY},    // MB_RETRYCANCEL
  };
  UINT type = flags & MB_TYPEMASK;
  if (type > MB_RETRYCANCEL) type = MB_OK;
  UINT def = (flags & MB_DEFMASK) >> 8;
  if (def > 2) def = 0;
  return kButtons[type][def];
}

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT flags) {
  MessageBoxRequest request{owner, CString(text), CString(caption ? caption : "Error"), flags};
  MessageBoxService service;
  {
    State& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    service = s.service;
  }
  if (service) return service(request);
  std::fprintf(stderr, "[%s] %s\n", Cp1250ToUtf8(request.caption.str()).c_str(),
               Cp1250ToUtf8(request.text.str()).c_str());
  return DefaultMessageBoxAnswer(flags);
}

int AfxMessageBox(LPCTSTR text, UINT flags, UINT) { return MessageBox(nullptr, text, AfxGetAppName(), flags); }

int AfxMessageBox(UINT promptId, UINT flags, UINT helpContext) {
  CString text;
  text.LoadString(promptId);
  return AfxMessageBox(text, flags, helpContext);
}

void AfxSetAppName(LPCTSTR name) {
  State& s = GetState();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.appName = name;
  s.appNameSet = true;
}

CString AfxGetAppName() {
  State& s = GetState();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.appNameSet) return ExecutableName();
  return s.appName;
}
