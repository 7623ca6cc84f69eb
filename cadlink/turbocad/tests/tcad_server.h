// A scripted TurboCAD for the tests: an automation server of the test process,
// registered under "TurboCAD.Application.4", that answers the dispatch ids the
// plug-in calls from a small drawing (graphics with attributes at points), a
// queue of user picks (points, or the user ending the picking) and the
// windows of TurboCAD (frame, document window, view).
//
// It checks every call against the arguments the plug-in must pass and keeps
// a note of each protocol fault, of the calls made, of the polylines drawn
// and of the objects still alive, so a test can see that every reference was
// released.
#pragma once

#include "platform/automation/dispatch.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tcad {

// How the user's next pick goes.
struct Vyber {
    bool konec = false;  // the user ends the picking
    double x = 0, y = 0;
    // How an ended pick fails: Invoke's status and the server's exception.
    HRESULT hr = DISP_E_EXCEPTION;
    uint16_t wCode = 0;
    SCODE scode = 0;
};

struct Grafika {
    std::string nazev;
    double x = 0, y = 0;  // picked within 0.5 of this point, it is hit
    std::vector<std::pair<std::string, std::string>> texty;  // text attributes
    std::vector<std::pair<std::string, double>> cisla;       // numeric attributes
    long pocetHlaseny = 0;
    bool spatnyPocet = false;  // report pocetHlaseny instead of the real number
};

// A polyline the plug-in drew.
struct Cara {
    std::vector<double> souradnice;  // flat x, y, z
    int32_t barva = -1;
    double sirka = -1;
    bool smazana = false;
};

// TurboCAD's windows: the frame holds the document window, which holds the view.
struct Okno {
    uint32_t rodic = 0;
    bool maximalni = false;
    bool minimalni = false;
    bool nejvyse = false;  // topmost
};

class Server : public IAutomationWindows {
public:
    Server();
    ~Server() override;

    // Registers the server: bezi says whether TurboCAD is already running
    // (in the table of running objects) or is started by the first request.
    void Registruj(bool bezi = true);
    void Odregistruj();

    // Drawing.
    bool m_bVykres = true;  // an active drawing is open
    bool m_bPohled = true;  // it has a view
    std::vector<Grafika> m_grafiky;
    std::vector<std::string> m_otevritelne;  // paths the drawings collection opens
    double m_dx = 0, m_dy = 0, m_z = 0;     // view to drawing: (x + dx, y + dy, z)
    // A member that fails: object kind and dispatch id, with the description
    // the server gives.
    struct Selhani {
        std::string objekt;
        DISPID id;
        std::string popis;
    };
    std::vector<Selhani> m_selhani;

    // The user.
    std::deque<Vyber> m_vybery;
    void Bod(double x, double y) { m_vybery.push_back({false, x, y}); }
    void Konec() { m_vybery.push_back({true}); }

    // What happened.
    std::vector<std::string> m_volani;   // "object.0x60020034" for every call
    std::vector<std::string> m_chyby;    // protocol faults
    std::vector<Cara> m_cary;
    std::vector<std::string> m_otevrene;  // paths opened
    int m_nSpusteno = 0;                  // instances started by CoCreateInstance
    bool m_bUkonceno = false;             // quit was called
    int m_nVyberu = 0;                    // picks answered
    bool m_bPredemPriVyberu = true;       // the frame was at the front at every pick
    int Zivych() const { return m_nZivych; }  // objects alive besides the application
    // References held on the running application besides the server's own two
    // (its pointer and the table of running objects).
    int CiziOdkazyNaAplikaci();
    int PocetVolani(const std::string& co) const;

    // Windows.
    static constexpr uint32_t RAM = 0x1001, DOKUMENT = 0x1002, POHLED = 0x1003;
    std::map<uint32_t, Okno> m_okna;
    std::vector<uint32_t> m_poradi;  // window order, front first (frame and others)
    bool JeVpredu(uint32_t h) const { return !m_poradi.empty() && m_poradi.front() == h; }
    bool JeVzadu(uint32_t h) const { return !m_poradi.empty() && m_poradi.back() == h; }

    // IAutomationWindows
    uint32_t Parent(uint32_t hwnd) override;
    bool IsMaximized(uint32_t hwnd) override;
    void ShowMaximized(uint32_t hwnd) override;
    void ShowRestored(uint32_t hwnd) override;
    void BringToFront(uint32_t hwnd) override;
    void SendToBottom(uint32_t hwnd) override;

    // Inside the objects.
    struct Objekt;
    IDispatch* Novy(const std::string& druh, int a = -1, int b = -1, std::vector<int> seznam = {});
    bool Selze(const std::string& objekt, DISPID id, EXCEPINFO* info);
    void Chyba(const std::string& text) { m_chyby.push_back(text); }
    int m_nZivych = 0;

private:
    IDispatch* m_app = nullptr;  // the running instance, when registered as running
    uint32_t m_cookieServer = 0, m_cookieBezi = 0;
    IAutomationWindows* m_predchoziOkna = nullptr;
};

}  // namespace tcad
