// File dialogs and the find box.
#include "platform/ui/commdlg.h"
#include "platform/ui/controls.h"
#include "platform/ui/language.h"

#include <QFileDialog>
#include <QFileInfo>

#include <map>

#include "platform/base/paths.h"
#include "platform/ui/app.h"
#include "platform/ui/modalhook.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/resources.h"
#include "platform/ui/widgets_p.h"

using namespace ui;

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)
IMPLEMENT_DYNAMIC(CFindReplaceDialog, CDialog)

CFileDialog::CFileDialog(BOOL bOpen, LPCTSTR defExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter, CWnd* parent)
    : CDialog((UINT)0, parent), m_bOpenFileDialog(bOpen) {
  m_strDefExt = defExt ? defExt : "";
  m_strInitialName = fileName ? fileName : "";
  m_strFilter = filter ? filter : "";
  snprintf(m_szFile, sizeof m_szFile, "%s", (LPCTSTR)m_strInitialName);
  m_ofn = OPENFILENAME{sizeof(OPENFILENAME), parent ? parent->m_hWnd : nullptr, nullptr, 1, m_szFile, MAX_PATH,
                       nullptr, nullptr, flags, defExt};
}

namespace {
bool exists(const CString& path) { return FileExists(path) != FALSE; }
}  // namespace

namespace ui {
// "desc|*.a;*.b|desc2|*.c||" as Qt's "desc (*.a *.b);;desc2 (*.c)". The
// dialog shows each description as it stands and only that (the patterns
// in Qt's parentheses stay hidden), as Windows does: a description that names
// its patterns itself shows them once.
void setFileDialogFilter(QFileDialog& dlg, const CString& f) {
  dlg.setOption(QFileDialog::HideNameFilterDetails, true);
  dlg.setNameFilter(qtFilter(f));
}
QString qtFilter(const CString& f) {
  QStringList parts = toQt(f).split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    // An empty description ends the filter, as the double NUL does on Windows.
    if (parts[i].isEmpty()) break;
    QString pat = parts[i + 1];
    pat.replace(QLatin1Char(';'), QLatin1Char(' '));
    out << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), pat);
  }
  return out.join(QStringLiteral(";;"));
}
}  // namespace ui

BOOL CFileDialog::Choose_(LPCTSTR path) {
  CString p = path ? path : "";
  if (p.IsEmpty()) return FALSE;
  // A name without an extension gets the default one.
  int slash = p.ReverseFind('/');
  CString name = p.Mid(slash + 1);
  if (!m_strDefExt.IsEmpty() && name.Find('.') < 0) p += "." + m_strDefExt;
  if (m_bOpenFileDialog) {
    if ((m_ofn.Flags & OFN_FILEMUSTEXIST) && !exists(p)) {
      CString msg;
      msg.Format("%s\nFile not found.\nCheck the file name and try again.", (LPCTSTR)p);
      ::MessageBox(m_ofn.hwndOwner, msg, m_bOpenFileDialog ? "Open" : "Save As", MB_OK | MB_ICONEXCLAMATION);
      return FALSE;
    }
  } else if ((m_ofn.Flags & OFN_OVERWRITEPROMPT) && exists(p)) {
    CString msg;
    msg.Format("%s already exists.\nDo you want to replace it?", (LPCTSTR)p);
    if (::MessageBox(m_ofn.hwndOwner, msg, "Save As", MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return FALSE;
  }
  m_strPath = p;
  snprintf(m_szFile, sizeof m_szFile, "%s", (LPCTSTR)p);
  return TRUE;
}

INT_PTR CFileDialog::DoModal() {
  if (ModalScript* s = GetModalScript()) return s->RunFileDialog(*this) ? IDOK : IDCANCEL;
  AfxEnsureGuiApplication_(0, nullptr);
  QWidget* parent = m_pParentWnd ? widgetOf(m_pParentWnd) : (AfxGetMainWnd() ? widgetOf(AfxGetMainWnd()) : nullptr);
  QString dir = m_ofn.lpstrInitialDir ? toQt(m_ofn.lpstrInitialDir) : QString();
  QString start = toQt(m_szFile);
  if (!dir.isEmpty() && !start.contains(QLatin1Char('/'))) start = dir + QLatin1Char('/') + start;
  QString title = m_ofn.lpstrTitle ? toQt(m_ofn.lpstrTitle) : QString();
  for (;;) {
    QFileDialog dlg(parent, title);
    dlg.setAcceptMode(m_bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dlg.setFileMode(m_bOpenFileDialog ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    setFileDialogFilter(dlg, m_strFilter);
    const QFileInfo at(start);
    if (at.isDir()) {
      dlg.setDirectory(start);
    } else {
      if (!at.path().isEmpty()) dlg.setDirectory(at.path());
      dlg.selectFile(at.fileName());
    }
    const QString chosen = dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty() ? dlg.selectedFiles().first()
                                                                                            : QString();
    if (chosen.isEmpty()) return IDCANCEL;
    if (Choose_(fromQt(chosen))) return IDOK;
    start = chosen;
  }
}
CString CFileDialog::GetPathName() const { return m_strPath; }
CString CFileDialog::GetFileName() const {
  int slash = m_strPath.ReverseFind('/');
  return m_strPath.Mid(slash + 1);
}
CString CFileDialog::GetFileExt() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  return dot < 0 ? CString() : name.Mid(dot + 1);
}
CString CFileDialog::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  return dot < 0 ? name : name.Left(dot);
}
CString CFileDialog::GetFolderPath() const {
  int slash = m_strPath.ReverseFind('/');
  return slash < 0 ? CString() : m_strPath.Left(slash);
}

// ---- find and replace
namespace {
const UINT kFindMsg = 0xC000;
std::map<CString, UINT>& registered() {
  static std::map<CString, UINT> m;
  return m;
}
constexpr int kFindWhat = 0x480, kReplaceWith = 0x481, kMatchCase = 0x411, kWholeWord = 0x410, kDown = 0x421,
              kReplace = 0x400, kReplaceAll = 0x401;
}  // namespace

UINT RegisterWindowMessage(LPCTSTR s) {
  auto& m = registered();
  auto it = m.find(CString(s));
  if (it != m.end()) return it->second;
  UINT id = kFindMsg + (UINT)m.size();
  m[CString(s)] = id;
  return id;
}

BEGIN_MESSAGE_MAP(CFindReplaceDialog, CDialog)
  ON_BN_CLICKED(kReplace, OnReplace)
  ON_BN_CLICKED(kReplaceAll, OnReplaceAll)
END_MESSAGE_MAP()

CFindReplaceDialog::CFindReplaceDialog() {
  m_fr = FINDREPLACE{sizeof(FINDREPLACE), nullptr, FR_DOWN, m_szFindWhat, m_szReplaceWith, sizeof m_szFindWhat,
                     sizeof m_szReplaceWith, 0};
}
CFindReplaceDialog::~CFindReplaceDialog() = default;

BOOL CFindReplaceDialog::Create(BOOL bFindOnly, LPCTSTR what, LPCTSTR with, DWORD flags, CWnd* parent) {
  m_bFindOnly = bFindOnly;
  snprintf(m_szFindWhat, sizeof m_szFindWhat, "%s", what ? what : "");
  snprintf(m_szReplaceWith, sizeof m_szReplaceWith, "%s", with ? with : "");
  m_fr.Flags = flags;
  CWnd* owner = parent ? parent : AfxGetMainWnd();
  m_fr.hwndOwner = owner ? owner->m_hWnd : nullptr;
  UINT id = bFindOnly ? 0x7FF0 : 0x7FF1;
  DialogTemplate t(id, bFindOnly ? ui::PlatformText("Find") : ui::PlatformText("Replace"), DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
  t.Text(ui::PlatformText("Fi&nd what:")).Edit(kFindWhat).Same().Width(30);
  if (!bFindOnly) t.Text(ui::PlatformText("Re&place with:")).Edit(kReplaceWith).Same().Width(30);
  if (!(flags & FR_HIDEWHOLEWORD)) t.Check(kWholeWord, ui::PlatformText("Match &whole word only"));
  if (!(flags & FR_HIDEMATCHCASE)) t.Check(kMatchCase, ui::PlatformText("Match &case"));
  if (bFindOnly && !(flags & FR_HIDEUPDOWN)) t.Check(kDown, ui::PlatformText("Search &down"));
  t.DefButton(IDOK, ui::PlatformText("&Find Next")).InPlace();
  if (!bFindOnly) t.Button(kReplace, ui::PlatformText("&Replace")).InPlace().Same().Button(kReplaceAll, ui::PlatformText("Replace &All")).InPlace().Same();
  t.Button(IDCANCEL, ui::PlatformText("Cancel"));
  AfxRegisterDialog(t);
  if (!CDialog::Create(id, owner)) return FALSE;
  SetDlgItemText(kFindWhat, m_szFindWhat);
  if (!bFindOnly) SetDlgItemText(kReplaceWith, m_szReplaceWith);
  CheckDlgButton(kWholeWord, (flags & FR_WHOLEWORD) ? 1 : 0);
  CheckDlgButton(kMatchCase, (flags & FR_MATCHCASE) ? 1 : 0);
  CheckDlgButton(kDown, (flags & FR_DOWN) ? 1 : 0);
  // the last text is offered selected, so that typing replaces it
  if (auto* what = static_cast<CEdit*>(GetDlgItem(kFindWhat))) {
    what->SetSel(0, -1);
    what->SetFocus();
  }
  return TRUE;
}
CFindReplaceDialog* CFindReplaceDialog::GetNotifier(LPARAM lParam) {
  auto* fr = reinterpret_cast<FINDREPLACE*>(lParam);
  return fr ? reinterpret_cast<CFindReplaceDialog*>(fr->lCustData) : nullptr;
}
CString CFindReplaceDialog::GetFindString() const { return m_szFindWhat; }
CString CFindReplaceDialog::GetReplaceString() const { return m_szReplaceWith; }
void CFindReplaceDialog::Request_(DWORD what) {
  if (m_hWnd && !(what & FR_DIALOGTERM)) {
    GetDlgItemText(kFindWhat, m_szFindWhat, sizeof m_szFindWhat);
    if (!m_bFindOnly) GetDlgItemText(kReplaceWith, m_szReplaceWith, sizeof m_szReplaceWith);
    m_fr.Flags &= ~(DWORD)(FR_WHOLEWORD | FR_MATCHCASE | (m_bFindOnly ? FR_DOWN : 0));
    if (IsDlgButtonChecked(kWholeWord)) m_fr.Flags |= FR_WHOLEWORD;
    if (IsDlgButtonChecked(kMatchCase)) m_fr.Flags |= FR_MATCHCASE;
    if (m_bFindOnly && IsDlgButtonChecked(kDown)) m_fr.Flags |= FR_DOWN;
    if (!m_bFindOnly) m_fr.Flags |= FR_DOWN;
  }
  m_fr.Flags &= ~(DWORD)(FR_FINDNEXT | FR_REPLACE | FR_REPLACEALL | FR_DIALOGTERM);
  m_fr.Flags |= what;
  m_fr.lCustData = reinterpret_cast<LPARAM>(this);
  if (HWND owner = m_fr.hwndOwner) ::SendMessage(owner, RegisterWindowMessage(FINDMSGSTRING), 0, (LPARAM)&m_fr);
}
void CFindReplaceDialog::OnOK() { Request_(FR_FINDNEXT); }
void CFindReplaceDialog::OnReplace() { Request_(FR_REPLACE); }
void CFindReplaceDialog::OnReplaceAll() { Request_(FR_REPLACEALL); }
void CFindReplaceDialog::OnCancel() {
  Request_(FR_DIALOGTERM);
  DestroyWindow();
}
void CFindReplaceDialog::PostNcDestroy() { delete this; }
