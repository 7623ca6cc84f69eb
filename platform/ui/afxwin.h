// Everything of the user-interface layer that programs include.
#pragma once

#include "platform/base/afx.h"
#include "platform/ui/app.h"
#include "platform/ui/cmdids.h"
#include "platform/ui/cmdtarget.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/docview.h"
#include "platform/ui/frame.h"
#include "platform/ui/gdiobj.h"
#include "platform/ui/help.h"
#include "platform/ui/listctrl.h"
#include "platform/ui/modalhook.h"
#include "platform/ui/resources.h"
#include "platform/ui/splash.h"
#include "platform/ui/wnd.h"
