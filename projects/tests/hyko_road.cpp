// The heat-loss program on the road from the project manager, offscreen and
// without a user: it starts as the program does on the document of its
// command line, says so in the file KELVO_HYKO_ZACATO, waits until the file
// KELVO_HYKO_POKRACUJ exists (the project manager may open other jobs
// meanwhile), computes the building and writes the results into its job's
// rooms table as OK of the results dialog does, overwriting every room.
// Exit status 0 when the table took them; the status is also written into
// the file KELVO_HYKO_HOTOVO.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "heatloss/core/app.h"
#include "heatloss/core/heat_loss.h"
#include "heatloss/core/results_export.h"
#include "platform/base/launch.h"

int main(int argc, char** argv)
{
    const char* zacato = std::getenv("KELVO_HYKO_ZACATO");
    const char* pokracuj = std::getenv("KELVO_HYKO_POKRACUJ");
    if (!zacato || !pokracuj)
        return 2;
    AfxEnsureGuiApplication_(argc, argv);
    std::vector<CString> argumenty = ArgumentsFromSystem(argc, argv);
    argumenty.erase(argumenty.begin());
    theApp.m_args_ = argumenty;
    if (!theApp.InitInstance())
        return 3;
    std::ofstream(zacato) << "started\n";
    for (int i = 0; i < 600 && access(pokracuj, F_OK) != 0; ++i)
        usleep(50 * 1000);
    if (!VypocetTepelnychZtrat()) {
        if (const char* hotovo = std::getenv("KELVO_HYKO_HOTOVO"))
            std::ofstream(hotovo) << 4 << "\n";
        return 4;
    }
    const int vysledek = ZapisVysledkyDoTabulky([] { return int(VOLBA_PREPSAT_VSE); });
    theApp.m_bZmeneno = 0;
    const int status = vysledek == EXPORT_ZAPSANO ? 0 : 1;
    if (const char* hotovo = std::getenv("KELVO_HYKO_HOTOVO"))
        std::ofstream(hotovo) << status << "\n";
    return status;
}
