// The project manager on a copy of the bundled suite folder, for the tests
// that drive its tree and commands: the suite's folders set to the copy, the
// frame and view started, tree items found and selected by their labels.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/base/encoding.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"
#include "projects/app.h"
#include "projects/doc.h"
#include "projects/mainframe.h"
#include "projects/resource.h"
#include "projects/settings.h"
#include "projects/store.h"
#include "projects/view.h"

namespace domitek_test {

// A path of the suite (cp1250) as the file system names it.
inline std::filesystem::path Os(const std::string& cesta)
{
    return std::filesystem::path(Cp1250ToUtf8(cesta));
}

class SadaDomitek : public ::testing::Test {
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        root = Koren();
        const fs::path built = fs::path(KELVO_BUILD_DIR) / "suite" / "Kelvo92";
        ASSERT_TRUE(fs::exists(built / "Main" / "Stru" / "_project.dbf")) << built;
        fs::copy(built, Os(root), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        SetDefaultFolders((root + "/Main").c_str());
        NastavHodnotu(Nastaveni.PathProject, (root + "/Project").c_str());
        NastavHodnotu(Nastaveni.PathWorking, (root + "/Working").c_str());
        NastavHodnotu(Nastaveni.PathTmp, (root + "/Tmp").c_str());
        NastavHodnotu(Nastaveni.PathData, (root + "/Data").c_str());
        NastavHodnotu(Nastaveni.PathArchiv, (root + "/Archiv").c_str());
        Nastaveni.JazykovaVerze = "Cz";
        DoplnSadu();
        LoadDrawingKinds();
        CMainFrame::s_nCekaniUvodu = 0;
        CSplashWnd::EnableSplash(FALSE);
    }

    // The suite's folder; a test may name it with Czech letters.
    virtual std::string Koren() { return kelvo::testing::MakeTempDir("suite"); }
    // What a test's suite holds besides the bundled one, before the drawing kinds are read.
    virtual void DoplnSadu() {}

    void TearDown() override
    {
        if (theApp.m_pMainWnd) {
            theApp.CloseAllDocuments(FALSE);
            if (theApp.m_pMainWnd && theApp.m_pMainWnd->m_hWnd)
                theApp.m_pMainWnd->DestroyWindow();
            theApp.m_pMainWnd = nullptr;
        }
        kelvo::testing::ProcessEvents(0);
    }

    void Spust()
    {
        RegistrujZdrojeDomitek();
        if (!theApp.GetFirstDocTemplate_())
            theApp.AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CWVqd14Doc),
                                                         RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CWVqd14View)));
        theApp.OnFileNew();
        ramec = dynamic_cast<CMainFrame*>(theApp.m_pMainWnd);
        ASSERT_NE(nullptr, ramec);
        pohled = dynamic_cast<CWVqd14View*>(ramec->GetActiveView());
        ASSERT_NE(nullptr, pohled);
    }

    CTreeCtrl& Strom() { return pohled->Strom(); }

    // The first item whose label begins with `zacatek`, searched depth first.
    HTREEITEM Najdi(const std::string& zacatek, HTREEITEM od = TVI_ROOT)
    {
        for (HTREEITEM h = od == TVI_ROOT ? Strom().GetRootItem() : Strom().GetChildItem(od); h;
             h = Strom().GetNextSiblingItem(h)) {
            if (std::string((LPCTSTR)Strom().GetItemText(h)).rfind(zacatek, 0) == 0)
                return h;
            if (HTREEITEM v = Najdi(zacatek, h))
                return v;
        }
        return nullptr;
    }

    HTREEITEM Vyber(const std::string& zacatek)
    {
        HTREEITEM h = Najdi(zacatek);
        EXPECT_NE(nullptr, h) << zacatek;
        Strom().SelectItem(h);
        return h;
    }

    // A job by its code (its label's first word), read from its tables and expanded.
    void RozbalAkci(const std::string& kod)
    {
        HTREEITEM h = Vyber(kod + "  ");
        pohled->NactiAkci(h);
        Strom().Expand(h, TVE_EXPAND);
    }

    std::string root;
    CMainFrame* ramec = nullptr;
    CWVqd14View* pohled = nullptr;
};

}  // namespace domitek_test
