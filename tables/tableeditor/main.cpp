// The table editor Sorn.
#include "tables/tableeditor/sorn.h"

int main(int argc, char** argv) {
  // The application object is a static of the program's library; a use the
  // compiler cannot drop keeps it in the program.
  static CWinApp* volatile app = &theApp;
  return app ? AfxWinMain(argc, argv) : 1;
}
