// CZelvor: the button that stands for the CAD in the host's dialogs. It holds
// the chosen CAD kind and the look of the auxiliary lines, and carries out
// every CAD request through the plug-in of that kind. A right double-click
// opens the CAD choice dialog.
//
// The data members are public and are read and written by the host
// directly; their order belongs to the library's interface.
#pragma once

#include "cadlink/connect/cadkinds.h"
#include "platform/automation/variant.h"
#include "platform/ui/afxwin.h"

class CZelvor : public CButton {
public:
    CZelvor();
    ~CZelvor() override;

    int m_nCAD;                 // the CAD kind (120 to 130); written by the host before every use
    CString m_strKnihovna;      // the plug-in file of m_nCAD
    HICON m_hIkona;             // the icon of the chosen kind (the library's; never destroyed here)
    double m_dTloustkaCary;     // auxiliary lines: thickness in millimetres
    int m_nParametrObrysu;      // passed unchanged to the outline request
    COLORREF m_clrBarva;        // auxiliary lines: colour
    int m_nProdleva;            // AutoCAD LT delay, ms
    int m_nOpakovani;           // AutoCAD LT repeat interval, ms
    CString m_strVerzeTCAD;     // installed TurboCAD version ("10.", "9.", "8.")

    // Chooses the plug-in file of m_nCAD and sends the host's window to the
    // bottom of the window order.
    void VyberKnihovnu();
    void DejNaPozadi();
    // Brings the host's window back, maximised or restored as it was, to the
    // top of the window order and active (not made topmost).
    void DejNaPopredi();

    long PoStiskuStart(CString text, int n);
    void PoStiskuKonec();
    long PoStiskuPosli(CString text, VARIANT& value);
    VARIANT PoStiskuObrys(int n);
    VARIANT PoStiskuAtrib();
    VARIANT PoStiskuUtvor();
    long PoStiskuVyber();
    double PoStiskuVzdal();
    VARIANT PoStiskuPoint();
    VARIANT PoStisku2Body();
    VARIANT PoStiskuNacti(CString name);
    VARIANT PoStiskuNajdi(CString a, CString b);

    // Runs the CAD choice dialog on the object's values; on IDOK takes its
    // results back.
    int DoModal();
    // The icon (and, for TurboCAD, the installed version) of m_nCAD, with
    // the plug-in file fixed for it; nothing is shown and no window moves.
    HICON DosadIkonu();
    void Entry();

protected:
    afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    struct CZelvorOkna Okna();
};
