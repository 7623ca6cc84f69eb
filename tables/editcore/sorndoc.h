// The editors' document and view: one table in the grid, the commands of
// the core bound to their ids, and the dialogs that answer the core.
#pragma once

#include <memory>

#include "platform/ui/afxwin.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/docview.h"
#include "tables/editcore/dialogs.h"
#include "tables/editcore/editcore.h"
#include "tables/editcore/gridctrl.h"

namespace editcore {

class CSornView;

// The core with its questions asked in dialogs.
class CDocumentCore : public EditorCore {
 public:
  explicit CDocumentCore(CGridListCtrl& grid) : EditorCore(grid), m_list(grid) {}
  ~CDocumentCore() override;
  CFindReplaceDialog* FindDialog() const { return m_find; }
  // Only forgets the pointer; the dialog deletes itself. The view calls this when the dialog
  // reports that it is closing.
  void FindDialogClosed() { m_find = nullptr; }

 protected:
  // The core calls these overrides when it needs an answer from the user. False means cancelled,
  // and then the reference arguments are unchanged, so the core can drop the command without
  // restoring anything.
  bool ChooseSavePath(CString& path) override;
  bool RunColumnDialog(ColumnDef& def, bool forInsert) override;
  bool RunValueDialog(int mode, int& column, CString& value) override;
  void ShowFindDialog(const CString& lastText) override;
  // Gives the focus back to an open find dialog so that the user can search on; in the budget
  // editor it does nothing.
  void OnFound() override;

 private:
  CGridListCtrl& m_list;
  CFindReplaceDialog* m_find = nullptr;
};

// One open table with its grid, its cell editor and its core. The handlers below hold no logic of
// their own: each passes its command to the core, which works on the grid it was given at
// construction.
class CSornDoc : public CDocument {
  DECLARE_DYNCREATE(CSornDoc)
 public:
  CSornDoc();
  ~CSornDoc() override;

  // Creates the grid on the first call, then has the core open the table; FALSE when there is no
  // view to hold the grid or the core refuses the file.
  BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
  BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
  void OnCloseDocument() override;
  BOOL CanCloseFrame(CFrameWnd* pFrame) override;
  // The framework is told that nothing is unsaved, so it asks no save question of its own. Changes
  // are tracked in the core's state, and CanCloseFrame asks about them.
  BOOL IsModified() override { return FALSE; }

  CGridListCtrl& Grid() { return m_grid; }
  CCellEdit& CellEdit() { return m_edit; }
  CDocumentCore& Core() { return m_core; }

  afx_msg void OnFileOpen();
  afx_msg void OnFileSaveAs();

 protected:
  // Enter and the next-cell command do the same thing.
  afx_msg void OnEnter() { m_core.NextCell(); }
  afx_msg void OnNext() { m_core.NextCell(); }
  afx_msg void OnPrevious() { m_core.PreviousCell(); }
  afx_msg void OnDown() { m_core.NextRow(); }
  afx_msg void OnUp() { m_core.PreviousRow(); }
  afx_msg void OnEscape() { m_core.Escape(); }
  afx_msg void OnEditCell() { m_core.EnterCell(); }
  afx_msg void OnPageDown() { m_core.PageDown(); }
  afx_msg void OnPageUp() { m_core.PageUp(); }
  afx_msg void OnLastRow() { m_core.LastRow(); }
  afx_msg void OnFirstRow() { m_core.FirstRow(); }
  afx_msg void OnInsertRow() { m_core.InsertRow(); }
  afx_msg void OnDeleteRow() { m_core.DeleteRow(); }
  afx_msg void OnInsertColumn() { m_core.InsertColumn(); }
  afx_msg void OnModifyColumn() { m_core.ModifyColumn(); }
  afx_msg void OnDeleteColumn() { m_core.DeleteColumn(); }
  afx_msg void OnBlockBegin() { m_core.BeginBlock(); }
  afx_msg void OnBlockEnd() { m_core.EndBlockCommand(); }
  afx_msg void OnBlockShow() { m_core.ToggleBlock(); }
  afx_msg void OnBlockExtend() { m_core.ExtendBlock(); }
  afx_msg void OnBlockShrink() { m_core.ShrinkBlock(); }
  afx_msg void OnBlockExtendPage() { m_core.ExtendBlockPage(); }
  afx_msg void OnBlockShrinkPage() { m_core.ShrinkBlockPage(); }
  afx_msg void OnCopy() { m_core.Copy(); }
  afx_msg void OnCut() { m_core.Cut(); }
  afx_msg void OnPaste() { m_core.Paste(); }
  // The message map uses this for Cut as well, so both commands are enabled under the same
  // condition.
  afx_msg void OnUpdateCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(m_core.CanCopy()); }
  // A block to paste is not enough, since the clipboard file can hold one while no table is open
  // here.
  afx_msg void OnUpdatePaste(CCmdUI* pCmdUI) { pCmdUI->Enable(m_core.HasTable() && m_core.CanPaste()); }
  afx_msg void OnPlus() { m_core.ColumnArithmetic(EditorCore::Arith::Plus); }
  afx_msg void OnLess() { m_core.ColumnArithmetic(EditorCore::Arith::Less); }
  afx_msg void OnMultiply() { m_core.ColumnArithmetic(EditorCore::Arith::Multiply); }
  afx_msg void OnDivide() { m_core.ColumnArithmetic(EditorCore::Arith::Divide); }
  afx_msg void OnConstant() { m_core.ColumnArithmetic(EditorCore::Arith::Constant); }
  afx_msg void OnNumbering() { m_core.ColumnArithmetic(EditorCore::Arith::Numbering); }
  // True sorts ascending, false descending.
  afx_msg void OnSortUp() { m_core.Sort(true); }
  afx_msg void OnSortDown() { m_core.Sort(false); }
  afx_msg void OnFindText() { m_core.FindText(); }
  afx_msg void OnFindInColumn() { m_core.FindInColumn(); }
  afx_msg void OnFindMaximum() { m_core.FindMaximum(); }
  afx_msg void OnFindMinimum() { m_core.FindMinimum(); }
  afx_msg void OnColumnSum() { m_core.ColumnSum(); }
  afx_msg void OnTransliterate() { m_core.TransliterateColumn(); }
  DECLARE_MESSAGE_MAP()

  CGridListCtrl m_grid;
  // Handed to the grid when it is created, so it has to live as long as the grid does.
  CCellEdit m_edit;
  // Declared after the grid on purpose: the core takes a reference to it when constructed, and
  // members are destroyed in reverse order, so the grid outlives the core.
  CDocumentCore m_core;
};

// A plain view under the grid: it draws nothing itself and keeps the grid
// filling its client area.
class CSornView : public CView {
  DECLARE_DYNCREATE(CSornView)
 public:
  CSornView();
  ~CSornView() override;
  // The view the grid is created in.
  static CSornView* GridParent();
  void OnDraw(CDC*) override {}

 protected:
  // Also arrives before the first table is opened, when there is no grid window yet; the grid is
  // then left alone.
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnFindRequest(WPARAM, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

}  // namespace editcore
