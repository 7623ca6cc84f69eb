// The budget editor Zavo.
#include "tables/budget/zavo.h"

zavo::CZavoApp theApp;

int main(int argc, char** argv) {
  static CWinApp* volatile app = &theApp;
  return app ? AfxWinMain(argc, argv) : 1;
}
