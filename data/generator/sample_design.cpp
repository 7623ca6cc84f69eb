#include "data/generator/sample_design.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "dbf/dbf.h"
#include "heatloss/core/building_data.h"
#include "heatloss/core/heat_loss.h"
#include "heatloss/core/hko_document.h"
#include "heatloss/core/results_export.h"
#include "heatloss/core/rooms_table.h"
#include "heatloss/radiators/soucinitele.h"
#include "platform/base/encoding.h"
#include "platform/base/registry.h"

namespace suitedata {

namespace {

std::string SuitePath(const fs::path& p)
{
    return Utf8ToCp1250(p.string());
}

// The calculation logs into "PathTmp". For the build it runs against settings
// of its own in a folder of its own, so that no user's settings are read or
// written; the process's own settings are back in place afterwards.
class BuildSettings {
public:
    explicit BuildSettings(const fs::path& tmp)
    {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
            m_had = true;
            m_old = old;
        }
        char templ[] = "/tmp/kelvo-suite-XXXXXX";
        if (!mkdtemp(templ))
            return;
        m_folder = templ;
        setenv("XDG_CONFIG_HOME", templ, 1);
        HKEY key = nullptr;
        if (RegCreateKey(HKEY_CURRENT_USER, kSuiteKey, &key) != ERROR_SUCCESS)
            return;
        const std::string value = SuitePath(tmp);
        m_ok = RegSetValueEx(key, "PathTmp", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             DWORD(value.size() + 1)) == ERROR_SUCCESS;
        RegCloseKey(key);
    }
    ~BuildSettings()
    {
        if (m_had)
            setenv("XDG_CONFIG_HOME", m_old.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::error_code ec;
        if (!m_folder.empty())
            fs::remove_all(m_folder, ec);
    }
    bool Ok() const { return m_ok; }

private:
    bool m_had = false;
    bool m_ok = false;
    std::string m_old;
    fs::path m_folder;
};

struct Panel {
    int number = 0;
    std::string type;
    double q = 0.0;
    double exponent = 0.0;
};

// Type 22 panels 600 mm high of the panel catalogue, shortest first.
std::vector<Panel> Panels22(const fs::path& catalogue)
{
    std::vector<Panel> panels;
    const std::string path = SuitePath(catalogue);
    FILE* f = dbf_open(path.c_str(), "rb");
    if (!f)
        return panels;
    if (dbf_read_header(path.c_str(), f) && dbf_a.field_count >= 18) {
        const DbfLayout layout = dbf_a;
        std::vector<char> record(size_t(layout.record_length) + 1);
        for (int r = 0; r < layout.record_count; ++r) {
            dbf_read_bytes(record.data(), layout.record_length, f);
            dbf_split_record(record.data());
            const std::string type = dbf_a.value[3];
            if (type.rfind("22/600/", 0) != 0)
                continue;
            panels.push_back({atoi(dbf_a.value[1]), type, CisloTextu(dbf_a.value[12]), CisloTextu(dbf_a.value[18])});
        }
    }
    std::fclose(f);
    return panels;
}

}  // namespace

bool WriteSampleDesign(const fs::path& root, std::string& error)
{
    const Folders f = FoldersOf(root);
    std::vector<RadekVysledku> rows;
    {
        BuildSettings settings(f.tmp);
        if (!settings.Ok()) {
            error = "cannot prepare the settings for the sample calculation";
            return false;
        }
        if (!NactiDokument(SuitePath(SampleDocumentPath(root)).c_str()) || !VypocetTepelnychZtrat()) {
            error = "the sample house does not compute";
            return false;
        }
        rows = RadkyVysledku();
    }
    std::error_code ec;
    fs::remove(f.tmp / "V\xC3\xBDsledek.out", ec);

    const std::string tablePath = SuitePath(SampleRoomsTablePath(root));
    TabulkaMistnosti table;
    CString why;
    if (!table.Nacti(tablePath.c_str(), why)) {
        error = "cannot read the sample rooms table: " + why.str();
        return false;
    }
    PrepisVse(table, rows);

    // The design conditions of the program's start: 70/55/20, panels of their
    // own exponent, connection, position and coverage factors 1.0.
    const double supply = 70.0, ret = 55.0;
    const std::vector<Panel> panels = Panels22(f.data / "IQD_73521.dbf");
    if (panels.empty() || table.PocetZaznamu() < 2) {
        error = "no type 22 panels in the panel catalogue for the sample design";
        return false;
    }
    // Heaters for the first two rooms: the shortest panel that covers the loss.
    for (int room = 1; room >= 0; --room) {
        const double loss = CisloTextu(table.Hodnota(room, TM_ZTRATA));
        const int ti = (int)CisloTextu(table.Hodnota(room, TM_TI));
        const Panel* chosen = &panels.back();
        RadekTelesa heater;
        for (const Panel& p : panels) {
            const double n = UrciExponent(TELESO_DESKOVE, p.exponent);
            const double mass = SoucinitelHmotnostnihoToku(supply, ret, (supply + ret) / 2, ti, n);
            const double temperature = SoucinitelTeploty((supply + ret) / 2, ti, n);
            heater.celkovy = mass * temperature;
            heater.fiT = temperature;
            chosen = &p;
            if (p.q * heater.celkovy >= loss)
                break;
        }
        heater.ti = ti;
        heater.vykon = chosen->q * heater.celkovy;
        heater.typ = chosen->type.c_str();
        heater.kod = KodTelesa("IQD_73521", chosen->number);
        heater.privod = supply;
        heater.vratka = ret;
        const int row = table.VlozZaznam(room + 1);
        for (const PoleTelesa& p : PoleRadkuTelesa(heater))
            table.NastavHodnotu(row, p.pole, p.text);
        table.NastavHodnotu(room, TM_TEXT, "1");
    }
    table.NastavHodnotu(0, TM_TEPLOTA_PRIVODU, TextCislaPole("%.2f", supply));
    table.NastavHodnotu(0, TM_TEPLOTA_ZPATECKY, TextCislaPole("%.2f", ret));
    if (!table.Uloz(tablePath.c_str(), why)) {
        error = "cannot write the sample rooms table: " + why.str();
        return false;
    }
    return true;
}

}  // namespace suitedata
