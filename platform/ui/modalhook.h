// Where the scripted user of the tests takes over modal windows. While a
// script is installed, DoModal creates the dialog, runs OnInitDialog, shows it
// and hands it to the script in place of a modal loop; the file dialogs ask the
// script for the user's choice. Nothing here blocks.
#pragma once

#include "platform/base/types.h"

class CDialog;
class CFileDialog;
class CMenu;

namespace ui {

class ModalScript {
 public:
  virtual ~ModalScript() = default;
  // The dialog is live and visible; the script works on it and ends it (if it
  // does not, the layer ends it with IDCANCEL).
  virtual void RunDialog(CDialog& dlg) = 0;
  // TRUE when the script chose a file (through CFileDialog::Choose_), FALSE for Cancel.
  virtual BOOL RunFileDialog(CFileDialog& dlg) = 0;
  // A popup menu (TrackPopupMenu): the command the user picks, 0 for none.
  virtual UINT RunPopupMenu(CMenu& menu) = 0;
};

// Installs a script (null removes it); returns the one before.
ModalScript* SetModalScript(ModalScript* script);
ModalScript* GetModalScript();

}  // namespace ui
