// The project manager DomitekMirto.
#include "projects/app.h"

int main(int argc, char** argv)
{
    // The application object is a static of the program's library; a use the
    // compiler cannot drop keeps it in the program.
    static CWinApp* volatile aplikace = &theApp;
    return aplikace ? AfxWinMain(argc, argv) : 1;
}
