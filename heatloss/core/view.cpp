#include "heatloss/core/view.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "heatloss/core/app.h"
#include "heatloss/core/building_data.h"
#include "heatloss/core/heat_loss.h"
#include "heatloss/core/resource.h"

namespace {

const char* const SEKCE_TISKU = "Tisk";
const char* const KLICE_OKRAJU[4] = {"OkrajLevy", "OkrajHorni", "OkrajPravy", "OkrajDolni"};

// The printer the report goes to, for the page arithmetic of the page setup.
bool RozmeryTiskarny(int& sirkaMm, int& vyskaMm)
{
    CPrintDialog tiskarna(TRUE);
    tiskarna.m_pd.Flags |= PD_RETURNDC;
    tiskarna.GetDefaults();
    CDC* dc = CDC::FromHandle(tiskarna.GetPrinterDC());
    if (!dc)
        return false;
    sirkaMm = dc->GetDeviceCaps(HORZSIZE);
    vyskaMm = dc->GetDeviceCaps(VERTSIZE);
    return true;
}

}  // namespace

// ---- page arithmetic

bool RadkuNaStrance(int vyskaStrankyMm, int horniOkrajMm, int dolniOkrajMm, int tucnychPrvni, int tucnychHlavicky,
                    int vyskaTucneho, int vyskaNormalniho, int& k1, int& k2)
{
    k1 = k2 = 0;
    if (vyskaNormalniho <= 0)
        return false;
    const int h = vyskaStrankyMm * 10 - (horniOkrajMm + dolniOkrajMm) * 10;
    const int prvni = h - 100 - 0 - 70 - (tucnychPrvni + tucnychHlavicky) * vyskaTucneho;
    const int dalsi = h - 0 - 70 - tucnychHlavicky * vyskaTucneho;
    if (prvni < 0 || dalsi < vyskaNormalniho)
        return false;
    k1 = prvni / vyskaNormalniho;
    k2 = dalsi / vyskaNormalniho;
    return k2 >= 1;
}

std::vector<StranaTisku> RozdelVysledky(int mistnosti, int k1, int k2)
{
    std::vector<StranaTisku> strany;
    strany.push_back({1, 0, k1});
    if (mistnosti <= k1 || k2 < 1)
        return strany;
    const int stran = 1 + (mistnosti - k1 + k2 - 1) / k2;
    for (int p = 2; p <= stran; ++p)
        strany.push_back({1 + k1 + (p - 2) * k2, 0, k2});
    return strany;
}

std::vector<StranaTisku> RozdelVstupy(const std::vector<int>& radkuMistnosti, int k1, int k2)
{
    const int mistnosti = (int)radkuMistnosti.size() - 1;
    int celkem = 0;
    for (int r = 1; r <= mistnosti; ++r)
        celkem += radkuMistnosti[r];
    std::vector<StranaTisku> strany;
    if (celkem <= k1 || k2 < 1) {
        strany.push_back({1, 0, k1});
        return strany;
    }
    StranaTisku strana{1, 0, 0};
    int kapacita = std::max(k1, 0);
    bool prazdna = true;
    auto dalsiStrana = [&](int mistnost, int radek) {
        strany.push_back(strana);
        strana = StranaTisku{mistnost, radek, 0};
        kapacita = k2;
        prazdna = true;
    };
    for (int r = 1; r <= mistnosti; ++r) {
        const int radku = radkuMistnosti[r];
        if (strana.radku + radku <= kapacita) {
            if (prazdna)
                strana = StranaTisku{r, 0, strana.radku};
            strana.radku += radku;
            prazdna = false;
            continue;
        }
        if (!prazdna || kapacita == 0)
            dalsiStrana(r, 0);
        if (radku <= kapacita) {
            strana = StranaTisku{r, 0, radku};
            prazdna = false;
            continue;
        }
        // Larger than a page: it fills pages of its own and ends on the last one.
        int zbyva = radku;
        int od = 0;
        strana = StranaTisku{r, 0, 0};
        while (zbyva > 0) {
            const int vezme = std::min(zbyva, kapacita - strana.radku);
            strana.radku += vezme;
            zbyva -= vezme;
            od += vezme;
            prazdna = false;
            if (zbyva > 0)
                dalsiStrana(r, od);
        }
    }
    if (!prazdna)
        strany.push_back(strana);
    return strany;
}

int RadkuMistnostiVeVstupech(int r)
{
    int radku = 1;
    for (int w = 1; w < UdajeMistnosti.PocetSten[r]; ++w)
        radku += 1 + std::max(0, UdajeSteny.PocetOtvoru[SlotSteny(r, w)] - 1);
    return radku;
}

// ---- page setup

CNastaveniStranky::CNastaveniStranky() : CDialog(IDD_NASTAVENISTRANKY) {}

INT_PTR CNastaveniStranky::DoModal()
{
    m_strPravy.Format("%d", m_aOkraje[0]);
    m_strLevy.Format("%d", m_aOkraje[1]);
    m_strDolni.Format("%d", m_aOkraje[2]);
    m_strHorni.Format("%d", m_aOkraje[3]);
    const INT_PTR vysledek = CDialog::DoModal();
    if (vysledek == IDOK) {
        // A negative margin is none.
        m_aOkraje[0] = std::max(0, atoi(m_strPravy));
        m_aOkraje[1] = std::max(0, atoi(m_strLevy));
        m_aOkraje[2] = std::max(0, atoi(m_strDolni));
        m_aOkraje[3] = std::max(0, atoi(m_strHorni));
    }
    return vysledek;
}

BOOL CNastaveniStranky::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(AfxLoadIcon(IDI_HYKO_MALA, 16, 16), FALSE);
    for (int id : {IDC_OKRAJ_HORNI, IDC_OKRAJ_LEVY, IDC_OKRAJ_PRAVY, IDC_OKRAJ_DOLNI}) {
        auto* seznam = static_cast<CComboBox*>(GetDlgItem(id));
        if (!seznam)
            continue;
        for (const char* mm : {"5", "10", "15", "20", "25", "30", "40", "50"})
            seznam->AddString(mm);
        seznam->LimitText(3);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CNastaveniStranky::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_OKRAJ_HORNI, m_strHorni);
    DDV_MaxChars(pDX, m_strHorni, 3);
    DDX_CBString(pDX, IDC_OKRAJ_PRAVY, m_strPravy);
    DDV_MaxChars(pDX, m_strPravy, 3);
    DDX_CBString(pDX, IDC_OKRAJ_LEVY, m_strLevy);
    DDV_MaxChars(pDX, m_strLevy, 3);
    DDX_CBString(pDX, IDC_OKRAJ_DOLNI, m_strDolni);
    DDV_MaxChars(pDX, m_strDolni, 3);
    DDX_Radio(pDX, IDC_TISK_VYSLEDKU, m_nDruhTisku);
}

void CNastaveniStranky::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Margins that leave no line of the report on the paper are refused here,
    // not found out by the page arithmetic.
    const int horni = std::max(0, atoi(m_strHorni)), dolni = std::max(0, atoi(m_strDolni));
    const int levy = std::max(0, atoi(m_strLevy)), pravy = std::max(0, atoi(m_strPravy));
    int sirka = 0, vyska = 0;
    if (RozmeryTiskarny(sirka, vyska)) {
        int k1 = 0, k2 = 0;
        const bool vejdeSe = RadkuNaStrance(vyska, horni, dolni, 11, 2, 70, 50, k1, k2) &&
                             RadkuNaStrance(vyska, horni, dolni, 7, 6, 70, 50, k1, k2) &&
                             (sirka - levy - pravy) * 10 >= 32;
        if (!vejdeSe) {
            CString text;
            text.Format("Okraje nenechávají na stránce (%d × %d mm) místo pro tabulku zprávy.\n"
                        "Zmenšete je.",
                        sirka, vyska);
            ::MessageBox(NULL, text, theApp.m_strChyba, MB_OK | MB_ICONSTOP);
            return;
        }
    }
    CDialog::OnOK();
}

// ---- the view

IMPLEMENT_DYNCREATE(CHykoView, CView)

BEGIN_MESSAGE_MAP(CHykoView, CView)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
    ON_COMMAND(ID_FILE_PAGE_SETUP, OnNastaveniStranky)
END_MESSAGE_MAP()

CHykoView::CHykoView()
{
    // The margins are kept between runs.
    LONG* okraje[4] = {&m_rectOkraje.left, &m_rectOkraje.top, &m_rectOkraje.right, &m_rectOkraje.bottom};
    for (int i = 0; i < 4; ++i)
        *okraje[i] = std::max(0, (int)AfxGetApp()->GetProfileInt(SEKCE_TISKU, KLICE_OKRAJU[i], 20));
}

CHykoView::~CHykoView()
{
    delete m_pTucne;
    delete m_pNormalni;
}

void CHykoView::OnDraw(CDC*) {}

void CHykoView::OnNastaveniStranky()
{
    CNastaveniStranky dlg;
    dlg.m_aOkraje[0] = m_rectOkraje.right;
    dlg.m_aOkraje[1] = m_rectOkraje.left;
    dlg.m_aOkraje[2] = m_rectOkraje.bottom;
    dlg.m_aOkraje[3] = m_rectOkraje.top;
    dlg.m_nDruhTisku = m_nDruhTisku;
    if (dlg.DoModal() != IDOK)
        return;
    m_rectOkraje.right = dlg.m_aOkraje[0];
    m_rectOkraje.left = dlg.m_aOkraje[1];
    m_rectOkraje.bottom = dlg.m_aOkraje[2];
    m_rectOkraje.top = dlg.m_aOkraje[3];
    if (dlg.m_nDruhTisku == TISK_VYSLEDKU || dlg.m_nDruhTisku == TISK_VSTUPU)
        m_nDruhTisku = dlg.m_nDruhTisku;
    const LONG okraje[4] = {m_rectOkraje.left, m_rectOkraje.top, m_rectOkraje.right, m_rectOkraje.bottom};
    for (int i = 0; i < 4; ++i)
        AfxGetApp()->WriteProfileInt(SEKCE_TISKU, KLICE_OKRAJU[i], (int)okraje[i]);
}

void CHykoView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    pDC->SetMapMode(MM_LOMETRIC);
    CView::OnPrepareDC(pDC, pInfo);
}

BOOL CHykoView::OnPreparePrinting(CPrintInfo* pInfo)
{
    if (m_nDruhTisku == TISK_VYSLEDKU && !ZajistiAktualniVysledky())
        return FALSE;
    return DoPreparePrinting(pInfo);
}

void CHykoView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    CSplashWnd::HideSplash();
    CSplashWnd::EnableSplash(FALSE);

    delete m_pTucne;
    delete m_pNormalni;
    m_pTucne = new CFont;
    m_pNormalni = new CFont;
    int radku = 0;
    if (m_nDruhTisku == TISK_VYSLEDKU) {
        m_nTucnychPrvni = 11;
        m_nTucnychHlavicky = 2;
        radku = PocetMistnosti - 1;
    } else {
        m_nTucnychPrvni = 7;
        m_nTucnychHlavicky = 6;
        m_aRadkuMistnosti.assign(std::max(1, (int)PocetMistnosti), 0);
        for (int r = 1; r < PocetMistnosti; ++r) {
            m_aRadkuMistnosti[r] = RadkuMistnostiVeVstupech(r);
            radku += m_aRadkuMistnosti[r];
        }
    }
    m_nMezera100 = 100;
    m_nMezera70 = 70;
    m_nMezera0 = 0;

    m_pTucne->CreateFont(50, 0, 0, 0, 700, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Times New Roman");
    m_pNormalni->CreateFont(40, 0, 0, 0, 400, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Times New Roman");
    CFont* puvodni = pDC->SelectObject(m_pTucne);
    m_nVyskaTucnehoRadku = pDC->GetTextExtent("Á").cy + 20;
    pDC->SelectObject(m_pNormalni);
    m_nVyskaRadku = pDC->GetTextExtent("Á").cy + 10;
    pDC->SelectObject(puvodni);

    int k1 = 0, k2 = 0;
    if (!RadkuNaStrance(pDC->GetDeviceCaps(VERTSIZE), m_rectOkraje.top, m_rectOkraje.bottom, m_nTucnychPrvni,
                        m_nTucnychHlavicky, m_nVyskaTucnehoRadku, m_nVyskaRadku, k1, k2)) {
        ::MessageBox(NULL, "Okraje nenechávají na stránce tiskárny místo pro tabulku zprávy; nic se netiskne.",
                     theApp.m_strChyba, MB_OK | MB_ICONSTOP);
        m_aStrany.clear();
        m_nPocetStran = 0;
        pInfo->SetMaxPage(0);
        return;
    }
    if (m_nDruhTisku == TISK_VYSLEDKU)
        m_aStrany = RozdelVysledky(radku, k1, k2);
    else
        m_aStrany = RozdelVstupy(m_aRadkuMistnosti, k1, k2);
    m_nPocetStran = (int)m_aStrany.size();
    pInfo->SetMaxPage(m_nPocetStran);
}

void CHykoView::OnEndPrinting(CDC*, CPrintInfo*)
{
    delete m_pTucne;
    delete m_pNormalni;
    m_pTucne = m_pNormalni = nullptr;
    CSplashWnd::EnableSplash(TRUE);
}
