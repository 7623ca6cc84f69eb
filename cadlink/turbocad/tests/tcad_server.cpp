#include "cadlink/turbocad/tests/tcad_server.h"

#include "cadlink/turbocad/dispid.h"
#include "platform/automation/safearray.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace tcad {

namespace {

const char* const kVlastnostiCary[] = {"Layer", "PenColor", "PenStyle", "PenWidth"};

std::string Klic(const std::string& druh, DISPID id)
{
    char b[32];
    std::snprintf(b, sizeof b, ".0x%08x", static_cast<unsigned>(id));
    return druh + b;
}

}  // namespace

struct Server::Objekt : public IDispatch {
    Server* s;
    std::string druh;
    int a, b;
    std::vector<int> seznam;
    uint32_t odkazy = 1;

    Objekt(Server* server, std::string d, int aa, int bb, std::vector<int> sez)
        : s(server), druh(std::move(d)), a(aa), b(bb), seznam(std::move(sez))
    {
        if (druh != "app")
            ++s->m_nZivych;
    }
    virtual ~Objekt()
    {
        if (druh != "app")
            --s->m_nZivych;
    }

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IDispatch) {
            *ppv = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    uint32_t AddRef() override { return ++odkazy; }
    uint32_t Release() override
    {
        if (odkazy == 0) {
            s->Chyba(druh + " released once too often");
            return 0;
        }
        const uint32_t n = --odkazy;
        if (n == 0)
            delete this;
        return n;
    }
    HRESULT GetTypeInfoCount(unsigned int* n) override
    {
        *n = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(unsigned int, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, unsigned int, LCID, DISPID*) override
    {
        return DISP_E_UNKNOWNNAME;
    }

    // ---- argument checks ----
    DISPPARAMS* p = nullptr;
    std::string kde;
    VARIANT& Arg(unsigned i) { return p->rgvarg[p->cArgs - 1 - i]; }
    bool Pocet(unsigned n)
    {
        if (p->cArgs != n) {
            s->Chyba(kde + ": " + std::to_string(p->cArgs) + " arguments, expected " +
                     std::to_string(n));
            return false;
        }
        if (p->cNamedArgs != 0) {
            s->Chyba(kde + ": unexpected named arguments");
            return false;
        }
        return true;
    }
    bool Typ(unsigned i, VARTYPE vt)
    {
        if (Arg(i).vt != vt) {
            s->Chyba(kde + ": argument " + std::to_string(i) + " has type " +
                     std::to_string(Arg(i).vt) + ", expected " + std::to_string(vt));
            return false;
        }
        return true;
    }
    // A by-reference VARIANT argument holding a value of type vt.
    VARIANT* Odkaz(unsigned i, VARTYPE vt)
    {
        if (!Typ(i, VT_BYREF | VT_VARIANT) || Arg(i).pvarVal == nullptr)
            return nullptr;
        VARIANT* v = Arg(i).pvarVal;
        if (v->vt != vt) {
            s->Chyba(kde + ": argument " + std::to_string(i) + " holds type " +
                     std::to_string(v->vt) + ", expected " + std::to_string(vt));
            return nullptr;
        }
        return v;
    }
    bool Chybejici(unsigned i)
    {
        VARIANT* v = Odkaz(i, VT_ERROR);
        if (v && v->scode != DISP_E_PARAMNOTFOUND) {
            s->Chyba(kde + ": a missing argument holds another status");
            return false;
        }
        return v != nullptr;
    }
    long Index(unsigned i)
    {
        VARIANT* v = Odkaz(i, VT_I4);
        return v ? v->lVal : -1;
    }

    // ---- results ----
    VARIANT* r = nullptr;
    HRESULT Objekt_(IDispatch* d)
    {
        if (r == nullptr) {
            s->Chyba(kde + ": an object result not asked for");
            if (d)
                d->Release();
            return S_OK;
        }
        r->vt = VT_DISPATCH;
        r->pdispVal = d;
        return S_OK;
    }
    HRESULT Long(long n)
    {
        if (r) {
            r->vt = VT_I4;
            r->lVal = static_cast<int32_t>(n);
        }
        return S_OK;
    }
    HRESULT Text(const std::string& t)
    {
        if (r) {
            r->vt = VT_BSTR;
            r->bstrVal = AnsiToBstr(t.c_str());
        }
        return S_OK;
    }
    HRESULT Spatne(HRESULT hr = DISP_E_TYPEMISMATCH) { return hr; }

    HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* info, unsigned int*) override
    {
        p = params;
        r = result;
        kde = Klic(druh, id);
        s->m_volani.push_back(kde);
        if (result)
            VariantInit(result);
        if (s->Selze(druh, id, info))
            return DISP_E_EXCEPTION;
        const bool get = flags & DISPATCH_PROPERTYGET;
        const bool metoda = flags & DISPATCH_METHOD;
        const bool put = flags & DISPATCH_PROPERTYPUT;
        auto jen = [&](bool ok) {
            if (!ok)
                s->Chyba(kde + ": called with the wrong kind of invocation");
            return ok;
        };
        Grafika* g = (a >= 0 && a < int(s->m_grafiky.size())) ? &s->m_grafiky[a] : nullptr;
        Cara* c = (a >= 0 && a < int(s->m_cary.size())) ? &s->m_cary[a] : nullptr;

        if (druh == "app") {
            if (id == TCAD_APP_AKTIVNI_VYKRES && jen(get) && Pocet(0))
                return Objekt_(s->m_bVykres ? s->Novy("vykres") : nullptr);
            if (id == TCAD_APP_VYKRESY && jen(get) && Pocet(0))
                return Objekt_(s->Novy("vykresy"));
            if (id == TCAD_APP_KONEC && jen(metoda) && Pocet(0)) {
                s->m_bUkonceno = true;
                return S_OK;
            }
        } else if (druh == "vykresy") {
            if (id == TCAD_VYKRESY_OTEVRI && jen(metoda) && Pocet(3) && Typ(0, VT_BSTR) &&
                Chybejici(1) && Chybejici(2)) {
                const std::string cesta = BstrToAnsi(Arg(0).bstrVal);
                if (std::find(s->m_otevritelne.begin(), s->m_otevritelne.end(), cesta) ==
                    s->m_otevritelne.end()) {
                    if (info) {
                        std::memset(info, 0, sizeof *info);
                        info->scode = E_FAIL;
                        info->bstrDescription = AnsiToBstr("The file cannot be opened.");
                    }
                    return DISP_E_EXCEPTION;
                }
                s->m_otevrene.push_back(cesta);
                return Objekt_(s->Novy("vykres"));
            }
        } else if (druh == "vykres") {
            if (id == TCAD_VYKRES_POHLED && jen(get) && Pocet(0))
                return Objekt_(s->m_bPohled ? s->Novy("pohled") : nullptr);
            if (id == TCAD_VYKRES_GRAFIKY && jen(get) && Pocet(0))
                return Objekt_(s->Novy("grafiky"));
            if (id == TCAD_VYKRES_KOLEKCE && jen(get) && Pocet(0))
                return Objekt_(s->Novy("kolekce"));
            if (id == TCAD_VYKRES_32 && jen(metoda) && Pocet(1)) {
                VARIANT* v = Odkaz(0, VT_I4);
                if (v && v->lVal != 1)
                    s->Chyba(kde + ": expected a long 1");
                if (r) {
                    r->vt = VT_BOOL;
                    r->boolVal = VARIANT_TRUE;
                }
                return v ? S_OK : Spatne();
            }
            if (id == TCAD_VYKRES_34 && jen(metoda) && Pocet(0))
                return S_OK;
        } else if (druh == "kolekce") {
            if (id == TCAD_KOLEKCE_32 && jen(metoda) && Pocet(0))
                return S_OK;
            if (id == TCAD_KOLEKCE_POCET && jen(get) && Pocet(0))
                return Long(long(s->m_grafiky.size()));
        } else if (druh == "pohled") {
            if (id == TCAD_POHLED_OKNO && jen(get) && Pocet(0))
                return Long(POHLED);
            if (id == TCAD_POHLED_VYBER_BOD && jen(metoda) && Pocet(2) &&
                Typ(0, VT_BYREF | VT_R8) && Typ(1, VT_BYREF | VT_R8)) {
                ++s->m_nVyberu;
                if (!s->JeVpredu(RAM))
                    s->m_bPredemPriVyberu = false;
                Vyber v;
                v.konec = true;
                if (!s->m_vybery.empty()) {
                    v = s->m_vybery.front();
                    s->m_vybery.pop_front();
                }
                if (v.konec) {
                    if (v.hr == DISP_E_EXCEPTION && info) {
                        std::memset(info, 0, sizeof *info);
                        info->wCode = v.wCode;
                        info->scode = v.scode;
                        info->bstrDescription = AnsiToBstr("Picking ended.");
                    }
                    return v.hr;
                }
                *Arg(0).pdblVal = v.x;
                *Arg(1).pdblVal = v.y;
                return S_OK;
            }
            if (id == TCAD_POHLED_PREVED && jen(metoda) && Pocet(6) && Typ(0, VT_R8) &&
                Typ(1, VT_R8) && Typ(2, VT_R8) && Typ(3, VT_BYREF | VT_R8) &&
                Typ(4, VT_BYREF | VT_R8) && Typ(5, VT_BYREF | VT_R8)) {
                if (Arg(2).dblVal != 0.0)
                    s->Chyba(kde + ": z of a picked point must be 0");
                *Arg(3).pdblVal = Arg(0).dblVal + s->m_dx;
                *Arg(4).pdblVal = Arg(1).dblVal + s->m_dy;
                *Arg(5).pdblVal = s->m_z;
                return S_OK;
            }
            if (id == TCAD_POHLED_GRAFIKY_V_BODE && jen(metoda) && Pocet(9) && Typ(0, VT_R8) &&
                Typ(1, VT_R8)) {
                VARIANT* osm = Odkaz(2, VT_I4);
                VARIANT* b1 = Odkaz(3, VT_BOOL);
                VARIANT* b2 = Odkaz(5, VT_BOOL);
                const bool ok = osm && osm->lVal == 8 && b1 && b1->boolVal && b2 && b2->boolVal &&
                                Chybejici(4) && Chybejici(6) && Chybejici(7) && Chybejici(8);
                if (!ok) {
                    s->Chyba(kde + ": wrong arguments");
                    return Spatne();
                }
                std::vector<int> zasahy;
                for (size_t i = 0; i < s->m_grafiky.size(); ++i)
                    if (std::hypot(s->m_grafiky[i].x - Arg(0).dblVal,
                                   s->m_grafiky[i].y - Arg(1).dblVal) <= 0.5)
                        zasahy.push_back(int(i));
                return Objekt_(s->Novy("vbode", -1, -1, zasahy));
            }
            if (id == TCAD_POHLED_PREKRESLI && jen(metoda) && Pocet(0))
                return S_OK;
        } else if (druh == "vbode") {
            if (id == TCAD_SEZNAM_POCET && jen(get) && Pocet(0))
                return Long(long(seznam.size()));
            if (id == TCAD_SEZNAM_POLOZKA && jen(get) && Pocet(1)) {
                const long i = Index(0);
                if (i < 0 || i >= long(seznam.size()))
                    return DISP_E_BADINDEX;
                return Objekt_(s->Novy("zasah", seznam[i]));
            }
        } else if (druh == "zasah") {
            if (id == TCAD_ZASAH_GRAFIKA && jen(get) && Pocet(0))
                return Objekt_(s->Novy("grafika", a));
        } else if (druh == "grafika" && g) {
            if (id == TCAD_GRAFIKA_NAZEV && jen(get) && Pocet(0))
                return Text(g->nazev);
            if (id == TCAD_GRAFIKA_ATRIBUTY && jen(get) && Pocet(0))
                return Objekt_(s->Novy("atributy", a));
            if ((id == TCAD_GRAFIKA_34 || id == TCAD_GRAFIKA_36) && jen(metoda) && Pocet(0))
                return S_OK;
        } else if (druh == "atributy" && g) {
            const long n = long(g->texty.size() + g->cisla.size());
            if (id == TCAD_SEZNAM_POCET && jen(get) && Pocet(0))
                return Long(g->spatnyPocet ? g->pocetHlaseny : n);
            if (id == TCAD_SEZNAM_POLOZKA && jen(get) && Pocet(1)) {
                const long i = Index(0);
                if (i < 0 || i >= n)
                    return DISP_E_BADINDEX;
                return Objekt_(s->Novy("atribut", a, int(i)));
            }
        } else if (druh == "atribut" && g) {
            const bool text = b < int(g->texty.size());
            if (id == TCAD_POLOZKA_NAZEV && jen(get) && Pocet(0))
                return Text(text ? g->texty[b].first : g->cisla[b - g->texty.size()].first);
            if (id == TCAD_POLOZKA_HODNOTA && jen(get) && Pocet(1) && Typ(0, VT_I4)) {
                if (Arg(0).lVal != b)
                    s->Chyba(kde + ": the value read with another index");
                if (text)
                    return Text(g->texty[b].second);
                if (r) {
                    r->vt = VT_R8;
                    r->dblVal = g->cisla[b - g->texty.size()].second;
                }
                return S_OK;
            }
        } else if (druh == "grafiky") {
            if (id == TCAD_GRAFIKY_PRIDEJ && jen(metoda) && Pocet(3) && Typ(0, VT_I4) &&
                Typ(2, VT_BOOL)) {
                VARIANT* pole = Odkaz(1, VT_ARRAY | VT_R8);
                if (pole == nullptr || Arg(0).lVal != 1 || Arg(2).boolVal != VARIANT_FALSE ||
                    SafeArrayGetDim(pole->parray) != 1) {
                    s->Chyba(kde + ": wrong arguments");
                    return Spatne();
                }
                Cara nova;
                int32_t d = 0, h = -1;
                SafeArrayGetLBound(pole->parray, 1, &d);
                SafeArrayGetUBound(pole->parray, 1, &h);
                for (int32_t i = d; i <= h; ++i) {
                    double x = 0;
                    SafeArrayGetElement(pole->parray, &i, &x);
                    nova.souradnice.push_back(x);
                }
                s->m_cary.push_back(nova);
                return Objekt_(s->Novy("pridane", int(s->m_cary.size()) - 1));
            }
        } else if (druh == "pridane") {
            if (id == TCAD_SEZNAM_POLOZKA && jen(get) && Pocet(1)) {
                if (Index(0) != 0)
                    return DISP_E_BADINDEX;
                return Objekt_(s->Novy("cara", a));
            }
        } else if (druh == "cara" && c) {
            if (id == TCAD_GRAFIKA_VLASTNOSTI && jen(get) && Pocet(0))
                return Objekt_(s->Novy("vlastnosti", a));
            if (id == TCAD_GRAFIKA_SMAZ && jen(metoda) && Pocet(0)) {
                if (c->smazana)
                    s->Chyba(kde + ": deleted twice");
                c->smazana = true;
                return S_OK;
            }
        } else if (druh == "vlastnosti" && c) {
            if (id == TCAD_SEZNAM_POCET && jen(get) && Pocet(0))
                return Long(4);
            if (id == TCAD_SEZNAM_POLOZKA && jen(get) && Pocet(1)) {
                const long i = Index(0);
                if (i < 0 || i >= 4)
                    return DISP_E_BADINDEX;
                return Objekt_(s->Novy("vlastnost", a, int(i)));
            }
        } else if (druh == "vlastnost" && c) {
            if (id == TCAD_POLOZKA_NAZEV && jen(get) && Pocet(0))
                return Text(kVlastnostiCary[b]);
            if (id == TCAD_POLOZKA_HODNOTA && jen(put)) {
                if (p->cArgs != 2 || p->cNamedArgs != 1 ||
                    p->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) {
                    s->Chyba(kde + ": a property put needs an index and a named value");
                    return DISP_E_BADPARAMCOUNT;
                }
                if (!Typ(0, VT_I4) || Arg(0).lVal != 0)
                    return Spatne();
                const std::string nazev = kVlastnostiCary[b];
                if (nazev == "PenColor") {
                    VARIANT* v = Odkaz(1, VT_I4);
                    if (!v)
                        return Spatne();
                    c->barva = v->lVal;
                } else if (nazev == "PenWidth") {
                    VARIANT* v = Odkaz(1, VT_R8);
                    if (!v)
                        return Spatne();
                    c->sirka = v->dblVal;
                } else {
                    s->Chyba(kde + ": " + nazev + " set");
                }
                return S_OK;
            }
        }
        s->Chyba(kde + ": unexpected call");
        return DISP_E_MEMBERNOTFOUND;
    }
};

Server::Server()
{
    m_okna[RAM] = Okno{0};
    m_okna[DOKUMENT] = Okno{RAM};
    m_okna[POHLED] = Okno{DOKUMENT};
    // Another program's window stands in front of TurboCAD at first.
    m_okna[0x2001] = Okno{0};
    m_poradi = {0x2001, RAM};
    m_predchoziOkna = AutomationSetServerWindows(this);
}

Server::~Server()
{
    Odregistruj();
    if (AutomationServerWindows() == this)
        AutomationSetServerWindows(m_predchoziOkna);
}

IDispatch* Server::Novy(const std::string& druh, int a, int b, std::vector<int> seznam)
{
    return new Objekt(this, druh, a, b, std::move(seznam));
}

void Server::Registruj(bool bezi)
{
    CLSID clsid;
    AutomationRegisterServer(
        TCAD_PROGID,
        [this]() -> IUnknown* {
            ++m_nSpusteno;
            IDispatch* app = Novy("app");
            // A TurboCAD that was started keeps running for the next request.
            if (m_app == nullptr) {
                m_app = app;
                app->AddRef();
                CLSID c;
                CLSIDFromProgID(TCAD_PROGID, &c);
                RegisterActiveObject(app, c, ACTIVEOBJECT_STRONG, &m_cookieBezi);
            }
            return app;
        },
        &clsid, &m_cookieServer);
    if (bezi) {
        m_app = Novy("app");
        RegisterActiveObject(m_app, clsid, ACTIVEOBJECT_STRONG, &m_cookieBezi);
    }
}

void Server::Odregistruj()
{
    if (m_cookieBezi)
        RevokeActiveObject(m_cookieBezi, nullptr);
    if (m_cookieServer)
        AutomationRevokeServer(m_cookieServer);
    m_cookieBezi = m_cookieServer = 0;
    if (m_app)
        m_app->Release();
    m_app = nullptr;
}

int Server::CiziOdkazyNaAplikaci()
{
    if (m_app == nullptr)
        return 0;
    m_app->AddRef();
    const int n = int(m_app->Release());
    return n - 2;
}

bool Server::Selze(const std::string& objekt, DISPID id, EXCEPINFO* info)
{
    for (const Selhani& f : m_selhani)
        if (f.objekt == objekt && f.id == id) {
            if (info) {
                std::memset(info, 0, sizeof *info);
                info->scode = E_FAIL;
                info->bstrDescription = AnsiToBstr(f.popis.c_str());
                info->bstrSource = AnsiToBstr("TurboCAD");
            }
            return true;
        }
    return false;
}

int Server::PocetVolani(const std::string& co) const
{
    return int(std::count(m_volani.begin(), m_volani.end(), co));
}

// ---- windows ----

uint32_t Server::Parent(uint32_t hwnd)
{
    auto it = m_okna.find(hwnd);
    if (it == m_okna.end()) {
        Chyba("Parent of an unknown window");
        return 0;
    }
    return it->second.rodic;
}

bool Server::IsMaximized(uint32_t hwnd)
{
    return m_okna[hwnd].maximalni;
}

void Server::ShowMaximized(uint32_t hwnd)
{
    m_okna[hwnd].maximalni = true;
    m_okna[hwnd].minimalni = false;
}

void Server::ShowRestored(uint32_t hwnd)
{
    m_okna[hwnd].maximalni = false;
    m_okna[hwnd].minimalni = false;
}

void Server::BringToFront(uint32_t hwnd)
{
    if (m_okna[hwnd].rodic != 0)
        Chyba("a window that is not top-level brought to the front");
    m_poradi.erase(std::remove(m_poradi.begin(), m_poradi.end(), hwnd), m_poradi.end());
    m_poradi.insert(m_poradi.begin(), hwnd);
}

void Server::SendToBottom(uint32_t hwnd)
{
    if (m_okna[hwnd].rodic != 0)
        Chyba("a window that is not top-level sent to the bottom");
    m_okna[hwnd].nejvyse = false;
    m_poradi.erase(std::remove(m_poradi.begin(), m_poradi.end(), hwnd), m_poradi.end());
    m_poradi.push_back(hwnd);
}

}  // namespace tcad
