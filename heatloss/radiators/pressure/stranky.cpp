#include "heatloss/core/mainframe.h"
#include "heatloss/radiators/pressure/tlak.h"

void CMainFrame::OnTlakovePomery()
{
}
